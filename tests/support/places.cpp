/*
 * Answers tests from the locator core's catalogue and layout constants, so expected figures are
 * not copied into the tests.
 */
#include "places.h"

#include <QTest>

namespace tracuu::test {

int rowOf(std::u16string_view label)
{
    // Compares UTF-16 units exactly and returns the entry's index field. The first match wins.
    for (const locator::PlaceEntry &e : locator::placeCatalogue())
        if (e.label == label)
            return e.index;
    return -1;
}

QRect markerBox(int row)
{
    const locator::PlaceEntry *e = locator::placeAt(row);
    // placeAt gives null for a row with no place, hence the empty box.
    return e ? QRect(e->left, e->top, locator::markerSize, locator::markerSize) : QRect();
}

QSize clientSize()
{
    return {locator::clientWidth, locator::clientHeight};
}

QSize mapSize()
{
    return locator::toQRect(locator::mapArea).size();
}

void addMapViewRows()
{
    QTest::addColumn<locator::MapView>("view");
    for (locator::MapView v : locator::allMapViews)
        QTest::newRow(locator::mapViewName(v).data()) << v;
}

} // namespace tracuu::test
