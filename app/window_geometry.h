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

// Where a window of outer size `outer` is placed to be centred on `screen`:
// halves truncated toward zero, a negative result becoming 0.
QPoint centredPosition(const QRect &screen, const QSize &outer);

// Whether a frame the window system reports can be the window manager's
// frame around `client`: it contains the client area and is larger. While a
// window is being mapped, X11 may briefly report others (1 x 1 at the
// origin, say).
bool plausibleFrame(const QRect &frame, const QRect &client);

} // namespace tracuu
