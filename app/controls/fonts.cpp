#include "fonts.h"

#include "colours.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QWidget>

#include <algorithm>

namespace tracuu {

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
    static QMutex mutex;
    static QHash<QString, ResolvedFont> resolved;
    static QStringList installed;
    const QMutexLocker lock(&mutex);
    if (const auto it = resolved.constFind(name); it != resolved.cend())
        return *it;
    if (installed.isEmpty())
        installed = QFontDatabase::families();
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
    if (first != font.families.cend()) {
        font.ownLettersSuffice = QFontDatabase::writingSystems(*first).contains(QFontDatabase::Vietnamese);
        font.families.erase(font.families.cbegin(), first);
    }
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
    f.setPixelSize(def.height < 0 ? -def.height : def.height);
    f.setBold(def.bold);
    f.setItalic(def.italic);
    f.setUnderline(def.underline);
    if (resolved.ownLettersSuffice)
        f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

void applyFont(QWidget &widget, const FontDef &def, QPalette::ColorRole textRole)
{
    widget.setFont(toQFont(def));
    QPalette pal = widget.palette();
    pal.setColor(textRole, resolveColor(def.color, pal));
    widget.setPalette(pal);
}

} // namespace tracuu
