#pragma once

// The fonts the window's font descriptions stand for: the installed
// families found for a name, once per name, and the QFont made from them.

#include "vcl_types.h"

#include <QFont>
#include <QPalette>
#include <QStringList>

class QWidget;

namespace tracuu {

// The families to try for a named font: the name itself, then metric-
// compatible or close substitutes that cover Vietnamese.
QStringList fontFamiliesFor(const QString &name);

// fontFamiliesFor(name) from the first family the font database lists on,
// or all of it when it lists none: the same font, found without the detour
// Qt takes for each missing family asked for first (it sorts every
// installed font as that family's fallbacks before it tries the next
// family). Worked out once per name.
QStringList installedFontFamiliesFor(const QString &name);

// Whether the first installed family for the font's name has every
// Vietnamese letter of its own, so that the program's texts never need a
// letter from another font. False when none of the families is installed.
bool ownLettersSuffice(const QString &name);

// A QFont whose characters are |height| pixels tall, of the installed
// families for the font's name. Where that family's own letters suffice,
// the font is asked for without fallback fonts: Qt then skips sorting every
// installed font as fallbacks, and each letter comes from the same font as
// it would with them.
QFont toQFont(const FontDef &def);

// Gives a widget the font and puts the font's colour in the palette role
// the widget draws its text with.
void applyFont(QWidget &widget, const FontDef &def, QPalette::ColorRole textRole);

} // namespace tracuu
