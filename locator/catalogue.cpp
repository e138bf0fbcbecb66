/*
 * Exposes the place table and proves at compile time that each row's index matches its position,
 * which lets placeAt index the array directly after its bounds check.
 */
#include "catalogue.h"

namespace locator {

namespace {

constexpr bool indexesInOrder()
{
    for (int i = 0; i < placeCount; ++i)
        if (detail::places[static_cast<std::size_t>(i)].index != i)
            return false;
    return true;
}
static_assert(indexesInOrder(), "row i must have index i");

} // namespace

const PlaceCatalogue &placeCatalogue()
{
    return detail::places;
}

const PlaceEntry *placeAt(int index)
{
    if (index < 0 || index >= placeCount)
        return nullptr;
    return &detail::places[static_cast<std::size_t>(index)];
}

} // namespace locator
