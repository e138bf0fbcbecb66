/*
 * Checks the locator's choice for each list index: the calls it makes on a target, their order,
 * and the state they leave. RecordingTarget logs every call as text and also applies it to its own
 * view state and marker position, so the tests compare both the call list and the end state. For
 * index -1 and for placeCount, locate returns null and the target records only "show"; the map and
 * marker stay where they were.
 */
#include "locator.h"
#include "places.h"

#include <QPoint>
#include <QStringList>
#include <QTest>

using locator::MapView;
using tracuu::test::rowOf;

namespace {

// The corner of the marker's box around a spot on the map, where the
// locator moves the marker.
QPoint boxAround(int x, int y)
{
    // Subtracting markerCentre from both coordinates turns a spot into the box's top-left corner,
    // e.g. (448, 560) becomes (448 - markerCentre, 560 - markerCentre).
    return {x - locator::markerCentre, y - locator::markerCentre};
}

// The calls that move the marker's box around a spot, as the target
// records them.
QStringList moveAround(int x, int y)
{
    const QPoint corner = boxAround(x, y);
    // Left comes before top, which is the order the expected call lists use.
    return {QStringLiteral("left %1").arg(corner.x()), QStringLiteral("top %1").arg(corner.y())};
}

// Records the calls in order and keeps the state they would leave on screen.
class RecordingTarget : public locator::LocatorTarget {
public:
    QStringList calls;
    locator::ViewState views;
    // The marker starts hidden so that a test can see locate showing it.
    bool markerVisible = false;
    // Where the window's definition puts the marker.
    int left = locator::mapArea.left, top = locator::mapArea.top;

    void showMarker() override
    {
        calls << QStringLiteral("show");
        markerVisible = true;
    }
    void showRegion(MapView region) override
    {
        calls << QStringLiteral("region ") + QLatin1String(locator::mapViewName(region).data());
        // Applying the region's operation to views keeps current() and isVisible() in step with
        // the recorded call.
        views.apply(*locator::regionOperation(region));
    }
    void setMarkerLeft(int v) override
    {
        calls << QStringLiteral("left %1").arg(v);
        left = v;
    }
    void setMarkerTop(int v) override
    {
        calls << QStringLiteral("top %1").arg(v);
        top = v;
    }
};

} // namespace

class TestLocator : public QObject {
    Q_OBJECT
private slots:
    void decisions_data();
    void decisions();
    void sequenceOfSelections();
    void noSelectionBeforeAnyPlace();
    void noSelectionAfterAPlace();
};

void TestLocator::decisions_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("calls");
    // A row with a place expects "show", then its region, then the marker's left and top.
    QTest::newRow("0 Bách Hoa Cốc") << 0 << QStringList{"show", "region dailyphu"} + moveAround(448, 560);
    QTest::newRow("Xi Vưu Động") << rowOf(u"Xi Vưu Động (105)")
                                 << QStringList{"show", "region dailyphu"} + moveAround(914, 504);
    QTest::newRow("10 Cổ Lãng Dữ") << 10 << QStringList{"show", "region dongtong"} + moveAround(672, 568);
    QTest::newRow("Tam Hiệp Sạn Đạo") << rowOf(u"Tam Hiệp Sạn Đạo (105)")
                                      << QStringList{"show", "region taytong"} + moveAround(736, 304);
    QTest::newRow("-1 nothing selected") << -1 << QStringList{"show"};
    // placeCount is one past the last index, so it selects nothing.
    QTest::newRow("one past the last: out of range") << locator::placeCount << QStringList{"show"};
}

void TestLocator::decisions()
{
    QFETCH(int, index);
    QFETCH(QStringList, calls);
    RecordingTarget target;
    const locator::PlaceEntry *place = locator::locate(index, target);
    QCOMPARE(target.calls, calls);
    // locate(-1) returns null (see noSelectionBeforeAnyPlace), so placeAt(-1) must also be null
    // for this row to pass.
    QCOMPARE(place, locator::placeAt(index));
}

void TestLocator::sequenceOfSelections()
{
    RecordingTarget t;
    locator::locate(0, t);
    QCOMPARE(t.views.current(), MapView::dailyphu);
    QCOMPARE(QPoint(t.left, t.top), boxAround(448, 560));
    locator::locate(rowOf(u"Xi Vưu Động (105)"), t); // the same map
    QCOMPARE(t.views.current(), MapView::dailyphu);
    QCOMPARE(QPoint(t.left, t.top), boxAround(914, 504));
    locator::locate(10, t);
    QCOMPARE(t.views.current(), MapView::dongtong);
    // Showing a region also hides the map that was shown before.
    QVERIFY(!t.views.isVisible(MapView::dailyphu));
    QCOMPARE(QPoint(t.left, t.top), boxAround(672, 568));
    // The same index again, however often, leaves the same state.
    for (int i = 0; i < 3; ++i) {
        // A repeated index must be idempotent: the view and marker box do not drift.
        locator::locate(10, t);
        QCOMPARE(t.views.current(), MapView::dongtong);
        QCOMPARE(QPoint(t.left, t.top), boxAround(672, 568));
    }
    QVERIFY(t.markerVisible);
}

void TestLocator::noSelectionBeforeAnyPlace()
{
    RecordingTarget t;
    QCOMPARE(locator::locate(-1, t), nullptr);
    QVERIFY(t.markerVisible);
    // With no region shown, trangchu stays current, and the marker stays at the map area's corner.
    QCOMPARE(t.views.current(), MapView::trangchu); // the overview still covers it
    QCOMPARE(QPoint(t.left, t.top), QPoint(locator::mapArea.left, locator::mapArea.top));
    locator::locate(0, t);
    QCOMPARE(t.views.current(), MapView::dailyphu);
    QCOMPARE(QPoint(t.left, t.top), boxAround(448, 560));
}

void TestLocator::noSelectionAfterAPlace()
{
    RecordingTarget t;
    locator::locate(rowOf(u"Tam Hiệp Sạn Đạo (105)"), t);
    locator::locate(-1, t);
    QVERIFY(t.markerVisible);
    // A -1 after a place keeps that place's map and marker box.
    QCOMPARE(t.views.current(), MapView::taytong);
    QCOMPARE(QPoint(t.left, t.top), boxAround(736, 304));
}

QTEST_GUILESS_MAIN(TestLocator)
#include "tst_locator.moc"
