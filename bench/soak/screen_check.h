#pragma once

// What the screen shows: the map area read back from the screen and compared
// with the six pictures as the program itself decodes them.

#include "catalogue.h"
#include "map_views.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <array>
#include <chrono>

namespace soak {

class XSession;

// A map view's name, as the window's definition names its picture.
QString viewName(locator::MapView view);

// What the map area shows, when it shows one of the pictures.
struct Shown {
    bool ok = false;
    locator::MapView view = locator::MapView::trangchu;
    int place = -1; // catalogue index of the disc's place, -1 without a disc
    QString problem;
};

class ScreenCheck {
public:
    // Decodes the pictures from the records the window's definition carries.
    explicit ScreenCheck(XSession &session);

    // Compares a grab of the map area with each picture: the one it equals
    // outside at most one disc, where it must show the picture inverted.
    // The overview shows no disc, a region map one on one of its places.
    Shown classify(const QImage &grab) const;

    // Waits until the program shows a state that passes, for at most
    // `patience`: a flush between two rectangles of a repaint can be caught
    // half done. *failure says what was wrong, and is empty on success.
    Shown settledState(std::chrono::milliseconds patience, QString *failure) const;

    // Whether the screen shows the place of `row` on its map: across the
    // disc's middle row, its centre inverted and the map as it is just
    // outside it. A quick look, made after every selection.
    bool placeShown(int row) const;

    // A passing state in words: the map, and the disc's place.
    static QString describe(const Shown &s);

private:
    const QImage &picture(locator::MapView view) const;
    // Whether the pixels where `grab` differs from `pic`, all within
    // `differing`, make the disc centred on `place`.
    bool discOn(const locator::PlaceEntry &place, const QImage &grab, const QImage &pic, QRect differing) const;

    XSession &session_;
    const QRect mapArea_;
    std::array<QImage, locator::allMapViews.size()> pictures_;
};

} // namespace soak
