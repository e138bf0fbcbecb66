#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QWidget;

namespace tracuu {

// Centres a top-level window on the primary screen by its outer size, frame
// and title bar included, once.
//
// When the window is first shown, its frame is not known yet: the window
// manager adds it after the window is mapped, and on X11 Qt learns of it
// from a window property without telling the widget. So the window is
// centred by its client size at once, then watched for a bounded time until
// the window system reports a plausible frame (one that contains the client
// area and is larger), and centred once more by that. From then on the
// window is never moved by the program: where the user puts it, it stays.
class WindowCentring : public QObject {
public:
    // How long a frame is waited for; a window system without frames (or
    // without a window manager) never reports one.
    static constexpr int frameWaitMs = 5000;
    static constexpr int frameCheckMs = 10;

    explicit WindowCentring(QWidget *window);

    // Called from the window's first show event, before it is drawn.
    void windowShown();
    bool done() const { return phase_ == Phase::done; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void checkFrame();
    void centreBy(const QSize &outer);

    enum class Phase { beforeShow, waitingForFrame, done };
    QWidget *window_;
    Phase phase_ = Phase::beforeShow;
    QTimer poll_;
    QElapsedTimer waited_;
};

} // namespace tracuu
