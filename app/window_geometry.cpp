/*
 * Window arithmetic on plain Qt rectangles and sizes, with no window-system calls; each result
 * depends only on the arguments.
 */
#include "window_geometry.h"

#include <algorithm>

namespace tracuu {

ClientFit fitClientToControls(const QList<QRect> &visibleBounds)
{
    if (visibleBounds.isEmpty())
        return {};
    QRect box = visibleBounds.front();
    for (const QRect &r : visibleBounds)
        box = box.united(r);
    return {-box.topLeft(), box.size()};
}

SizeReply replyToGivenSize(const QSize &given, const QSize &lastReplaced, bool maximisedOrFullScreen)
{
    if (given != lastReplaced)
        return SizeReply::askFitted;
    return maximisedOrFullScreen ? SizeReply::leaveState : SizeReply::keep;
}

QPoint centredPosition(const QRect &screen, const QSize &outer)
{
    const int left = (screen.width() - outer.width()) / 2;
    const int top = (screen.height() - outer.height()) / 2;
    // For a screen 1000 wide at x 0 and a window 1200 wide, left is -100 and becomes 0, so the
    // window's left edge stays on the screen.
    return {screen.x() + std::max(left, 0), screen.y() + std::max(top, 0)};
}

bool plausibleFrame(const QRect &frame, const QRect &client)
{
    return frame.contains(client) && frame != client;
}

} // namespace tracuu
