/*
 * Walks and rewrites the marker segments of JPEG streams, builds stored picture records, and
 * decodes through libjpeg as the reference. Each segment helper reads the two-byte big-endian
 * length after a segment's FF marker pair and steps on by 2 + length. It stops at the
 * start-of-scan marker FF DA, because the entropy-coded data after it is not laid out in segments.
 * libjpegDecode leaves the setjmp-guarded libjpeg work to decodeInto and only converts the result.
 */
#include "jpeg_streams.h"

#include "jpeg_error_manager.h"
#include "picture_record_format.h"

#include <QtEndian>

namespace tracuu::test {

// The stream must open with FF D8. `ok` stays false if a marker byte is not FF, a length is below
// 2 (it counts its own two bytes), a segment runs past the end, or the walk ends without a scan.
// After the scan header, only the last two bytes are checked for FF D9; the scan data is not
// walked.
QList<JpegSegmentInfo> jpegSegments(const QByteArray &jpeg, bool *ok)
{
    QList<JpegSegmentInfo> out;
    *ok = false;
    if (jpeg.size() < 4 || uchar(jpeg[0]) != 0xFF || uchar(jpeg[1]) != 0xD8)
        return out;
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size()) {
        if (uchar(jpeg[pos]) != 0xFF)
            return out;
        const int marker = uchar(jpeg[pos + 1]);
        const int length = (uchar(jpeg[pos + 2]) << 8) | uchar(jpeg[pos + 3]);
        if (length < 2 || pos + 2 + length > jpeg.size())
            return out;
        // The payload starts after the marker and length (pos + 4) and is length - 2 bytes long.
        out.append({marker, jpeg.mid(pos + 4, length - 2)});
        pos += 2 + length;
        if (marker == 0xDA) {
            *ok = uchar(jpeg[jpeg.size() - 2]) == 0xFF && uchar(jpeg[jpeg.size() - 1]) == 0xD9;
            return out;
        }
    }
    return out;
}

// Before the scan, segments are copied by their stated length. From FF DA on, the rest of the
// stream goes in verbatim: scan data, restarts and end marker. With no scan, any tail shorter than
// 4 bytes is dropped.
QByteArray withoutSegments(const QByteArray &jpeg, int marker)
{
    QByteArray out = jpeg.left(2);
    qsizetype pos = 2;
    while (pos + 4 <= jpeg.size()) {
        const int m = uchar(jpeg[pos + 1]);
        const int length = (uchar(jpeg[pos + 2]) << 8) | uchar(jpeg[pos + 3]);
        if (m == 0xDA) {
            out.append(jpeg.mid(pos));
            break;
        }
        if (m != marker)
            out.append(jpeg.mid(pos, 2 + length));
        pos += 2 + length;
    }
    return out;
}

// The frame is the first of C0 to CF other than C4, C8 and CC. Height sits at +5 and width at +7,
// big-endian, and pos + 9 keeps both inside. Sizes are cut to 16 bits, so 70000 becomes 4464. With
// no frame found, the copy comes back unchanged.
QByteArray withFrameSize(const QByteArray &jpeg, int width, int height)
{
    QByteArray out = jpeg;
    qsizetype pos = 2;
    while (pos + 9 <= out.size() && uchar(out[pos]) == 0xFF) {
        const int m = uchar(out[pos + 1]);
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            qToBigEndian<quint16>(quint16(height), out.data() + pos + 5);
            qToBigEndian<quint16>(quint16(width), out.data() + pos + 7);
            break;
        }
        pos += 2 + ((uchar(out[pos + 2]) << 8) | uchar(out[pos + 3]));
    }
    return out;
}

QByteArray jpegTag()
{
    using tracuu::picture_record::jpegTag;
    return QByteArray(jpegTag.data(), qsizetype(jpegTag.size()));
}

// Skips a fixed jpegHeaderSize whatever tag the record holds, and ignores its stated length.
QByteArray streamOf(const QByteArray &record)
{
    return record.mid(qsizetype(tracuu::picture_record::jpegHeaderSize));
}

// A 5-byte tag and a 1000-byte stream give 1 + 5 + 4 + 1000 = 1010 bytes, with the length written
// as E8 03 00 00.
QByteArray pictureRecord(const QByteArray &tag, const QByteArray &stream, qint64 statedLength)
{
    QByteArray r;
    r.append(char(tag.size()));
    r.append(tag);
    char len[4];
    qToLittleEndian<quint32>(quint32(statedLength < 0 ? stream.size() : statedLength), len);
    r.append(len, 4);
    r.append(stream);
    return r;
}

namespace {

// Decodes into `image`, which has the picture's size. libjpeg's errors jump
// out of this frame, so it holds plain data only.
bool decodeInto(const QByteArray &stream, J_DCT_METHOD dct, bool fancyUpsampling, QImage *image)
{
    // cinfo and err sit before setjmp, so that the error path can still destroy cinfo.
    jpeg_decompress_struct cinfo;
    JpegErrorManager err;
    cinfo.err = err.attach();
    // Returns nonzero when a libjpeg error jumps back, from anywhere between create and finish.
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(stream.constData()), stream.size());
    // jpeg_read_header sets default decoding parameters, so the settings below must come after it
    // and before jpeg_start_decompress.
    jpeg_read_header(&cinfo, TRUE);
    cinfo.dct_method = dct;
    cinfo.do_fancy_upsampling = fancyUpsampling;
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    // The output size is known only once decompression has started. A mismatch returns before any
    // row is written into the RGB888 buffer.
    if (int(cinfo.output_width) != image->width() || int(cinfo.output_height) != image->height()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        // JCS_RGB rows are three bytes per pixel in R, G, B order, the same as Format_RGB888, so
        // each scan line takes a row directly.
        JSAMPROW row = image->scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

} // namespace

// RGB32 matches what grabbed and the window's decoder give, so the two can be compared pixel for
// pixel.
QImage libjpegDecode(const QByteArray &stream, QSize size, J_DCT_METHOD dct, bool fancyUpsampling)
{
    QImage image(size, QImage::Format_RGB888);
    if (!decodeInto(stream, dct, fancyUpsampling, &image))
        return {};
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace tracuu::test
