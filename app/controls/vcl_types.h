#pragma once

// The small vocabulary the window definition is written in: colour
// identifiers, font descriptions and the enumerations of the stored settings.

#include <QString>

namespace tracuu {

enum class TColor { clBtnFace, clWindow, clBlack, clGreen, clRed, clBlue, clAqua, clWhite, clSilver };

enum class FontCharset { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };

struct FontDef {
    QString name;     // the family the definition names
    int height = -11; // negative: character height in pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    TColor color = TColor::clBlack;
};

enum class BorderStyle { bsSingle, bsSizeable };
enum class BorderIcon { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
enum class FormPosition { poDesigned, poScreenCenter };
enum class ShapeType { stRectangle, stCircle };
enum class PenMode { pmCopy, pmNot };
enum class PenStyle { psSolid, psClear };
enum class BrushStyle { bsSolid, bsClear };

} // namespace tracuu
