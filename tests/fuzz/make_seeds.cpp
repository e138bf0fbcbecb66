// Writes the fuzz targets' seed corpora: small pictures made the way the
// map pictures are (baseline, YCbCr sampled 2x1, 1x1, 1x1, optimised
// Huffman tables, an Exif block first), a few other codings the decoder
// takes, and truncated and damaged copies; and picture records around some
// of them. Small inputs keep every run of the JPEG target to a fraction of
// a millisecond.
//   make_seeds MAPS_DIR OUT_DIR      writes OUT_DIR/jpeg and OUT_DIR/record
#include "controls/jpeg_decoder.h"
#include "jpeg_writer.h"
#include "picture_record_format.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h> // the segments' markers

namespace {

QDir jpegDir, recordDir;

void write(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "make_seeds: cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

QImage mapCrop(const QString &file, QRect area)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "make_seeds: cannot read %s\n", qPrintable(file));
        std::exit(1);
    }
    const QByteArray stream = f.readAll();
    const tracuu::JpegHeader h = tracuu::readJpegHeader(stream);
    QImage image(h.width, h.height, QImage::Format_RGB32);
    tracuu::decodeJpeg(stream, image);
    return image.copy(area);
}

// Another coding than the maps', of the same picture; the encoder's JFIF
// segment left in, as most JPEG files have one.
QByteArray encodeAs(const QImage &image, mapgen::JpegCoding coding)
{
    coding.jfif = true;
    return mapgen::encodeJpeg(image, 90, {}, coding);
}

// Where the first segment with this marker starts (its FF byte), or -1.
qsizetype segmentAt(const QByteArray &jpeg, int marker)
{
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size() && uchar(jpeg[pos]) == 0xFF) {
        const int m = uchar(jpeg[pos + 1]);
        if (m == marker)
            return pos;
        if (m == 0xDA)
            return -1;
        pos += 2 + ((uchar(jpeg[pos + 2]) << 8) | uchar(jpeg[pos + 3]));
    }
    return -1;
}

QByteArray record(const QByteArray &tag, const QByteArray &stream, qint64 statedLength = -1)
{
    QByteArray r;
    r.append(char(tag.size())).append(tag);
    char len[4];
    qToLittleEndian<quint32>(quint32(statedLength < 0 ? stream.size() : statedLength), len);
    return r.append(len, 4).append(stream);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds MAPS_DIR OUT_DIR\n");
        return 2;
    }
    const QDir maps(QString::fromLocal8Bit(argv[1]));
    QDir out(QString::fromLocal8Bit(argv[2]));
    out.mkpath(QStringLiteral("jpeg"));
    out.mkpath(QStringLiteral("record"));
    jpegDir = QDir(out.filePath(QStringLiteral("jpeg")));
    recordDir = QDir(out.filePath(QStringLiteral("record")));
    constexpr int quality = 96; // the maps' quality, so also their tables

    // A corner of each map, 64 x 64, and one whose size is no multiple of
    // the 16 x 8 blocks, as 797 x 531 is not.
    QByteArray first;
    int n = 0;
    for (const char *view : {"trangchu", "dailyphu", "mongco", "taytong", "dongtong", "kimquoc"}) {
        const QImage crop = mapCrop(maps.filePath(QStringLiteral("%1.jpg").arg(QLatin1String(view))),
                                    QRect(300 + 40 * n, 200 + 30 * n, 64, 64));
        const QByteArray jpeg =
            mapgen::encodeJpeg(crop, quality, {{JPEG_APP0 + 1, mapgen::exifSegment(crop.size())}});
        write(jpegDir, QStringLiteral("map_%1.jpg").arg(QLatin1String(view)), jpeg);
        if (first.isEmpty())
            first = jpeg;
        ++n;
    }
    const QImage odd = mapCrop(maps.filePath(QStringLiteral("taytong.jpg")), QRect(100, 100, 61, 35));
    write(jpegDir, QStringLiteral("map_odd_size.jpg"),
          mapgen::encodeJpeg(odd, quality, {{JPEG_APP0 + 1, mapgen::exifSegment(odd.size())}}));

    // The overview's segments: Exif with a thumbnail, XMP, Photoshop.
    const QImage small = mapCrop(maps.filePath(QStringLiteral("trangchu.jpg")), QRect(0, 0, 64, 64));
    const QByteArray thumb = mapgen::encodeJpeg(small.scaled(16, 16), 75);
    const QByteArray overview =
        mapgen::encodeJpeg(small, quality,
                           {{JPEG_APP0 + 1, mapgen::exifSegment(small.size(), thumb)},
                            {JPEG_APP0 + 1, mapgen::xmpSegment(QStringLiteral("Bản đồ"))},
                            {JPEG_APP0 + 13, mapgen::photoshopSegment()}});
    write(jpegDir, QStringLiteral("map_overview_segments.jpg"), overview);

    const QImage src = mapCrop(maps.filePath(QStringLiteral("kimquoc.jpg")), QRect(500, 300, 48, 40));
    write(jpegDir, QStringLiteral("progressive.jpg"), encodeAs(src, {.progressive = true}));
    write(jpegDir, QStringLiteral("grayscale.jpg"), encodeAs(src, {.grayscale = true}));
    write(jpegDir, QStringLiteral("arithmetic.jpg"), encodeAs(src, {.arithmetic = true}));
    write(jpegDir, QStringLiteral("sampled_2x2_restarts.jpg"), encodeAs(src, {.lumaV = 2, .restartRows = 1}));
    write(jpegDir, QStringLiteral("progressive_arithmetic.jpg"),
          encodeAs(src, {.progressive = true, .arithmetic = true}));

    // Truncated: before the frame, before the scan, within it, without the end.
    const qsizetype sof = segmentAt(first, 0xC0), sos = segmentAt(first, 0xDA);
    write(jpegDir, QStringLiteral("cut_before_frame.jpg"), first.left(sof));
    write(jpegDir, QStringLiteral("cut_before_scan.jpg"), first.left(sos));
    write(jpegDir, QStringLiteral("cut_in_scan.jpg"), first.left(sos + (first.size() - sos) / 2));
    write(jpegDir, QStringLiteral("cut_before_end.jpg"), first.left(first.size() - 2));

    // Damaged: scan bytes flipped, a Huffman table's code counts, the frame's
    // sampling and component count, a quantisation table of zeros.
    QByteArray d = first;
    for (qsizetype i = sos + 20; i < d.size() - 2; i += 97)
        d[i] = char(d[i] ^ 0x5A);
    write(jpegDir, QStringLiteral("damaged_scan.jpg"), d);
    d = first;
    const qsizetype dht = segmentAt(first, 0xC4);
    for (int i = 0; i < 16; ++i)
        d[dht + 5 + i] = char(0xFF);
    write(jpegDir, QStringLiteral("damaged_huffman.jpg"), d);
    d = first;
    d[sof + 11] = char(0x44); // luma sampled 4x4
    write(jpegDir, QStringLiteral("damaged_sampling.jpg"), d);
    d = first;
    d[sof + 9] = char(4); // four components announced, three given
    write(jpegDir, QStringLiteral("damaged_components.jpg"), d);
    d = first;
    const qsizetype dqt = segmentAt(first, 0xDB);
    for (int i = 0; i < 64; ++i)
        d[dqt + 5 + i] = 0;
    write(jpegDir, QStringLiteral("damaged_quantisation.jpg"), d);

    // Records: as the window definition carries them, and wrong ones.
    const QByteArray tag(tracuu::picture_record::jpegTag.data(),
                         qsizetype(tracuu::picture_record::jpegTag.size()));
    write(recordDir, QStringLiteral("map.rec"), record(tag, first));
    write(recordDir, QStringLiteral("overview_segments.rec"), record(tag, overview));
    write(recordDir, QStringLiteral("progressive.rec"), record(tag, encodeAs(src, {.progressive = true})));
    write(recordDir, QStringLiteral("cut_in_scan.rec"), record(tag, first.left(sos + 40)));
    write(recordDir, QStringLiteral("unknown_tag.rec"), record("TBitmap", first));
    write(recordDir, QStringLiteral("length_lies.rec"), record(tag, first, first.size() + 100));
    write(recordDir, QStringLiteral("length_cut.rec"), record(tag, first).left(13));
    return 0;
}
