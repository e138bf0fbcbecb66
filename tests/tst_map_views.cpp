/*
 * Tests the map picture switching in ViewState and the region operations that drive it. A fresh
 * ViewState shows only the trangchu overview. Each region's operation is a six-step list of
 * picture flags: five hides followed by showing the region itself, and trangchu has no operation
 * at all. The effectiveChanges rows apply operations one after another and compare each result
 * against the state before the step. After every step exactly one picture is visible, and the only
 * flags that flip are the ones for the previous picture and the new one.
 */
#include "map_views.h"

#include <QTest>

using locator::MapView;
using locator::RegionOperation;
using locator::ViewState;

Q_DECLARE_METATYPE(locator::MapView)

namespace {
// One-letter aliases for the six views, so the data rows below fit on one line.
constexpr MapView T = MapView::trangchu, D = MapView::dailyphu, M = MapView::mongco, W = MapView::taytong,
                  E = MapView::dongtong, K = MapView::kimquoc;

// Counts the visible pictures by adding each isVisible result as 0 or 1 over allMapViews; a
// well-formed state gives 1.
int visibleCount(const ViewState &s)
{
    int n = 0;
    for (MapView v : locator::allMapViews)
        n += s.isVisible(v);
    return n;
}
} // namespace

class TestMapViews : public QObject {
    Q_OBJECT
private slots:
    void initialState();
    void operationSequence_data();
    void operationSequence();
    void overviewHasNoOperation();
    void effectiveChanges_data();
    void effectiveChanges();
};

void TestMapViews::initialState()
{
    ViewState s;
    QCOMPARE(s.current(), T);
    QCOMPARE(visibleCount(s), 1);
    QVERIFY(s.isVisible(T));
}

void TestMapViews::operationSequence_data()
{
    QTest::addColumn<MapView>("region");
    QTest::addColumn<QList<MapView>>("hides");
    // Each list holds every view except the row's own region, in the order the operation is
    // expected to hide them, always starting with T.
    QTest::newRow("pkimquoc") << K << QList<MapView>{T, D, E, W, M};
    QTest::newRow("pdongtong") << E << QList<MapView>{T, D, K, W, M};
    QTest::newRow("ptaytong") << W << QList<MapView>{T, D, E, K, M};
    QTest::newRow("pdailyphu") << D << QList<MapView>{T, K, E, W, M};
    QTest::newRow("pmongco") << M << QList<MapView>{T, D, E, W, K};
}

void TestMapViews::operationSequence()
{
    QFETCH(MapView, region);
    QFETCH(QList<MapView>, hides);
    const RegionOperation *op = locator::regionOperation(region);
    QVERIFY(op);
    // Steps 0 to 4 must be hides; only step 5 may show a picture, and that picture must be the
    // region itself.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE((*op)[size_t(i)].picture, hides[i]);
        QVERIFY(!(*op)[size_t(i)].visible);
    }
    QCOMPARE((*op)[5].picture, region);
    QVERIFY((*op)[5].visible);
}

void TestMapViews::overviewHasNoOperation()
{
    QCOMPARE(locator::regionOperation(T), nullptr);
}

// Runs a sequence of operations from the initial state; after each one
// exactly the last region is visible, and the only flags that flipped are
// the old picture's and the new one's.
void TestMapViews::effectiveChanges_data()
{
    QTest::addColumn<QList<MapView>>("sequence");
    QTest::addColumn<QList<int>>("changesPerStep");
    QTest::newRow("first operation hides overview") << QList<MapView>{D} << QList<int>{2};
    // Repeating a region changes nothing: its hides hit pictures that are already hidden, and its
    // show hits the picture already visible.
    QTest::newRow("same region again") << QList<MapView>{D, D, D} << QList<int>{2, 0, 0};
    QTest::newRow("region to region") << QList<MapView>{K, E, W, D, M, K} << QList<int>{2, 2, 2, 2, 2, 2};
    // For example, with M, M, W, the first M hides T and shows M (2 flips), the second M flips
    // nothing, and W hides M and shows W (2 flips).
    QTest::newRow("mixed") << QList<MapView>{M, M, W, K, K, M} << QList<int>{2, 0, 2, 2, 0, 2};
}

void TestMapViews::effectiveChanges()
{
    QFETCH(QList<MapView>, sequence);
    QFETCH(QList<int>, changesPerStep);
    ViewState s;
    MapView before = s.current();
    for (int step = 0; step < sequence.size(); ++step) {
        const MapView region = sequence[step];
        // A copy of the state before the step, so every flag can be compared after apply.
        const ViewState previous = s;
        // Dereferenced without a check; every sequence names only regions, and regionOperation
        // returns nullptr only for T.
        s.apply(*locator::regionOperation(region));
        int changes = 0;
        for (MapView v : locator::allMapViews) {
            if (s.isVisible(v) == previous.isVisible(v))
                continue;
            ++changes;
            // The only flips: the old picture hidden, the new one shown.
            QVERIFY((v == before && !s.isVisible(v)) || (v == region && s.isVisible(v)));
        }
        QCOMPARE(changes, changesPerStep[step]);
        QCOMPARE(visibleCount(s), 1);
        QCOMPARE(s.current(), region);
        // Once any operation has run, the overview never comes back, since no operation shows T.
        QVERIFY(!s.isVisible(T));
        before = region;
    }
}

QTEST_GUILESS_MAIN(TestMapViews)
#include "tst_map_views.moc"
