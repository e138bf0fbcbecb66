// Writes the window's layout, the publisher's address and the place
// catalogue as shell variable assignments, for the scripts that drive the
// real program and for the benchmark's: they source the file the build
// makes of it instead of writing the numbers again.
//   window_facts OUTPUT
#include "form_definition.h"
#include "locator_qt.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

// A word the shell reads back as it is: single quotes, each ' written as '\''.
QString quoted(const QString &text)
{
    QString out = text;
    out.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + out + QLatin1Char('\'');
}

void rect(QTextStream &out, const char *prefix, const QRect &r)
{
    out << prefix << "_LEFT=" << r.left() << ' ' << prefix << "_TOP=" << r.top() << ' ' << prefix
        << "_WIDTH=" << r.width() << ' ' << prefix << "_HEIGHT=" << r.height() << '\n';
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_facts OUTPUT\n");
        return 2;
    }
    const tracuu::FormDef &def = tracuu::TFORM1();
    const auto control = [&](const char *name) { return def.control(QLatin1String(name)); };
    QString text;
    QTextStream out(&text);
    out << "# Made by the build from the program's own definitions; do not edit.\n";
    out << "WINDOW_CAPTION=" << quoted(def.caption) << '\n';
    out << "CLIENT_WIDTH=" << def.clientWidth << " CLIENT_HEIGHT=" << def.clientHeight << '\n';
    rect(out, "MAP", locator::toQRect(locator::mapArea));
    out << "MARKER_SIZE=" << locator::markerSize << " MARKER_CENTRE=" << locator::markerCentre << '\n';
    rect(out, "LIST", control("listv")->bounds);
    out << "LIST_ROW_HEIGHT=" << control("listv")->itemHeight << '\n';
    rect(out, "LINK", control("VrWebLabel1")->bounds);
    out << "PUBLISHER_URL=" << quoted(control("VrWebLabel1")->link.url) << '\n';
    // Row i of the list: PLACE_LABEL[i], shown on map PLACE_REGION[i] with
    // the marker's box at (PLACE_LEFT[i], PLACE_TOP[i]).
    out << "PLACE_COUNT=" << locator::placeCount << '\n';
    QStringList labels, regions, lefts, tops;
    for (const locator::PlaceEntry &e : locator::placeCatalogue()) {
        labels << quoted(locator::toQString(e.label));
        regions << locator::toQString(locator::mapViewName(e.region));
        lefts << QString::number(e.left);
        tops << QString::number(e.top);
    }
    out << "PLACE_LABEL=(" << labels.join(QLatin1Char(' ')) << ")\n";
    out << "PLACE_REGION=(" << regions.join(QLatin1Char(' ')) << ")\n";
    out << "PLACE_LEFT=(" << lefts.join(QLatin1Char(' ')) << ")\n";
    out << "PLACE_TOP=(" << tops.join(QLatin1Char(' ')) << ")\n";
    out.flush();

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "window_facts: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
