#pragma once

// The core's texts and geometry as Qt types, for the program, its tools and
// its tests. The core itself knows no Qt; this header is the one bridge.

#include "catalogue.h"
#include "layout.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string_view>

namespace locator {

inline QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// The core's ASCII names (a map view's, say), and the program's other texts
// kept as Latin-1 bytes, such as the publisher's address.
inline QString toQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// The catalogue's labels in list order.
inline QStringList catalogueLabels()
{
    QStringList labels;
    labels.reserve(placeCount);
    for (const PlaceEntry &e : placeCatalogue())
        labels << toQString(e.label);
    return labels;
}

inline QRect toQRect(const Rect &r)
{
    return {r.left, r.top, r.width, r.height};
}

inline QPoint toQPoint(const Point &p)
{
    return {p.x, p.y};
}

} // namespace locator
