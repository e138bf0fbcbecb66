#include "window_centring.h"

#include "window_geometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tracuu {

WindowCentring::WindowCentring(QWidget *window) : QObject(window), window_(window)
{
    poll_.setInterval(frameCheckMs);
    connect(&poll_, &QTimer::timeout, this, &WindowCentring::checkFrame);
    window_->installEventFilter(this);
}

void WindowCentring::windowShown()
{
    if (phase_ != Phase::beforeShow)
        return;
    phase_ = Phase::waitingForFrame;
    // Through the widget: it places the native window itself once the show
    // event is over, and would undo a position given to that directly.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window_->move(centredPosition(screen->geometry(), window_->size()));
    waited_.start();
    poll_.start();
}

bool WindowCentring::eventFilter(QObject *watched, QEvent *event)
{
    // These often come with a new frame; the poll catches the rest.
    if (watched == window_ && phase_ == Phase::waitingForFrame) {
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
    if (phase_ != Phase::waitingForFrame)
        return;
    // The native window's own report: the widget's copy of the frame is
    // refreshed only on its move and resize events.
    const QWindow *native = window_->windowHandle();
    if (native && native->isVisible() && plausibleFrame(native->frameGeometry(), native->geometry())) {
        phase_ = Phase::done;
        poll_.stop();
        centreBy(native->frameGeometry().size());
        return;
    }
    if (waited_.elapsed() >= frameWaitMs) {
        phase_ = Phase::done;
        poll_.stop();
    }
}

void WindowCentring::centreBy(const QSize &outer)
{
    // The native window's own frame position: the widget's idea of its
    // frame may be older than the window system's.
    const QScreen *screen = QGuiApplication::primaryScreen();
    QWindow *native = window_->windowHandle();
    if (!screen || !native)
        return;
    native->setFramePosition(centredPosition(screen->geometry(), outer));
}

} // namespace tracuu
