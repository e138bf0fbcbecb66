/*
 * Builds each region's fixed visibility operation and tracks which map pictures are visible.
 * ViewState starts with only the overview shown, and apply runs an operation's five hides before
 * its one show, so that afterwards only the region's flag is set.
 */
#include "map_views.h"

namespace locator {

namespace {

// For dongtong the hides are trangchu, dailyphu, kimquoc, taytong and mongco, then dongtong is
// shown, so each of the six pictures gets exactly one assignment. For kimquoc, nothing is
// substituted.
constexpr RegionOperation makeOperation(MapView region)
{
    // The hides follow one fixed sequence; kimquoc takes the place of the
    // region whose operation this is.
    constexpr std::array<MapView, 5> hideOrder{MapView::trangchu, MapView::dailyphu, MapView::dongtong,
                                               MapView::taytong, MapView::mongco};
    RegionOperation op{};
    for (std::size_t i = 0; i < hideOrder.size(); ++i) {
        const MapView hidden = hideOrder[i] == region ? MapView::kimquoc : hideOrder[i];
        op[i] = {hidden, false};
    }
    op[5] = {region, true};
    return op;
}

// The entries follow the enum's declaration order, so mapViewSlot indexes them directly;
// reordering either one would hand back another region's operation.
constexpr std::array<RegionOperation, 6> operations{RegionOperation{}, // trangchu: never used
                                                    makeOperation(MapView::dailyphu),
                                                    makeOperation(MapView::mongco),
                                                    makeOperation(MapView::taytong),
                                                    makeOperation(MapView::dongtong),
                                                    makeOperation(MapView::kimquoc)};

} // namespace

const RegionOperation *regionOperation(MapView region)
{
    if (region == MapView::trangchu)
        return nullptr;
    return &operations[mapViewSlot(region)];
}

ViewState::ViewState()
{
    flags_[mapViewSlot(MapView::trangchu)] = true;
}

MapView ViewState::current() const
{
    for (MapView view : allMapViews)
        if (isVisible(view))
            return view;
    return MapView::trangchu;
}

void ViewState::apply(const RegionOperation &operation)
{
    for (const VisibilityAssignment &step : operation)
        assign(step.picture, step.visible);
}

} // namespace locator
