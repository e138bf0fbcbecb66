#pragma once

#include <QMargins>
#include <QObject>
#include <QTimer>

class QWidget;

namespace tracuu {

class X11FrameExtents;

// Centres a top-level window on the primary screen by its outer size, frame
// and title bar included, before it is first drawn, once. From then on the
// window is never moved by the program: where the user puts it, it stays.
//
// The frame is the window manager's. On X11 the manager is asked for it as
// soon as the window has its settings, while the window builds its controls,
// and the window is shown once it has answered; a manager that does not
// answer such requests, or not in time, gets the window centred by its
// client size, and once it reports the frame after mapping, centred once
// more by that. Where the window system places windows itself (Wayland),
// nothing is done at all.
class WindowCentring : public QObject {
    Q_OBJECT
public:
    // How long the manager's answer is waited for, from the question, before
    // the window is shown without it (the window's controls are built
    // meanwhile; xfwm4 answers within 17 ms of the question, 117 ms at most,
    // on two cores each kept busy by another program); and how long a frame
    // is waited for once the window is shown.
    static constexpr int answerWaitMs = 500;
    static constexpr int frameWaitMs = 5000;

    // The window has its flags and its size: a manager bases its frame on
    // them.
    explicit WindowCentring(QWidget *window);
    ~WindowCentring() override;

    // Whether the window system lets a program place its windows.
    static bool placementPossible();

    // Called when the window is to be shown for the first time. True if it
    // may be shown now; false if it is placed first and then shown from here.
    bool mayShow();
    bool done() const { return phase_ == Phase::done; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void extentsReported(const QMargins &extents);
    void deadlinePassed();
    void checkFrame();
    void placeBy(const QMargins &frame);
    void finish();

    // unasked: no answer comes before the window is mapped
    enum class Phase { unasked, asking, answered, shown, done };
    QWidget *window_;
    Phase phase_ = Phase::unasked;
    bool showWaiting_ = false;
    X11FrameExtents *extents_ = nullptr;
    QMargins answer_;
    QMargins placedBy_;
    QTimer deadline_;
};

} // namespace tracuu
