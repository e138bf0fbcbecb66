#pragma once

// The core's UTF-16 texts as Qt strings, for the program, its tools and its
// tests. The core itself knows no Qt; this header is the one bridge.

#include "catalogue.h"

#include <QString>
#include <QStringList>

#include <string_view>

namespace locator {

inline QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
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

} // namespace locator
