#pragma once

#include "cursor_table.h"
#include "graphic_control.h"
#include "vcl_types.h"

#include <QUrl>

#include <functional>

namespace tracuu {

// The link label's settings, with the component's own defaults; a window
// definition gives the ones it stores.
struct WebLabelSettings {
    QString caption;
    QString url;
    FontDef fontLeave;                   // while not hovered
    FontDef fontEnter;                   // while hovered
    TColor colorLeave = TColor::clWhite; // fills: only without Transparent
    TColor colorEnter = TColor::clBlue;
    TColor outlineColor = TColor::clWhite; // the halo around the text
    bool outlineVisible = true;
    int outlineWidth = 1;
    Qt::Alignment alignment = Qt::AlignHCenter;
    bool wordWrap = true;
    bool transparent = true;
    int cursor = CursorTable::handPoint;
};

// A link label: shows its caption with a one-pixel halo, changes its font
// while the mouse is over it, shows the pointing hand, and opens its address
// in the desktop's browser when clicked with the left button. Its events
// are the signals OnMouseEnter, OnMouseLeave and OnError (a failed open).
class TVrWebLabel : public TGraphicControl {
    Q_OBJECT
public:
    // Opens an address; false when it could not.
    using Opener = std::function<bool(const QUrl &)>;

    explicit TVrWebLabel(QWidget *parent);

    void setSettings(const WebLabelSettings &settings);
    const WebLabelSettings &settings() const { return settings_; }
    QString caption() const { return settings_.caption; }
    QString url() const { return settings_.url; }
    const FontDef &fontLeave() const { return settings_.fontLeave; }
    const FontDef &fontEnter() const { return settings_.fontEnter; }
    bool transparent() const { return settings_.transparent; }
    int cursorNumber() const { return settings_.cursor; }

    bool mouseInside() const { return mouseInside_; }
    // The rectangle the text is laid out and clipped in: the control less
    // the outline width on every side.
    QRect textRect() const;

    // What a click on the link does: repaint in the current look, hand the
    // address to the opener, raise OnError if that fails. An assistive
    // technology's press action does the same.
    void openLink();

    // How the address is opened: the desktop's default browser unless
    // replaced.
    void setOpener(Opener opener) { opener_ = std::move(opener); }

signals:
    void OnError(QObject *sender);
    void OnMouseEnter(QObject *sender);
    void OnMouseLeave(QObject *sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void setMouseInside(bool inside);
    int textFlags() const;

    WebLabelSettings settings_;
    bool mouseInside_ = false;
    bool pressed_ = false;
    Opener opener_;
};

} // namespace tracuu
