#pragma once

// The soak: SELECTIONS key presses that each change the list's selection
// (Up, Down, Home, End). Each selection must show on the screen before the
// next key, and after every hundred the whole map area must be the selected
// place's map with the disc on that place. Resident memory is sampled every
// 10,000 selections; more than 1 MB of growth after the first sample fails.

namespace soak {

class ScreenCheck;
class XSession;

// Runs the soak and prints its report; false, after saying why, on the
// first failure.
bool runSoak(XSession &session, const ScreenCheck &screen, int selections);

} // namespace soak
