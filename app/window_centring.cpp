#include "window_centring.h"

#include "controls/platform.h"
#include "window_geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#if TRACUU_HAVE_XCB
#include "x11_frame_extents.h"
#endif

namespace tracuu {

WindowCentring::WindowCentring(QWidget *window) : QObject(window), window_(window)
{
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, &WindowCentring::deadlinePassed);
#if TRACUU_HAVE_XCB
    if (X11FrameExtents::available()) {
        // The native window is created here, unmapped, so that the manager
        // can be asked about it while the controls are built.
        extents_ = new X11FrameExtents(std::uint32_t(window_->winId()), this);
        connect(extents_, &X11FrameExtents::reported, this, &WindowCentring::extentsReported);
        window_->installEventFilter(this);
        if (extents_->request()) {
            phase_ = Phase::asking;
            deadline_.start(answerWaitMs);
        }
    }
#endif
}

WindowCentring::~WindowCentring() = default;

bool WindowCentring::placementPossible()
{
    // A Wayland compositor places every window itself and tells the client
    // nothing of where.
    return !isWaylandPlatform();
}

bool WindowCentring::mayShow()
{
    switch (phase_) {
    case Phase::asking: showWaiting_ = true; return false;
    case Phase::answered: placeBy(answer_); break;
    case Phase::unasked:
        // A frame the window system knows before the window is shown, as
        // Windows and macOS know theirs, is in the native window's margins.
        window_->winId();
        placeBy(window_->windowHandle()->frameMargins());
        break;
    default: return true;
    }
    phase_ = Phase::shown;
    if (extents_)
        deadline_.start(frameWaitMs);
    else
        finish();
    return true;
}

void WindowCentring::extentsReported(const QMargins &extents)
{
    // While a window is being managed, a manager may clear the extents
    // before it sets the real ones.
    if (extents.isNull())
        return;
    switch (phase_) {
    case Phase::asking:
        answer_ = extents;
        phase_ = Phase::answered;
        deadline_.stop();
        if (showWaiting_)
            window_->show();
        break;
    case Phase::shown:
        // The frame the mapped window got; an estimate the manager gave
        // beforehand may differ from it, and while a manager takes a window
        // on, it may report a frame before the one it settles on (fluxbox
        // a title bar 3 pixels short, now and then). Done once the window
        // stands by the frame reported.
        if (extents == placedBy_)
            finish();
        else
            placeBy(extents);
        break;
    default: break;
    }
}

void WindowCentring::deadlinePassed()
{
    if (phase_ != Phase::asking) {
        finish();
        return;
    }
    phase_ = Phase::unasked;
    if (showWaiting_)
        window_->show();
}

bool WindowCentring::eventFilter(QObject *watched, QEvent *event)
{
    // A manager that keeps no frame extents on the window: Qt measures the
    // frame from the window tree once the window is mapped into it, and these
    // come with a new frame.
    if (watched == window_ && phase_ == Phase::shown) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
        case QEvent::WindowActivate:
            QMetaObject::invokeMethod(this, &WindowCentring::checkFrame, Qt::QueuedConnection);
            break;
        default: break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowCentring::checkFrame()
{
    if (phase_ != Phase::shown)
        return;
    const QWindow *native = window_->windowHandle();
    if (!native || !native->isVisible() || !plausibleFrame(native->frameGeometry(), native->geometry()))
        return;
    if (native->frameMargins() != placedBy_)
        placeBy(native->frameMargins());
    finish();
}

void WindowCentring::placeBy(const QMargins &frame)
{
    placedBy_ = frame;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize client = window_->size();
    const QSize outer = client.grownBy(frame);
    // By the client's position: a manager puts the client there and its
    // frame around it, and so does one that does not take the frame's
    // position from the window's gravity.
    window_->setGeometry(
        QRect(centredPosition(screen->geometry(), outer) + QPoint(frame.left(), frame.top()), client));
}

void WindowCentring::finish()
{
    phase_ = Phase::done;
    deadline_.stop();
    window_->removeEventFilter(this);
    if (extents_) {
        extents_->deleteLater();
        extents_ = nullptr;
    }
}

} // namespace tracuu
