#pragma once

// The monkey: EVENTS random user events from SEED (keys, Vietnamese letters
// among them; moves, clicks, double clicks, drags and the wheel anywhere in
// the client area; hovers and clicks on the link). Every 250 events: the
// process is alive, the client area has the layout's size, and the map area
// shows exactly one of the six pictures, the overview without a disc or a
// region map with one disc centred on one of its places. A violation prints
// the seed and the events since the last good check.
//
// Events stay inside the client area: the title bar's buttons would close,
// minimise or move the window, which is the window manager's business and
// would end or hide what the checks look at.

#include <QString>

#include <cstdint>

namespace soak {

class ScreenCheck;
class XSession;

// Typing "hồ" through XTest selects the first place whose label begins
// with it, as the list's type-ahead finds it: the letters the monkey types
// reach the program as the letters they are.
bool vietnameseTypingWorks(XSession &session, const ScreenCheck &screen);

// Runs the monkey and prints its report; false, after saying why and with
// the events that led there, on the first failed check. With `openedLog`,
// the file the stand-in opener writes each address it is asked for to, the
// link must have asked for the publisher's address only.
bool runMonkey(XSession &session, const ScreenCheck &screen, int events, std::uint64_t seed,
               const QString &openedLog);

} // namespace soak
