#pragma once

#include <QCursor>
#include <QHash>

namespace tracuu {

// Cursors by number. A number never registered gives the arrow.
class CursorTable {
public:
    static CursorTable &global();

    void registerCursor(int number, const QCursor &cursor) { cursors_.insert(number, cursor); }
    QCursor cursor(int number) const { return cursors_.value(number, QCursor(Qt::ArrowCursor)); }

    // The number the web link's pointing hand is registered under.
    static constexpr int handPoint = 99;

private:
    QHash<int, QCursor> cursors_;
};

// How a platform reads a cursor's picture on a scaled screen. Qt's Wayland
// plugin takes the picture's device pixel ratio as the scale of the cursor's
// surface and the hot spot in the unscaled picture's coordinates; its X11
// plugin (6.4) shows the picture's pixels as they are and takes the hot spot
// in them, whatever the ratio says.
enum class CursorDensity {
    DevicePixels, // ratio 1, hot spot in the scaled picture's pixels
    PictureRatio, // ratio = the screen's scale, hot spot unscaled
};
CursorDensity cursorDensityOf(const QString &platformName);

// The pointing hand from the program's resources: a 32 x 32 cursor in black
// and white on a clear ground, with its hot spot at the tip of the index
// finger, (10, 5). On a screen scaled by `scale` its picture has that many
// times the pixels, drawn from the same shape, so that it looks as large as
// on an unscaled screen, and its hot spot is given as `density` says.
QCursor loadHandPointCursor(qreal scale = 1.0, CursorDensity density = CursorDensity::DevicePixels);

} // namespace tracuu
