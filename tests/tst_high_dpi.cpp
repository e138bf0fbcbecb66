// The window on a scaled screen (run with QT_SCALE_FACTOR set): the layout
// in logical pixels as at 96 dpi, the maps smooth at fractional scales and
// pixel-exact at whole ones, the disc inverting exactly the device pixels
// it covers on its place, and the hand cursor drawn at the screen's scale.
#include "Unit1.h"
#include "control_layer.h"
#include "controls/cursor_table.h"
#include "controls/image_control.h"
#include "controls/jpeg_image.h"
#include "controls/unicode_list_box.h"
#include "controls/web_label.h"
#include "list_box.h"
#include "main_window.h"
#include "places.h"

#include <QBitmap>
#include <QScreen>
#include <QTest>

#include <cmath>

using namespace tracuu;
using namespace tracuu::test;
using locator::MapView;

namespace {

// Sum of absolute channel differences over two equal-sized images.
qint64 difference(const QImage &a, const QImage &b)
{
    qint64 sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum;
}

} // namespace

class TestHighDpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutInLogicalPixels();
    void mapsAtTheScreensScale();
    void discOnItsPlace();
    void handCursorAtTheScreensScale_data();
    void handCursorAtTheScreensScale();

private:
    QImage grab() const { return grabbed(*window_); }
    void select(int row) { clickRow(*window_->listv, row); }

    std::unique_ptr<TForm1> window_;
    qreal ratio_ = 1;
};

void TestHighDpi::initTestCase()
{
    initialiseControlLayer();
    ratio_ = QGuiApplication::primaryScreen()->devicePixelRatio();
    QVERIFY2(ratio_ > 1, "run with QT_SCALE_FACTOR above 1");
}

void TestHighDpi::init()
{
    window_ = mainWindow();
    QVERIFY(showExposed(*window_));
}

void TestHighDpi::cleanup()
{
    window_.reset();
}

void TestHighDpi::layoutInLogicalPixels()
{
    QCOMPARE(window_->size(), clientSize());
    QCOMPARE(window_->trangchu->geometry(), locator::toQRect(locator::mapArea));
    QCOMPARE(window_->listv->geometry(), QRect(0, 72, 217, 529));
    const QImage shot = grab();
    QCOMPARE(shot.size(), (QSizeF(clientSize()) * ratio_).toSize());
}

void TestHighDpi::mapsAtTheScreensScale()
{
    // Tam Hiệp Sạn Đạo: the disc is far from the corner compared.
    const int row = rowOf(u"Tam Hiệp Sạn Đạo (105)");
    select(row);
    const QImage shot = grab();
    const QImage &map = decodedPicture(*window_, locator::placeAt(row)->region);
    // The map area's top-left 200 x 150 logical pixels, in device pixels.
    const locator::Rect &mapArea = locator::mapArea;
    const QRect area(qCeil(mapArea.left * ratio_), qCeil(mapArea.top * ratio_), qFloor(200 * ratio_),
                     qFloor(150 * ratio_));
    QImage seen = shot.copy(area);
    seen.setDevicePixelRatio(1);
    const QSize device(qRound(mapArea.width * ratio_), qRound(mapArea.height * ratio_));
    const QRect inMap(area.topLeft() - QPoint(qRound(mapArea.left * ratio_), qRound(mapArea.top * ratio_)),
                      area.size());
    const QImage smooth = map.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).copy(inMap);
    const QImage repeated = map.scaled(device, Qt::IgnoreAspectRatio, Qt::FastTransformation).copy(inMap);
    if (ratio_ == std::floor(ratio_)) {
        QCOMPARE(seen, repeated); // whole scales: every pixel repeated exactly
    } else {
        const qint64 toSmooth = difference(seen, smooth), toRepeated = difference(seen, repeated);
        QVERIFY2(toSmooth * 4 < toRepeated, qPrintable(QStringLiteral("%1 %2").arg(toSmooth).arg(toRepeated)));
    }
}

void TestHighDpi::discOnItsPlace()
{
    // The same map with the disc elsewhere is the reference for the pixels
    // under the disc.
    const int elsewhere = rowOf(u"Xi Vưu Động (105)");
    QCOMPARE(locator::placeAt(elsewhere)->region, locator::placeAt(0)->region); // dailyphu
    QVERIFY(!markerBox(elsewhere).intersects(markerBox(0)));
    select(elsewhere);
    const QImage reference = grab();
    select(0); // Bách Hoa Cốc
    const QImage shot = grab();
    const QRectF box = QRectF(markerBox(0));
    const QPointF centre = box.center() * ratio_;
    const double inner = box.width() / 2 - 1, outer = box.width() / 2 + 1;
    int inverted = 0;
    for (int y = qFloor(box.top() * ratio_); y < qCeil(box.bottom() * ratio_) && y < shot.height(); ++y)
        for (int x = qFloor(box.left() * ratio_); x < qCeil(box.right() * ratio_); ++x) {
            const QRgb under = reference.pixel(x, y), seen = shot.pixel(x, y);
            const QRgb inverse = qRgb(255 - qRed(under), 255 - qGreen(under), 255 - qBlue(under));
            const double r = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y()) / ratio_;
            if (r <= inner)
                QCOMPARE(seen, inverse); // inside: inverted once
            else if (r >= outer)
                QCOMPARE(seen, under); // outside: untouched
            inverted += seen == inverse && seen != under;
        }
    // A disc covers π/4 of its box: more than three quarters.
    QVERIFY(inverted > box.width() * box.height() * 3 / 4 * ratio_ * ratio_);
}

void TestHighDpi::handCursorAtTheScreensScale_data()
{
    QTest::addColumn<CursorDensity>("density");
    QTest::newRow("pixels as they are (X11)") << CursorDensity::DevicePixels;
    QTest::newRow("ratio in the picture (Wayland)") << CursorDensity::PictureRatio;
}

void TestHighDpi::handCursorAtTheScreensScale()
{
    QFETCH(CursorDensity, density);
    const QCursor hand = loadHandPointCursor(ratio_, density);
    const int side = qRound(32 * ratio_);
    QCOMPARE(hand.bitmap().size(), QSize(side, side));
    QCOMPARE(hand.mask().size(), QSize(side, side));
    QCOMPARE(hand.pixmap().size(), QSize(side, side));
    const QPoint tip(int(10 * ratio_), int(5 * ratio_));
    if (density == CursorDensity::PictureRatio) {
        // A platform that scales cursors itself is told how dense the
        // picture is, or it would draw it twice as large; the hot spot is
        // then in the unscaled picture's coordinates.
        QCOMPARE(hand.pixmap().devicePixelRatio(), ratio_);
        QCOMPARE(hand.hotSpot(), QPoint(10, 5));
    } else {
        QCOMPARE(hand.pixmap().devicePixelRatio(), 1.0);
        QCOMPARE(hand.hotSpot(), tip);
    }
    QCOMPARE(hand.mask().toImage().pixelIndex(tip), 1); // on the fingertip
    QCOMPARE(qAlpha(hand.pixmap().toImage().pixel(tip)), 255);

    // The registered hand is the one for the platform the test runs on.
    const QCursor registered = CursorTable::global().cursor(CursorTable::handPoint);
    const QCursor expected = loadHandPointCursor(ratio_, cursorDensityOf(QGuiApplication::platformName()));
    QCOMPARE(registered.hotSpot(), expected.hotSpot());
    QCOMPARE(registered.pixmap().devicePixelRatio(), expected.pixmap().devicePixelRatio());
    QCOMPARE(window_->VrWebLabel1->cursor().bitmap().size(), QSize(side, side));
}

QTEST_MAIN(TestHighDpi)
#include "tst_high_dpi.moc"
