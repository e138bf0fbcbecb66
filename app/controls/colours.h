#pragma once

// What the window's colour names stand for on screen.

#include "vcl_types.h"

#include <QColor>
#include <QPalette>

namespace tracuu {

// System colours (clBtnFace, clWindow) come from the palette, the rest are
// fixed.
QColor resolveColor(TColor color, const QPalette &palette);

// The light system colours the window's colour names stand for: button
// faces and dialogs #F0F0F0, windows white with black text, the selection
// #0063B1 with white text, tooltips #FFFFE1. The window and its controls
// take them whatever the desktop's theme, so that the fixed colours of
// their texts keep their contrast on a dark desktop too.
QPalette classicPalette();

} // namespace tracuu
