// The picture control's JPEG pictures: reading stored picture records,
// header-only loading, decoding once, and the failure cases.
#include "controls/errors.h"
#include "controls/graphic.h"
#include "controls/image_control.h"
#include "controls/jpeg_image.h"
#include "form_definition.h"
#include "jpeg_streams.h"
#include "places.h"

#include <QImageReader>
#include <QResource>
#include <QTest>
#include <QtEndian>

#include <memory>

// After jpeglib.h (from jpeg_streams.h), which it needs.
#include <jerror.h>

using namespace tracuu;
using namespace tracuu::test;
using locator::MapView;

namespace {

PictureRegistry jpegRegistry()
{
    PictureRegistry r;
    r.registerClass(TJPEGImage::graphicClass());
    return r;
}

// Columns of the tests that decode: how often prepareDraw() is called
// before the first draw (0: the draw decodes by itself).
void addPreparedRows()
{
    QTest::addColumn<int>("prepared");
    QTest::newRow("decoded by the draw") << 0;
    QTest::newRow("decoded ahead") << 1;
    QTest::newRow("asked twice to decode ahead") << 2;
}

// A JPEG picture from `stream`, prepared for drawing `prepared` times.
TJPEGImage *loadJpeg(TPicture &picture, const QByteArray &stream, int prepared)
{
    picture.loadFromRecord(pictureRecord(jpegTag(), stream), jpegRegistry());
    auto *jpeg = dynamic_cast<TJPEGImage *>(picture.graphic());
    for (int i = 0; jpeg && i < prepared; ++i)
        jpeg->prepareDraw();
    return jpeg;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void storedRecords_data();
    void storedRecords();
    void tagLookup_data();
    void tagLookup();
    void mostRecentRegistrationFirst();
    void badRecords_data();
    void badRecords();
    void corruptHeaderFailsAtLoad();
    void sizeCeiling_data();
    void sizeCeiling();
    void decodeErrorAtDraw_data();
    void decodeErrorAtDraw();
    void decodesOnceOnFirstDraw_data();
    void decodesOnceOnFirstDraw();
    void decodesAsLibjpegAtBestQuality_data();
    void decodesAsLibjpegAtBestQuality();
    void eightBitScreenGets236Colours_data();
    void eightBitScreenGets236Colours();
    void undrawnPreparedPictureGoes();
    void pictureFillsItsControl();

private:
    QByteArray stream_;
};

void TestPictures::initTestCase()
{
    stream_ = streamOf(storedPictureRecord(MapView::dailyphu));
    QVERIFY(!stream_.isEmpty());
}

void TestPictures::storedRecords_data()
{
    addMapViewRows();
}

void TestPictures::storedRecords()
{
    QFETCH(MapView, view);
    const ControlDef *control = TFORM1().control(QLatin1String(locator::mapViewName(view).data()));
    QVERIFY(control);
    const QResource res(control->pictureRecord);
    QVERIFY(res.isValid());
    QCOMPARE(res.compressionAlgorithm(), QResource::NoCompression); // carried as is
    const QByteArray rec = storedPictureRecord(view);
    // The format the records share: 15 bytes before the stream.
    QCOMPARE(jpegTag(), QByteArray("TJPEGImage"));
    QCOMPARE(picture_record::jpegHeaderSize, size_t(15));
    QCOMPARE(int(uchar(rec[0])), 10);
    QCOMPARE(rec.mid(1, 10), jpegTag());
    const quint32 length = qFromLittleEndian<quint32>(rec.constData() + 11);
    QCOMPARE(qsizetype(length) + 15, rec.size());
    QCOMPARE(uchar(streamOf(rec)[0]), uchar(0xFF));
    QCOMPARE(uchar(streamOf(rec)[1]), uchar(0xD8));
    QCOMPARE(uchar(rec[rec.size() - 1]), uchar(0xD9));

    TPicture picture;
    picture.loadFromRecord(rec, jpegRegistry());
    auto *jpeg = dynamic_cast<TJPEGImage *>(picture.graphic());
    QVERIFY(jpeg);
    // Known before anything is decoded.
    QCOMPARE(picture.size(), mapSize());
    QVERIFY(!jpeg->isDecoded());
    QVERIFY(!jpeg->header().grayscale);
    QVERIFY(!jpeg->header().multipleScans);
}

void TestPictures::tagLookup_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("exact") << jpegTag() << true;
    QTest::newRow("other case") << QByteArray("TJpegImage") << false;
    QTest::newRow("lower case") << QByteArray("tjpegimage") << false;
    QTest::newRow("prefix") << QByteArray("TJPEG") << false;
    QTest::newRow("longer") << QByteArray("TJPEGImageX") << false;
    QTest::newRow("bitmap") << QByteArray("TBitmap") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestPictures::tagLookup()
{
    QFETCH(QByteArray, tag);
    QFETCH(bool, loaded);
    TPicture picture;
    // An unknown tag is no error: the picture is empty and draws nothing.
    picture.loadFromRecord(pictureRecord(tag, stream_), jpegRegistry());
    QCOMPARE(picture.graphic() != nullptr, loaded);
    QCOMPARE(picture.size().isEmpty(), !loaded);
}

void TestPictures::mostRecentRegistrationFirst()
{
    struct Marker : TGraphic {
        QSize size() const override { return {1, 1}; }
        void readData(QByteArrayView) override {}
        void draw(QPainter &, const QRect &) override {}
    };
    PictureRegistry registry = jpegRegistry();
    registry.registerClass({QString::fromLatin1(jpegTag()), {}, {}, [] { return std::make_unique<Marker>(); }});
    TPicture picture;
    picture.loadFromRecord(pictureRecord(jpegTag(), stream_), registry);
    QVERIFY(dynamic_cast<Marker *>(picture.graphic()));
}

void TestPictures::badRecords_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = pictureRecord(jpegTag(), stream_);
    QTest::newRow("empty record") << QByteArray();
    QTest::newRow("tag runs past the data") << QByteArray("\x0aTJPEG", 6);
    // Fewer than the four bytes of the stream's length after the tag.
    for (int n = 0; n < 4; ++n)
        QTest::addRow("length field of %d bytes", n) << good.left(11 + n);
    QTest::newRow("stream cut short") << good.left(good.size() - 1);
    QTest::newRow("length lies") << pictureRecord(jpegTag(), stream_, qint64(stream_.size()) + 100);
    QTest::newRow("length near 4 GiB") << pictureRecord(jpegTag(), stream_.left(100), 0xFFFFFFF0LL);
}

void TestPictures::badRecords()
{
    QFETCH(QByteArray, data);
    TPicture picture;
    QVERIFY_THROWS_EXCEPTION(PictureRecordError, picture.loadFromRecord(data, jpegRegistry()));
    QVERIFY(!picture.graphic());
}

void TestPictures::corruptHeaderFailsAtLoad()
{
    QByteArray bad = stream_;
    bool ok = false;
    qsizetype pos = 2;
    for (const JpegSegmentInfo &s : jpegSegments(stream_, &ok)) {
        if (s.marker == 0xC0) {
            bad[pos + 4] = char(9); // sample precision the decoder cannot take
            break;
        }
        pos += 4 + s.payload.size();
    }
    TPicture picture;
    try {
        picture.loadFromRecord(pictureRecord(jpegTag(), bad), jpegRegistry());
        QFAIL("no error for a corrupt frame header");
    } catch (const JpegError &e) {
        QVERIFY(QByteArray(e.what()).startsWith("JPEG error #"));
        QCOMPARE(QByteArray(e.what()), "JPEG error #" + QByteArray::number(e.code()));
        QVERIFY(e.code() > 0);
    }
}

void TestPictures::sizeCeiling_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<int>("ceilingMb"); // Qt's allocation limit; -1 keeps the default
    QTest::addColumn<bool>("loads");
    // Found by the JPEG fuzz target: 228 bytes whose arithmetic-coded frame
    // asks for 13,104 x 65,293 pixels, 3.4 GB decoded.
    const QByteArray fuzzed = QByteArray::fromBase64(
        "/9j/4AAQSkZJRgABAQAAAQwBAAD/"
        "2wBDAAMCAgMCAgMDAwMEAwMEBQgFBQQEBQoHBwYIDAoMDAsKCwsNDhIQDY4RKAsLEBYQERMUFRUV"
        "DA8xGBYUGBIUFRT/"
        "2wBDAQMEBAUENgAFCQUFCRQNCw0UFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQUFBQU"
        "FBQUFP/JABEI/w0zMAMBIQACEQEDEQH/zAAKABAQBQEQEQX/2gAMAwEAAhEDEQA/AKE1aB8AM7AN6uhRQiZriKIjqq4gTUrZ");
    QTest::newRow("fuzzer's 13104 x 65293") << fuzzed << -1 << false;
    QTest::newRow("the largest header, 65500 x 65500") << withFrameSize(stream_, 65500, 65500) << -1 << false;
    QTest::newRow("8192 x 8193, just past 256 MB") << withFrameSize(stream_, 8192, 8193) << 256 << false;
    QTest::newRow("8192 x 8192, 256 MB exactly") << withFrameSize(stream_, 8192, 8192) << 256 << true;
    QTest::newRow("a map") << stream_ << -1 << true;
    // A map's pixels, 4 bytes each, are 1.6 MB.
    QTest::newRow("a map under a 1 MB ceiling") << stream_ << 1 << false;
    QTest::newRow("a map under a 2 MB ceiling") << stream_ << 2 << true;
    QTest::newRow("no ceiling") << withFrameSize(stream_, 65500, 65500) << 0 << true;
}

void TestPictures::sizeCeiling()
{
    QFETCH(QByteArray, stream);
    QFETCH(int, ceilingMb);
    QFETCH(bool, loads);
    const int before = QImageReader::allocationLimit();
    const auto restore = qScopeGuard([before] { QImageReader::setAllocationLimit(before); });
    if (ceilingMb >= 0)
        QImageReader::setAllocationLimit(ceilingMb);
    TPicture picture;
    try {
        picture.loadFromRecord(pictureRecord(jpegTag(), stream), jpegRegistry());
    } catch (const JpegError &e) {
        QVERIFY2(!loads, e.what());
        // Refused before anything is allocated for the picture's pixels.
        QCOMPARE(e.code(), int(JERR_IMAGE_TOO_BIG));
        QVERIFY(!picture.graphic());
        // Decoding holds to the same ceiling.
        if (stream == stream_) {
            QImage image(mapSize(), QImage::Format_RGB32);
            QVERIFY_THROWS_EXCEPTION(JpegError, decodeJpeg(stream, image));
        }
        return;
    }
    QVERIFY(loads);
    QVERIFY(picture.graphic());
    QVERIFY(!picture.size().isEmpty());
    // A picture within the ceiling decodes as ever.
    if (stream == stream_) {
        QImage image(picture.size(), QImage::Format_RGB32);
        decodeJpeg(stream, image);
        QCOMPARE(image, libjpegDecode(stream, image.size(), JDCT_FLOAT, true));
    }
}

void TestPictures::decodeErrorAtDraw_data()
{
    addPreparedRows();
}

void TestPictures::decodeErrorAtDraw()
{
    QFETCH(int, prepared);
    // Without quantisation tables the header reads, but decoding fails.
    TPicture picture;
    TJPEGImage *jpeg = loadJpeg(picture, withoutSegments(stream_, 0xDB), prepared);
    QVERIFY(jpeg);
    QCOMPARE(jpeg->size(), mapSize());
    QImage target(mapSize(), QImage::Format_RGB32);
    QPainter p(&target);
    // Decoded ahead or not, the error comes out of the first draw.
    QVERIFY_THROWS_EXCEPTION(JpegError, jpeg->draw(p, target.rect()));
    QVERIFY(jpeg->isDecoded());
    // Later draws show what there is without decoding again.
    jpeg->draw(p, target.rect());
    QCOMPARE(jpeg->decodeCount(), 1);
    QCOMPARE(jpeg->image().size(), mapSize());
}

void TestPictures::decodesOnceOnFirstDraw_data()
{
    addPreparedRows();
}

void TestPictures::decodesOnceOnFirstDraw()
{
    QFETCH(int, prepared);
    TPicture picture;
    TJPEGImage *jpeg = loadJpeg(picture, stream_, prepared);
    QImage target(mapSize(), QImage::Format_RGB32);
    QPainter p(&target);
    QCOMPARE(jpeg->decodeCount(), prepared ? 1 : 0);
    QVERIFY(!jpeg->isDecoded()); // the image is the draw's to take
    jpeg->draw(p, target.rect());
    jpeg->draw(p, target.rect());
    QCOMPARE(jpeg->decodeCount(), 1);
    jpeg->prepareDraw(); // decoded already: nothing more
    QCOMPARE(jpeg->decodeCount(), 1);
    QCOMPARE(jpeg->image().format(), QImage::Format_RGB32); // what the screen takes
    p.end();
    QCOMPARE(target, jpeg->image()); // copied pixel for pixel
}

void TestPictures::decodesAsLibjpegAtBestQuality_data()
{
    addPreparedRows();
}

void TestPictures::decodesAsLibjpegAtBestQuality()
{
    QFETCH(int, prepared);
    TPicture picture;
    TJPEGImage *jpeg = loadJpeg(picture, stream_, prepared);
    QImage target(mapSize(), QImage::Format_RGB32);
    QPainter p(&target);
    jpeg->draw(p, target.rect());
    // Floating-point inverse DCT and smoothed upsampling, exactly.
    const QSize size = jpeg->size();
    QCOMPARE(jpeg->image(), libjpegDecode(stream_, size, JDCT_FLOAT, true));
    // The other settings give other pixels, so the comparison tells them apart.
    const QImage integerDct = libjpegDecode(stream_, size, JDCT_ISLOW, true);
    const QImage plainUpsampling = libjpegDecode(stream_, size, JDCT_FLOAT, false);
    QVERIFY(!integerDct.isNull() && !plainUpsampling.isNull());
    QVERIFY(jpeg->image() != integerDct);
    QVERIFY(jpeg->image() != plainUpsampling);
}

void TestPictures::eightBitScreenGets236Colours_data()
{
    addPreparedRows();
}

void TestPictures::eightBitScreenGets236Colours()
{
    QFETCH(int, prepared);
    const int before = TJPEGImage::screenBitsPerPixel();
    TJPEGImage::setScreenBitsPerPixel(8);
    const auto restore = qScopeGuard([before] { TJPEGImage::setScreenBitsPerPixel(before); });
    TPicture picture;
    TJPEGImage *jpeg = loadJpeg(picture, stream_, prepared);
    QImage target(mapSize(), QImage::Format_RGB32);
    QPainter p(&target);
    jpeg->draw(p, target.rect());
    QCOMPARE(jpeg->image().format(), QImage::Format_Indexed8);
    QVERIFY(jpeg->image().colorCount() <= 236);
    QVERIFY(jpeg->image().colorCount() > 100);
}

void TestPictures::undrawnPreparedPictureGoes()
{
    // A window that fails to build drops its pictures before any paint,
    // with their decodes still running: each waits for its own, whose
    // outcome nobody takes (the sanitizer runs check what this touches).
    for (const QByteArray &stream : {stream_, withoutSegments(stream_, 0xDB)}) {
        auto picture = std::make_unique<TPicture>();
        TJPEGImage *jpeg = loadJpeg(*picture, stream, 1);
        QCOMPARE(jpeg->decodeCount(), 1);
        QVERIFY(!jpeg->isDecoded());
        picture.reset();
    }
}

void TestPictures::pictureFillsItsControl()
{
    QWidget window;
    window.resize(900, 700);
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(1, 2, 3));
    window.setPalette(pal);
    auto *image = new TImage(&window);
    const QRect bounds(QPoint(50, 40), mapSize());
    image->setGeometry(bounds);
    image->loadPicture(pictureRecord(jpegTag(), stream_), jpegRegistry());
    QVERIFY(image->testAttribute(Qt::WA_OpaquePaintEvent));
    const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    auto *jpeg = static_cast<TJPEGImage *>(image->picture().graphic());
    QCOMPARE(shot.copy(bounds), jpeg->image());
    QCOMPARE(shot.pixelColor(bounds.left() - 1, bounds.top()), QColor(1, 2, 3));
    QCOMPARE(shot.pixelColor(bounds.right() + 1, bounds.bottom()), QColor(1, 2, 3));
    // An empty picture leaves the control transparent.
    image->loadPicture(pictureRecord("TBitmap", stream_), jpegRegistry());
    QVERIFY(!image->testAttribute(Qt::WA_OpaquePaintEvent));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
