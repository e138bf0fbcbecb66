#include "cursor_table.h"

#include "graphic.h"

#include <QBitmap>
#include <QImage>

#include <cmath>

namespace tracuu {

CursorTable &CursorTable::global()
{
    static CursorTable table;
    return table;
}

QCursor loadHandPointCursor(qreal scale)
{
    // The picture is black and white on a transparent ground; a monochrome
    // cursor takes the black as its bitmap and everything drawn as its mask.
    QImage picture =
        readOwnImage(QStringLiteral(":/cursors/handpoint.xpm")).convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        return QCursor(Qt::PointingHandCursor);
    QPoint hotSpot(10, 5);
    if (scale > 1.0) {
        // Repeated pixels at whole scales; between them, a smooth resample
        // cut back to black, white and clear below.
        const QSize size(qRound(picture.width() * scale), qRound(picture.height() * scale));
        const bool whole = scale == std::floor(scale);
        picture = picture.scaled(size, Qt::IgnoreAspectRatio,
                                 whole ? Qt::FastTransformation : Qt::SmoothTransformation);
        hotSpot = QPoint(int(hotSpot.x() * scale), int(hotSpot.y() * scale));
    }
    QImage bits(picture.size(), QImage::Format_MonoLSB), mask(picture.size(), QImage::Format_MonoLSB);
    bits.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const bool drawn = qAlpha(p) > 127;
            mask.setPixel(x, y, drawn ? 1 : 0);
            bits.setPixel(x, y, drawn && qGray(p) < 128 ? 1 : 0);
        }
    }
    return QCursor(QBitmap::fromImage(bits), QBitmap::fromImage(mask), hotSpot.x(), hotSpot.y());
}

} // namespace tracuu
