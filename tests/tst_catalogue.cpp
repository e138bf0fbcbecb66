/*
 * Checks the place catalogue against its own rules and an independent copy of the published rows.
 * The published rows, listed region by region, are the first rows of the catalogue. Their count is
 * the sum of the region lists: 25 + 20 + 24 + 15 + 14 = 98, which makes rows 0 to 97. Rows after
 * those are checked only by the rules every place keeps: a level tag, a marker inside the map
 * area, a unique label and position, NFC text, and index equal to position. The tests need no
 * window and run without a GUI.
 */
#include "locator_qt.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTest>

#include <algorithm>
#include <climits>
#include <numeric>
#include <utility>

using locator::MapView;
using locator::PlaceEntry;
using locator::toQString;

// Lets MapView serve as a data column type for QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(locator::MapView)

namespace {

// The published places' rows, region by region: an independent cross-check
// of the table. A place added after them keeps the rules every place keeps
// (below), and needs no edit here.
const QList<std::pair<MapView, QList<int>>> &publishedRows()
{
    // Built on the first call and returned by reference after that.
    static const QList<std::pair<MapView, QList<int>>> rows{
        {MapView::kimquoc,
         {6, 7, 9, 17, 18, 25, 27, 28, 35, 39, 40, 42, 44, 49, 50, 64, 66, 68, 72, 78, 79, 86, 87, 89, 92}},
        {MapView::dongtong, {2, 3, 5, 10, 11, 16, 26, 30, 31, 33, 36, 37, 51, 58, 61, 67, 77, 80, 90, 95}},
        {MapView::taytong,
         {4, 8, 13, 14, 15, 19, 23, 24, 32, 43, 45, 46, 60, 63, 65, 71, 74, 76, 81, 82, 85, 88, 94, 96}},
        {MapView::dailyphu, {0, 1, 20, 22, 34, 38, 56, 62, 73, 75, 83, 84, 91, 93, 97}},
        {MapView::mongco, {12, 21, 29, 41, 47, 48, 52, 53, 54, 55, 57, 59, 69, 70}},
    };
    return rows;
}

// How many places were published: the catalogue's first rows.
int publishedCount()
{
    int count = 0;
    for (const auto &[region, rows] : publishedRows())
        count += int(rows.size());
    return count;
}

// The published rows of a region.
QList<int> publishedRowsOf(MapView region)
{
    // Walks the catalogue in its stored order, which is index order, so the list comes out
    // ascending, like the region lists it is compared with. Rows from publishedCount on are
    // skipped.
    QList<int> rows;
    for (const PlaceEntry &e : locator::placeCatalogue())
        if (e.region == region && e.index < publishedCount())
            rows << e.index;
    return rows;
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private slots:
    void rowsInIndexOrder();
    void rowsPerRegion_data();
    void rowsPerRegion();
    void rowsPerLevel();
    void positionsInsideMapArea();
    void labelsAndPositionsUnique();
    void labelsAreNfc();
    void labelCodeUnits_data();
    void labelCodeUnits();
    void placeAt_data();
    void placeAt();
};

void TestCatalogue::rowsInIndexOrder()
{
    const auto &cat = locator::placeCatalogue();
    // The region lists name each published row once: the first rows.
    QList<int> listed;
    for (const auto &[region, rows] : publishedRows())
        listed += rows;
    std::sort(listed.begin(), listed.end());
    QList<int> first(publishedCount());
    std::iota(first.begin(), first.end(), 0);
    // Once sorted, the merged lists equal 0 to 97 only if each published row is listed once and
    // none is missing or out of range.
    QCOMPARE(listed, first);
    // No published place is lost; places may follow them.
    QVERIFY(int(cat.size()) >= publishedCount());
    // Each entry's index equals its position, so looking a place up by position finds the row with
    // that index.
    for (int i = 0; i < int(cat.size()); ++i)
        QCOMPARE(cat[size_t(i)].index, i);
}

void TestCatalogue::rowsPerRegion_data()
{
    QTest::addColumn<MapView>("region");
    QTest::addColumn<QList<int>>("rows");
    for (const auto &[region, rows] : publishedRows())
        QTest::newRow(locator::mapViewName(region).data()) << region << rows;
    // trangchu's expected list is empty.
    QTest::newRow("trangchu holds no place") << MapView::trangchu << QList<int>{};
}

void TestCatalogue::rowsPerRegion()
{
    QFETCH(MapView, region);
    QFETCH(QList<int>, rows);
    QCOMPARE(publishedRowsOf(region), rows);
    if (region == MapView::trangchu) // nor does any place added later
        for (const PlaceEntry &e : locator::placeCatalogue())
            QVERIFY(e.region != MapView::trangchu);
}

void TestCatalogue::rowsPerLevel()
{
    // The published places by level; every place has a level.
    const QMap<int, int> expected{{5, 8},  {15, 9}, {25, 10}, {35, 10}, {45, 9},  {55, 7},
                                  {65, 7}, {75, 7}, {85, 7},  {95, 8},  {105, 8}, {115, 8}};
    // The level counts add up to the published count (8 + 9 + 10 + 10 + 9 + 7 + 7 + 7 + 7 + 8 + 8
    // + 8 = 98), so the table leaves out no published place.
    QCOMPARE(std::accumulate(expected.cbegin(), expected.cend(), 0), publishedCount());
    // A label must start with a non-space and end in " (digits)". The digits are the level: "Bách
    // Hoa Cốc (25)" gives 25. In "Miêu Lĩnh  (95)" the second space is taken by ".*", so that
    // label still matches.
    static const QRegularExpression tag(QStringLiteral("^\\S.* \\((\\d+)\\)$"));
    QMap<int, int> counted;
    for (const PlaceEntry &e : locator::placeCatalogue()) {
        const auto m = tag.match(toQString(e.label));
        // Every label must carry the tag, later rows included; only published rows are counted.
        QVERIFY2(m.hasMatch(), qPrintable(toQString(e.label)));
        if (e.index < publishedCount())
            ++counted[m.captured(1).toInt()];
    }
    QCOMPARE(counted, expected);
}

void TestCatalogue::positionsInsideMapArea()
{
    const locator::Rect &map = locator::mapArea;
    // The extremes of all marker centres over the whole catalogue.
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    for (const PlaceEntry &e : locator::placeCatalogue()) {
        // The marker's box stays inside the map area.
        QVERIFY(e.left >= map.left && e.left + locator::markerSize <= map.right());
        QVERIFY(e.top >= map.top && e.top + locator::markerSize <= map.bottom());
        const locator::Point spot = locator::markerCentreOf(e);
        minX = std::min(minX, spot.x);
        maxX = std::max(maxX, spot.x);
        minY = std::min(minY, spot.y);
        maxY = std::max(maxY, spot.y);
    }
    // The spots farthest out, in window client coordinates.
    QCOMPARE(minX, 277);
    QCOMPARE(maxX, 953);
    QCOMPARE(minY, 132);
    QCOMPARE(maxY, 568);
    // Each extreme is tied to the row that reaches it.
    QCOMPARE(locator::markerCentreOf(*locator::placeAt(13)).x, 277);
    QCOMPARE(locator::markerCentreOf(*locator::placeAt(70)).x, 953);
    QCOMPARE(locator::markerCentreOf(*locator::placeAt(51)).y, 132);
    QCOMPARE(locator::markerCentreOf(*locator::placeAt(10)).y, 568);
}

void TestCatalogue::labelsAndPositionsUnique()
{
    QSet<QString> labels;
    QSet<QPair<int, int>> positions;
    for (const PlaceEntry &e : locator::placeCatalogue()) {
        labels.insert(toQString(e.label));
        positions.insert({e.left, e.top});
    }
    // A repeated label or position would collapse in its set, leaving the set smaller than
    // placeCount.
    QCOMPARE(labels.size(), locator::placeCount);
    QCOMPARE(positions.size(), locator::placeCount);
}

void TestCatalogue::labelsAreNfc()
{
    for (const PlaceEntry &e : locator::placeCatalogue()) {
        const QString label = toQString(e.label);
        // A label holding decomposed accents would change under NFC and fail here.
        QCOMPARE(label.normalized(QString::NormalizationForm_C), label);
    }
}

// Written as escapes so that this file's own encoding cannot hide a fault in
// the catalogue's.
void TestCatalogue::labelCodeUnits_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    // Each row fixes the exact code units of one label, including the tone-mark placements in the
    // row names and the doubled space of row 56.
    QTest::newRow("21 Hòang") << 21 << toQString(u"\u0110\u00f4n H\u00f2ang C\u1ed5 Th\u00e0nh (105)");
    QTest::newRow("36 Hòai") << 36 << toQString(u"H\u00f2ai Th\u1ee7y Sa Ch\u00e2u (15)");
    QTest::newRow("37 Hòang Lạc") << 37 << toQString(u"H\u00f2ang L\u1ea1c L\u00e2u (85)");
    QTest::newRow("38 Đòan") << 38 << toQString(u"H\u00f2ang L\u0103ng \u0110\u00f2an Th\u1ecb (75)");
    QTest::newRow("56 two spaces") << 56 << toQString(u"Mi\u00eau L\u0129nh  (95)");
    QTest::newRow("63 Qủy") << 63 << toQString(u"Phong \u0110\u00f4 Q\u1ee7y Th\u00e0nh (95)");
    QTest::newRow("0 first") << 0 << toQString(u"B\u00e1ch Hoa C\u1ed1c (25)");
    QTest::newRow("last published") << publishedCount() - 1 << toQString(u"Xi V\u01b0u \u0110\u1ed9ng (105)");
}

void TestCatalogue::labelCodeUnits()
{
    QFETCH(int, index);
    QFETCH(QString, label);
    const PlaceEntry *e = locator::placeAt(index);
    QVERIFY(e);
    QCOMPARE(toQString(e->label), label);
    // The lengths are compared as well as the text.
    QCOMPARE(qsizetype(e->label.size()), label.size());
}

void TestCatalogue::placeAt_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("found");
    QTest::addColumn<MapView>("region");
    QTest::addColumn<QPoint>("spot"); // the marker's centre, in window client coordinates
    // Rows with no place carry a region and spot that are never fetched, because the test returns
    // before reading them.
    QTest::newRow("-1 none") << -1 << false << MapView::trangchu << QPoint();
    QTest::newRow("0 first") << 0 << true << MapView::dailyphu << QPoint(448, 560);
    QTest::newRow("last published") << publishedCount() - 1 << true << MapView::dailyphu << QPoint(914, 504);
    // The last row's expectations come from the catalogue itself, so rows added later need no edit
    // here.
    const PlaceEntry &last = locator::placeCatalogue().back();
    QTest::newRow("last") << locator::placeCount - 1 << true << last.region
                          << locator::toQPoint(locator::markerCentreOf(last));
    // Indexes just past the end and at both ends of int must give null.
    QTest::newRow("one past the last none") << locator::placeCount << false << MapView::trangchu << QPoint();
    QTest::newRow("INT_MIN none") << INT_MIN << false << MapView::trangchu << QPoint();
    QTest::newRow("INT_MAX none") << INT_MAX << false << MapView::trangchu << QPoint();
}

void TestCatalogue::placeAt()
{
    QFETCH(int, index);
    QFETCH(bool, found);
    const PlaceEntry *e = locator::placeAt(index);
    QCOMPARE(e != nullptr, found);
    if (!found)
        return;
    QFETCH(MapView, region);
    QFETCH(QPoint, spot);
    QCOMPARE(e->index, index);
    QCOMPARE(e->region, region);
    // The row keeps the corner of the marker's box around its spot.
    QCOMPARE(e->left, spot.x() - locator::markerCentre);
    QCOMPARE(e->top, spot.y() - locator::markerCentre);
    QCOMPARE(locator::toQPoint(locator::markerCentreOf(*e)), spot);
    // Repeated lookups return the same entry pointer.
    QCOMPARE(locator::placeAt(index), e); // same answer every time
}

// Uses a core application with no GUI, since the catalogue needs no widgets.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
