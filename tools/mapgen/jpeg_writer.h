#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

namespace mapgen {

// An application segment written right after the start of the image.
struct JpegSegment {
    int marker; // JPEG_APP0 + n
    QByteArray payload;
};

// How a picture is coded. The defaults are the maps' coding: baseline
// sequential, YCbCr with the luma sampled 2x1 and the chroma 1x1,
// optimised Huffman tables, no JFIF or Adobe segment, no restart interval.
// The fuzz seeds take other codings, so that the fuzzer starts from every
// path of the decoder.
struct JpegCoding {
    bool progressive = false;
    bool grayscale = false;
    bool arithmetic = false; // arithmetic coding instead of Huffman tables
    int lumaH = 2, lumaV = 1;
    int restartRows = 0;
    bool jfif = false;
};

// The picture as a JPEG stream. Throws std::runtime_error with the encoder's
// message on failure.
QByteArray encodeJpeg(const QImage &image, int quality, const QList<JpegSegment> &segments = {},
                      const JpegCoding &coding = {});

// The Exif block every picture starts with: orientation 1, 96 dots per inch
// both ways, and the pixel dimensions; with an embedded thumbnail if given.
QByteArray exifSegment(QSize size, const QByteArray &thumbnailJpeg = {});

// Metadata the overview carries besides its Exif block.
QByteArray xmpSegment(const QString &title);
QByteArray photoshopSegment();

} // namespace mapgen
