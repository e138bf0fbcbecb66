#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace tracuu {

// The fit of a window whose client size follows its visible controls: the
// smallest rectangle holding their bounds; `shift` is how far every visible
// control must move so that rectangle starts at the client origin.
struct ClientFit {
    QPoint shift;
    QSize client;
};
ClientFit fitClientToControls(const QList<QRect> &visibleBounds);

// What a window whose client size follows its controls does when it has
// been given another size (by a window manager's full screen, say, or by
// another program): it asks for its fitted size again, unless it asked for
// that already when it was last given this same size. A manager that insists
// is then asked to take the window out of its maximised or full-screen
// state, which frees the window's size; otherwise the size stays as given.
enum class SizeReply { askFitted, leaveState, keep };
SizeReply replyToGivenSize(const QSize &given, const QSize &lastReplaced, bool maximisedOrFullScreen);

// Where a window of outer size `outer` is placed to be centred on `screen`:
// halves truncated toward zero, a negative result becoming 0.
QPoint centredPosition(const QRect &screen, const QSize &outer);

// Whether a frame the window system reports can be the window manager's
// frame around `client`: it contains the client area and is larger. While a
// window is being mapped, X11 may briefly report others (1 x 1 at the
// origin, say).
bool plausibleFrame(const QRect &frame, const QRect &client);

} // namespace tracuu
