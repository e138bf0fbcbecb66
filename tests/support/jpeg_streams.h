#pragma once

// JPEG streams and the stored picture records that carry them: walking a
// stream's marker segments up to its first scan, for tests that check how
// the pictures were encoded; building the broken streams and records the
// failure tests feed the program; and libjpeg's own decode, the reference
// the program's pictures are compared with.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>

#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

namespace tracuu::test {

struct JpegSegmentInfo {
    int marker;         // 0xC0 for SOF0, 0xE1 for APP1, ...
    QByteArray payload; // without the length field
};

// The segments before the first scan, that scan's header included; `ok`
// tells whether the stream held together up to its end-of-image marker.
QList<JpegSegmentInfo> jpegSegments(const QByteArray &jpeg, bool *ok);

// The stream with every segment of one marker removed before its scan.
QByteArray withoutSegments(const QByteArray &jpeg, int marker);

// The stream with the frame header's height and width replaced: the
// header then asks for a picture of that size, whatever the scan holds.
QByteArray withFrameSize(const QByteArray &jpeg, int width, int height);

// The JPEG tag as bytes.
QByteArray jpegTag();

// The JPEG stream a stored picture record carries.
QByteArray streamOf(const QByteArray &record);

// A stored picture record: the tag's length byte, the tag, the stream's
// length (or `statedLength`, to make it lie), then the stream.
QByteArray pictureRecord(const QByteArray &tag, const QByteArray &stream, qint64 statedLength = -1);

// The stream decoded by libjpeg itself to RGB, with the given inverse DCT
// and chroma upsampling (libjpeg's defaults unless told). A null image if
// libjpeg reports an error or the picture is not `size` large.
QImage libjpegDecode(const QByteArray &stream, QSize size, J_DCT_METHOD dct = JDCT_ISLOW,
                     bool fancyUpsampling = true);

} // namespace tracuu::test
