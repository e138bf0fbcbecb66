#include "cursor_table.h"

#include "graphic.h"
#include "platform.h"

#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace tracuu {

CursorTable &CursorTable::global()
{
    static CursorTable table;
    return table;
}

QCursor loadHandPointCursor(qreal scale, CursorDensity density)
{
    QImage picture =
        readOwnImage(QStringLiteral(":/cursors/handpoint.xpm")).convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        return QCursor(Qt::PointingHandCursor);
    if (scale > 1.0) {
        // Repeated pixels at whole scales; between them, a smooth resample
        // cut back to black, white and clear below.
        const QSize size(qRound(picture.width() * scale), qRound(picture.height() * scale));
        const bool whole = scale == std::floor(scale);
        picture = picture.scaled(size, Qt::IgnoreAspectRatio,
                                 whole ? Qt::FastTransformation : Qt::SmoothTransformation);
    }
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qAlpha(p) <= 127 ? qRgba(0, 0, 0, 0)
                      : qGray(p) < 128 ? qRgb(0, 0, 0)
                                       : qRgb(255, 255, 255);
        }
    }
    // A picture in colours rather than a bitmap and a mask: Wayland's cursor
    // surfaces carry only pixels, and Qt's Wayland plugin reads a cursor's
    // pixmap alone, so a bitmap cursor would show as nothing there.
    const QPoint hotSpot(10, 5);
    if (density == CursorDensity::PictureRatio) {
        picture.setDevicePixelRatio(std::max<qreal>(scale, 1.0));
        return QCursor(QPixmap::fromImage(picture), hotSpot.x(), hotSpot.y());
    }
    const qreal s = std::max<qreal>(scale, 1.0);
    return QCursor(QPixmap::fromImage(picture), int(hotSpot.x() * s), int(hotSpot.y() * s));
}

CursorDensity cursorDensityOf(const QString &platformName)
{
    return isWaylandPlatform(platformName) ? CursorDensity::PictureRatio : CursorDensity::DevicePixels;
}

} // namespace tracuu
