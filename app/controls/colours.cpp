/*
 * Turns the window's colour names into screen colours and builds the fixed light palette its
 * widgets use.
 */
#include "colours.h"

namespace tracuu {

QColor resolveColor(TColor color, const QPalette &palette)
{
    // clBtnFace and clWindow follow the given palette's Button and Base roles, so under
    // classicPalette they come out #F0F0F0 and white; the other names are fixed RGB values.
    switch (color) {
    case TColor::clBtnFace: return palette.color(QPalette::Button);
    case TColor::clWindow: return palette.color(QPalette::Base);
    case TColor::clBlack: return QColor(0, 0, 0);
    case TColor::clGreen: return QColor(0, 128, 0);
    case TColor::clRed: return QColor(255, 0, 0);
    case TColor::clBlue: return QColor(0, 0, 255);
    case TColor::clAqua: return QColor(0, 255, 255);
    case TColor::clWhite: return QColor(255, 255, 255);
    case TColor::clSilver: return QColor(192, 192, 192);
    }
    // An invalid QColor, only for a value outside the listed names.
    return {};
}

QPalette classicPalette()
{
    const QColor face(0xF0, 0xF0, 0xF0);
    // The constructor seeds the palette from the face colour; the loop then sets the roles below
    // in each of the three colour groups.
    QPalette p(face, face);
    const QColor black(0, 0, 0), white(255, 255, 255), grey(0x6D, 0x6D, 0x6D);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // The disabled group differs only in grey (#6D6D6D) texts, a #CCCCCC highlight and black
        // highlighted text; active and inactive are the same.
        const bool disabled = g == QPalette::Disabled;
        p.setColor(g, QPalette::Window, face);
        p.setColor(g, QPalette::Button, face);
        p.setColor(g, QPalette::Base, white);
        p.setColor(g, QPalette::AlternateBase, QColor(0xF7, 0xF7, 0xF7));
        p.setColor(g, QPalette::WindowText, disabled ? grey : black);
        p.setColor(g, QPalette::Text, disabled ? grey : black);
        p.setColor(g, QPalette::ButtonText, disabled ? grey : black);
        p.setColor(g, QPalette::PlaceholderText, grey);
        p.setColor(g, QPalette::BrightText, white);
        p.setColor(g, QPalette::Light, white);
        p.setColor(g, QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
        p.setColor(g, QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
        p.setColor(g, QPalette::Dark, QColor(0xA0, 0xA0, 0xA0));
        p.setColor(g, QPalette::Shadow, QColor(0x69, 0x69, 0x69));
        p.setColor(g, QPalette::Highlight, disabled ? QColor(0xCC, 0xCC, 0xCC) : QColor(0x00, 0x63, 0xB1));
        p.setColor(g, QPalette::HighlightedText, disabled ? black : white);
        p.setColor(g, QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
        p.setColor(g, QPalette::ToolTipText, black);
        p.setColor(g, QPalette::Link, QColor(0x00, 0x66, 0xCC));
        p.setColor(g, QPalette::LinkVisited, QColor(0x80, 0x00, 0x80));
    }
    return p;
}

} // namespace tracuu
