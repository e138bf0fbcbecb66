#pragma once

// The core's facts as the tests ask for them: a row by its place's label,
// the marker's box on a row's place, the sizes of the client area and the
// map pictures. A test that takes its figures from here follows the
// catalogue and the layout when they change.

#include "locator_qt.h"

#include <QMetaType>
#include <QRect>
#include <QSize>
#include <QString>

#include <string_view>

Q_DECLARE_METATYPE(locator::MapView)

namespace tracuu::test {

// The row whose label is `label`, letter for letter; -1 if no place has it.
int rowOf(std::u16string_view label);

// The list's last row.
inline constexpr int lastRow = locator::placeCount - 1;

// The marker's box while the place of `row` is shown, in window client
// coordinates; empty for a row that does not exist.
QRect markerBox(int row);

// The client area while a map is shown.
QSize clientSize();

// The size of every map picture: the map area's.
QSize mapSize();

// A data table's column "view" with a row for each of the six map views,
// named after it.
void addMapViewRows();

} // namespace tracuu::test
