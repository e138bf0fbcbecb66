#pragma once

namespace locator {
struct PlaceEntry;
}

namespace tracuu {

class TForm1;

// How the window and its controls show to assistive technologies such as
// screen readers: the window as a frame named by its caption, the labels as
// static text with their captions, the pictures and the marker as graphics
// (the window gives them their names and descriptions), and the link as a
// link with its address and a press action that opens it, as a click does.
// The list is Qt's own list, named by the window. A second call changes
// nothing.
void installAccessibility();

// Names the window's controls for assistive technologies, in Vietnamese:
// each map picture by its region ("Bản đồ Đại Lý"; the overview "Bản đồ thế
// giới"), the marker, and the list by its heading.
void nameControls(TForm1 &window);

// After a selection: the shown map's description is the place's label, and
// the other maps have none. The change is announced to assistive
// technologies.
void describeShownPlace(TForm1 &window, const locator::PlaceEntry &place);

} // namespace tracuu
