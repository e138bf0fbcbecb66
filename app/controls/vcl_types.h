#pragma once

// The small vocabulary the window definition is written in: colour
// identifiers, font descriptions and the enumerations of the stored settings.

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QStringList>

class QWidget;

namespace tracuu {

enum class TColor { clBtnFace, clWindow, clBlack, clGreen, clRed, clBlue, clAqua, clWhite, clSilver };

// System colours (clBtnFace, clWindow) come from the palette, the rest are
// fixed.
QColor resolveColor(TColor color, const QPalette &palette);

// The light system colours the window's colour names stand for: button
// faces and dialogs #F0F0F0, windows white with black text, the selection
// #0063B1 with white text, tooltips #FFFFE1. The window and its controls
// take them whatever the desktop's theme, so that the fixed colours of
// their texts keep their contrast on a dark desktop too.
QPalette classicPalette();

enum class FontCharset { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };

struct FontDef {
    QString name;     // the family the definition names
    int height = -11; // negative: character height in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TColor color = TColor::clBlack;
    FontCharset charset = FontCharset::DEFAULT_CHARSET;
};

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

enum class BorderStyle { bsNone, bsSingle, bsSizeable };
enum class BorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum class FormPosition { poDesigned, poScreenCenter };
enum class ShapeType { stRectangle, stCircle, stEllipse };
enum class PenMode { pmCopy, pmNot };
enum class PenStyle { psSolid, psClear };
enum class BrushStyle { bsSolid, bsClear };

} // namespace tracuu
