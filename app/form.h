#pragma once

#include "controls/graphic.h"
#include "form_definition.h"

#include <QPixmap>
#include <QWidget>

#include <optional>

namespace tracuu {

class WindowCentring;

// A window that builds itself from a stored definition: its own settings
// (caption, border and buttons, colours, icon, position, size), then its
// controls in stored order, each with its settings, which is also the order
// they are painted in, then its font (each control that shows text has a
// font of its own). With AutoSize its client size follows its
// visible controls; with poScreenCenter it opens centred on the screen. The
// first tab stop takes the focus. A window class adds its behaviour in
// controlsCreated(): binding its fields and its handlers.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget *parent = nullptr);

    // Throws PictureRecordError for a picture record that does not fit,
    // JpegError for a stream the decoder rejects.
    void readDefinition(const FormDef &definition, const PictureRegistry &registry = PictureRegistry::global());

    // The controls in stored order.
    const QList<QWidget *> &controls() const { return controls_; }

    void setVisible(bool visible) override;

    // The control of that name, or nullptr if there is none of type T.
    template <typename T> T *control(const QString &name) const
    {
        for (QWidget *w : controls_)
            if (w->objectName() == name)
                return qobject_cast<T *>(w);
        return nullptr;
    }

protected:
    // Once every control exists, before the window is first fitted.
    virtual void controlsCreated() {}

    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *createControl(const ControlDef &def, const PictureRegistry &registry);
    void scheduleFit();
    void fitToControls();

    QList<QWidget *> controls_;
    // The definition's icon, read once; the window icon is rebuilt from it.
    std::optional<QPixmap> storedIcon_;
    bool autoSize_ = false;
    bool fitPending_ = false;
    // The last size the window was given and the fit replaced.
    QSize lastReplaced_;
    WindowCentring *centring_ = nullptr;
};

} // namespace tracuu
