// Checks the committed map pictures: how they are encoded, their metadata,
// and that every place's pavilion sits where the marker disc will be drawn.
#include "jpeg_streams.h"
#include "map_painter.h"
#include "map_specs.h"
#include "places.h"

#include <QFile>
#include <QImage>
#include <QTest>

#include <libexif/exif-data.h>

using locator::MapView;
using namespace tracuu::test;

namespace {

// Builds the file name from TRACUU_MAPS_DIR and the view's name; an unopenable file gives an empty
// array, which initTestCase reports under the view's name.
QByteArray readPicture(MapView view)
{
    QFile f(QStringLiteral(TRACUU_MAPS_DIR "/%1.jpg").arg(QLatin1String(locator::mapViewName(view).data())));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// A strong red with little green or blue: for example (200, 40, 30) passes, while (150, 40, 30) or
// (200, 90, 30) fail.
bool isDoorRed(QRgb c)
{
    return qRed(c) >= 160 && qGreen(c) <= 80 && qBlue(c) <= 80;
}

// Returns 0 when the tag is absent, so a missing entry fails the comparison with its expected
// nonzero value. LONG entries are read as 32 bits and every other format as 16 bits, in the
// block's own byte order.
unsigned exifNumber(ExifData *ed, ExifIfd ifd, ExifTag tag)
{
    ExifEntry *e = exif_content_get_entry(ed->ifd[ifd], tag);
    if (!e)
        return 0;
    const ExifByteOrder order = exif_data_get_byte_order(ed);
    return e->format == EXIF_FORMAT_LONG ? exif_get_long(e->data, order) : exif_get_short(e->data, order);
}

// Returns {0, 0} when the tag is absent; otherwise it returns the numerator and denominator
// unreduced, so 96/1 and 192/2 compare as different.
QPair<unsigned, unsigned> exifRational(ExifData *ed, ExifIfd ifd, ExifTag tag)
{
    ExifEntry *e = exif_content_get_entry(ed->ifd[ifd], tag);
    if (!e)
        return {0, 0};
    const ExifRational r = exif_get_rational(e->data, exif_data_get_byte_order(ed));
    return {r.numerator, r.denominator};
}

} // namespace

// Reads and decodes each map picture once in initTestCase and then checks the stored bytes, the
// Exif block, the tables shared across pictures, and the drawn pavilions.
class TestMapPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void streamLayout_data();
    void streamLayout();
    void exifBlock_data();
    void exifBlock();
    void tablesAcrossPictures();
    void pavilionsAtMarkerCentres();
    void placeLabels_data();
    void placeLabels();

private:
    // Raw files and their decodes, indexed by mapViewSlot and filled by initTestCase before any
    // test runs.
    QByteArray jpeg_[6];
    QImage decoded_[6];
};

void TestMapPictures::initTestCase()
{
    // Any picture that fails to read or decode stops the whole test case, because the later tests
    // index these arrays without checking.
    for (MapView v : locator::allMapViews) {
        jpeg_[locator::mapViewSlot(v)] = readPicture(v);
        QVERIFY2(!jpeg_[locator::mapViewSlot(v)].isEmpty(), locator::mapViewName(v).data());
        decoded_[locator::mapViewSlot(v)] = libjpegDecode(jpeg_[locator::mapViewSlot(v)], mapSize());
        QVERIFY(!decoded_[locator::mapViewSlot(v)].isNull());
    }
}

void TestMapPictures::streamLayout_data()
{
    addMapViewRows();
}

void TestMapPictures::streamLayout()
{
    QFETCH(MapView, view);
    const QByteArray &jpeg = jpeg_[locator::mapViewSlot(view)];
    // The file must be between 200,000 and 300,000 bytes; on failure the message carries the
    // actual size.
    QVERIFY2(jpeg.size() > 200'000 && jpeg.size() < 300'000, QByteArray::number(jpeg.size()));
    bool ok = false;
    const QList<JpegSegmentInfo> segs = jpegSegments(jpeg, &ok);
    QVERIFY(ok);

    // Exif first; the overview then carries XMP and a Photoshop block.
    QVERIFY(segs.size() > 1);
    QCOMPARE(segs[0].marker, 0xE1);
    QVERIFY(segs[0].payload.startsWith(QByteArray("Exif\0\0", 6)));
    QList<int> appMarkers;
    int dqt = 0, dht = 0, sos = 0, sof0 = 0;
    for (const JpegSegmentInfo &s : segs) {
        QVERIFY2(s.marker != 0xE0 && s.marker != 0xEE, "no JFIF or Adobe segment");
        QVERIFY2(s.marker != 0xDD, "no restart interval");
        // Within 0xC0 to 0xCF only SOF0 and DHT may appear, which rules out progressive, lossless
        // and arithmetic-coded frames.
        QVERIFY2(s.marker == 0xC0 || s.marker < 0xC0 || s.marker > 0xCF || s.marker == 0xC4,
                 "baseline frame only");
        if (s.marker >= 0xE0 && s.marker <= 0xEF)
            appMarkers << s.marker;
        if (s.marker == 0xDB) {
            // Each table: precision nibble 0 (8-bit entries), 64 entries.
            for (qsizetype p = 0; p < s.payload.size(); p += 65) {
                QCOMPARE(uchar(s.payload[p]) >> 4, 0);
                ++dqt;
            }
        }
        if (s.marker == 0xC4) {
            // A Huffman table is one class and id byte, 16 length counts, and then as many symbol
            // bytes as the counts add up to; counts summing to 12 make the table 29 bytes long.
            for (qsizetype p = 0; p < s.payload.size();) {
                int count = 0;
                for (int i = 1; i <= 16; ++i)
                    count += uchar(s.payload[p + i]);
                p += 17 + count;
                ++dht;
            }
        }
        if (s.marker == 0xC0) {
            ++sof0;
            const QByteArray &f = s.payload;
            QCOMPARE(int(uchar(f[0])), 8);
            // Each picture is exactly as large as the map area.
            QCOMPARE((uchar(f[1]) << 8) | uchar(f[2]), locator::mapArea.height);
            QCOMPARE((uchar(f[3]) << 8) | uchar(f[4]), locator::mapArea.width);
            QCOMPARE(int(uchar(f[5])), 3);
            // Luma is sampled 2 across by 1 down, and both chroma components 1 by 1, so the chroma
            // is halved horizontally only.
            const int ids[] = {1, 2, 3}, sampling[] = {0x21, 0x11, 0x11};
            for (int c = 0; c < 3; ++c) {
                QCOMPARE(int(uchar(f[6 + 3 * c])), ids[c]);
                QCOMPARE(int(uchar(f[7 + 3 * c])), sampling[c]);
            }
        }
        if (s.marker == 0xDA) {
            ++sos;
            QCOMPARE(int(uchar(s.payload[0])), 3); // one interleaved scan
        }
    }
    QCOMPARE(sof0, 1);
    QCOMPARE(dqt, 2);
    QCOMPARE(dht, 4);
    QCOMPARE(sos, 1);
    // The overview's XMP and Photoshop blocks must follow the Exif block directly, in that order.
    if (view == MapView::trangchu) {
        QCOMPARE(appMarkers, (QList<int>{0xE1, 0xE1, 0xED}));
        QVERIFY(segs[1].payload.startsWith(QByteArray("http://ns.adobe.com/xap/1.0/\0", 29)));
        QVERIFY(segs[2].payload.startsWith(QByteArray("Photoshop 3.0\0", 14)));
    } else {
        QCOMPARE(appMarkers, QList<int>{0xE1});
    }

    // libjpeg agrees: one scan, YCbCr, and nothing after the end of image.
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    // This uses libjpeg's standard error manager, so a fatal error inside the header read is
    // handled by libjpeg rather than reported to QTest.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(jpeg.constData()), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    QCOMPARE(int(cinfo.image_width), locator::mapArea.width);
    QCOMPARE(int(cinfo.image_height), locator::mapArea.height);
    QCOMPARE(cinfo.jpeg_color_space, JCS_YCbCr);
    QVERIFY(!cinfo.saw_JFIF_marker);
    QVERIFY(!cinfo.saw_Adobe_marker);
    QVERIFY(!jpeg_has_multiple_scans(&cinfo));
    QVERIFY(!cinfo.progressive_mode);
    jpeg_destroy_decompress(&cinfo);
}

void TestMapPictures::exifBlock_data()
{
    streamLayout_data();
}

void TestMapPictures::exifBlock()
{
    QFETCH(MapView, view);
    bool ok = false;
    const QList<JpegSegmentInfo> segs = jpegSegments(jpeg_[locator::mapViewSlot(view)], &ok);
    QVERIFY(ok);
    const QByteArray &app1 = segs[0].payload;
    // Parses segs[0] directly, so this test depends on the Exif block being the first segment, as
    // streamLayout checks.
    ExifData *ed = exif_data_new_from_data(reinterpret_cast<const unsigned char *>(app1.constData()),
                                           unsigned(app1.size()));
    QVERIFY(ed);
    const auto cleanup = qScopeGuard([ed] { exif_data_unref(ed); });
    // Under the Exif tag values, orientation 1 means no rotation and resolution unit 2 means
    // inches, so every picture declares 96 dpi.
    QCOMPARE(exifNumber(ed, EXIF_IFD_0, EXIF_TAG_ORIENTATION), 1u);
    QCOMPARE(exifRational(ed, EXIF_IFD_0, EXIF_TAG_X_RESOLUTION), qMakePair(96u, 1u));
    QCOMPARE(exifRational(ed, EXIF_IFD_0, EXIF_TAG_Y_RESOLUTION), qMakePair(96u, 1u));
    QCOMPARE(exifNumber(ed, EXIF_IFD_0, EXIF_TAG_RESOLUTION_UNIT), 2u);
    QCOMPARE(exifNumber(ed, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION), unsigned(locator::mapArea.width));
    QCOMPARE(exifNumber(ed, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION), unsigned(locator::mapArea.height));
    if (view == MapView::trangchu) {
        // An embedded JPEG thumbnail.
        QVERIFY(ed->size > 1000);
        QCOMPARE(int(ed->data[0]), 0xFF);
        QCOMPARE(int(ed->data[1]), 0xD8);
        QCOMPARE(int(ed->data[ed->size - 2]), 0xFF);
        QCOMPARE(int(ed->data[ed->size - 1]), 0xD9);
    } else {
        QCOMPARE(ed->size, 0u);
    }
}

void TestMapPictures::tablesAcrossPictures()
{
    // All DQT payloads of a picture are joined, and likewise all DHT payloads, so that whole table
    // sets compare at once. The loop indexes slots 0 to 5 directly.
    QByteArray quant[6], huffman[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        for (const JpegSegmentInfo &s : jpegSegments(jpeg_[i], &ok)) {
            if (s.marker == 0xDB)
                quant[i] += s.payload;
            if (s.marker == 0xC4)
                huffman[i] += s.payload;
        }
    }
    // The quantisation tables must match picture 0 exactly, while every pair of Huffman sets must
    // differ; with six pictures that is 15 pairs.
    for (int i = 1; i < 6; ++i) {
        QCOMPARE(quant[i], quant[0]); // one quality setting for all
        for (int j = 0; j < i; ++j)
            QVERIFY2(huffman[i] != huffman[j], "optimised tables differ per picture");
    }
}

// Every place's pavilion has its red door on the marker disc's centre on its
// own region's map, and is not drawn on any other map.
void TestMapPictures::pavilionsAtMarkerCentres()
{
    for (const locator::PlaceEntry &e : locator::placeCatalogue()) {
        const QPoint c = mapgen::pavilionPoint(e);
        // pavilionPoint is in the picture's own coordinates, so the marker centre is shifted by
        // the map area's top-left corner before comparing.
        QCOMPARE(c, locator::toQPoint(locator::markerCentreOf(e)) -
                        QPoint(locator::mapArea.left, locator::mapArea.top));
        for (MapView v : locator::allMapViews) {
            const QImage &img = decoded_[locator::mapViewSlot(v)];
            // The door counts as present only if the centre and its left, right and lower
            // neighbours are all red; a single stray red pixel is not enough.
            const bool door = isDoorRed(img.pixel(c)) && isDoorRed(img.pixel(c + QPoint(1, 0))) &&
                              isDoorRed(img.pixel(c - QPoint(1, 0))) && isDoorRed(img.pixel(c + QPoint(0, 1)));
            const QByteArray where =
                QByteArray(locator::mapViewName(v).data()) + " row " + QByteArray::number(e.index);
            if (v == e.region) {
                QVERIFY2(door, where.constData());
                // Centred: the door is narrower than the gap between the pillars.
                QVERIFY2(!isDoorRed(img.pixel(c + QPoint(4, 0))) && !isDoorRed(img.pixel(c - QPoint(4, 0))),
                         where.constData());
            } else {
                // On other regions' maps the four-pixel test must fail, so a pavilion drawn on the
                // wrong map is caught at the same point.
                QVERIFY2(!door, where.constData());
            }
        }
    }
}

void TestMapPictures::placeLabels_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tag");
    QTest::newRow("0") << 0 << QStringLiteral("Bách Hoa Cốc") << QStringLiteral("[cấp 25]");
    QTest::newRow("56 double space") << 56 << QStringLiteral("Miêu Lĩnh") << QStringLiteral("[cấp 95]");
    QTest::newRow("63 tone kept") << 63 << QStringLiteral("Phong Đô Qủy Thành") << QStringLiteral("[cấp 95]");
    QTest::newRow("14 digit in name") << 14 << QStringLiteral("Cửu Lão Động 2") << QStringLiteral("[cấp 45]");
    // The index comes from rowOf using the full label, and the expected tag takes the three-digit
    // number out of the parentheses.
    QTest::newRow("three digits") << rowOf(u"Xi Vưu Động (105)") << QStringLiteral("Xi Vưu Động")
                                  << QStringLiteral("[cấp 105]");
}

void TestMapPictures::placeLabels()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, tag);
    // Checked first because the next line dereferences the result.
    QVERIFY(locator::placeAt(index));
    const mapgen::PlaceLabel label = mapgen::placeLabel(locator::placeAt(index)->label);
    QCOMPARE(label.name, name);
    QCOMPARE(label.tag, tag);
}

QTEST_GUILESS_MAIN(TestMapPictures)
#include "tst_map_pictures.moc"
