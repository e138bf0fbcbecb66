/*
 * Turns the window definition's colour identifiers and font descriptions into Qt colours, palettes
 * and fonts. resolveColor maps a TColor, taking two identifiers from the palette; classicPalette
 * builds one fixed light palette for the active, inactive and disabled groups. A font name becomes
 * a list of fallback families, trimmed once per name to begin at the first installed one and
 * cached; toQFont builds a QFont from that, and applyFont sets it on a widget together with the
 * text colour.
 */
#include "vcl_types.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QWidget>

#include <algorithm>

namespace tracuu {

QColor resolveColor(TColor color, const QPalette &palette)
{
    switch (color) {
    // Only clBtnFace and clWindow depend on the palette; the rest are fixed RGB values.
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
    // Reached only for a value outside the enumeration; gives an invalid QColor.
    return {};
}

QPalette classicPalette()
{
    const QColor face(0xF0, 0xF0, 0xF0);
    // The two-colour constructor derives every role first; the loop then overwrites most of them
    // in each group.
    QPalette p(face, face);
    const QColor black(0, 0, 0), white(255, 255, 255), grey(0x6D, 0x6D, 0x6D);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        // Only the disabled group greys the three text roles and the highlight.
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

QStringList fontFamiliesFor(const QString &name)
{
    // Liberation Sans has Arial's metrics, so captions keep their designed
    // widths. Tahoma's letters are close to Arial's in width; DejaVu Sans,
    // the other common choice, is much wider. In Liberation Sans three of
    // the longest labels still run past the list's edge, where they are
    // cut, as a list box cuts what does not fit. Both cover every
    // Vietnamese letter.
    if (name == QLatin1String("Arial") || name == QLatin1String("Tahoma"))
        return {name, QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                QStringLiteral("DejaVu Sans")};
    if (name == QLatin1String("MS Sans Serif"))
        return {name, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    // Any other name gets no fallback families.
    return {name};
}

namespace {

struct ResolvedFont {
    QStringList families;
    bool ownLettersSuffice = false;
};

// Worked out once per name: the font database's lists do not change while
// the program runs.
ResolvedFont resolveFont(const QString &name)
{
    // The mutex serialises every use of the three statics below.
    static QMutex mutex;
    static QHash<QString, ResolvedFont> resolved;
    static QStringList installed;
    const QMutexLocker lock(&mutex);
    if (const auto it = resolved.constFind(name); it != resolved.cend())
        return *it;
    // Loaded on the first call that misses the cache, and kept from then on.
    if (installed.isEmpty())
        installed = QFontDatabase::families();
    // Matches ignoring case and ignoring any bracketed foundry suffix of the listed name.
    const auto isInstalled = [](const QString &family) {
        return std::any_of(installed.cbegin(), installed.cend(), [&](const QString &listed) {
            // A family from more than one foundry is listed as "Family [Foundry]".
            const qsizetype bracket = listed.indexOf(QLatin1String(" ["));
            return QStringView(listed)
                       .left(bracket < 0 ? listed.size() : bracket)
                       .compare(family, Qt::CaseInsensitive) == 0;
        });
    };
    ResolvedFont font{fontFamiliesFor(name)};
    const auto first = std::find_if(font.families.cbegin(), font.families.cend(), isInstalled);
    // With no listed family installed the whole list is kept and ownLettersSuffice stays false.
    // Example: "Tahoma" with only DejaVu Sans installed leaves {DejaVu Sans}, and the flag reads
    // that family's writing systems.
    if (first != font.families.cend()) {
        font.ownLettersSuffice = QFontDatabase::writingSystems(*first).contains(QFontDatabase::Vietnamese);
        font.families.erase(font.families.cbegin(), first);
    }
    // Cached whatever the outcome, so each name is looked up in the database once.
    resolved.insert(name, font);
    return font;
}

} // namespace

QStringList installedFontFamiliesFor(const QString &name)
{
    return resolveFont(name).families;
}

bool ownLettersSuffice(const QString &name)
{
    return resolveFont(name).ownLettersSuffice;
}

QFont toQFont(const FontDef &def)
{
    const ResolvedFont resolved = resolveFont(def.name);
    QFont f;
    f.setFamilies(resolved.families);
    // The sign is dropped: both -11 and 11 give an 11-pixel font.
    f.setPixelSize(def.height < 0 ? -def.height : def.height);
    f.setBold(def.bold);
    f.setItalic(def.italic);
    f.setUnderline(def.underline);
    // Merging is turned off only when the first installed family itself covers Vietnamese;
    // otherwise Qt may take missing letters from other fonts.
    if (resolved.ownLettersSuffice)
        f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

void applyFont(QWidget &widget, const FontDef &def, QPalette::ColorRole textRole)
{
    widget.setFont(toQFont(def));
    // Only the given role changes, on a copy of the widget's palette; the colour resolves against
    // that palette, so clWindow gives its Base colour.
    QPalette pal = widget.palette();
    pal.setColor(textRole, resolveColor(def.color, pal));
    widget.setPalette(pal);
}

} // namespace tracuu
