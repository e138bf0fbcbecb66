#pragma once

// Where the map and the marker stand in the main window, in window client
// coordinates: integer pixels from the client area's top-left corner, x to
// the right and y downwards, at 96 pixels per inch. The catalogue's
// positions, the window's definition, the map generator, the tests and the
// scripts all take these from here.

namespace locator {

struct Rect {
    int left;
    int top;
    int width;
    int height;
    constexpr int right() const { return left + width; }  // exclusive
    constexpr int bottom() const { return top + height; } // exclusive
};

struct Point {
    int x;
    int y;
    friend constexpr bool operator==(const Point &, const Point &) = default;
};

// The rectangle the six map pictures share; each picture is exactly this
// large.
inline constexpr Rect mapArea{224, 72, 797, 531};

// The client area while a map is shown: the map area's right and bottom
// edges are its own.
inline constexpr int clientWidth = mapArea.right();
inline constexpr int clientHeight = mapArea.bottom();

// The marker is a disc drawn in a square box of this side; its centre lies
// `markerCentre` pixels right of and below the box's top-left corner.
inline constexpr int markerSize = 65;
inline constexpr int markerCentre = markerSize / 2;

} // namespace locator
