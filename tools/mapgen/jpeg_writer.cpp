/*
 * Encodes an image to JPEG in memory with libjpeg and builds payloads for extra marker segments:
 * Exif through libexif, an XMP packet and a Photoshop resource block. encodeJpeg copies the image
 * into tightly packed RGB rows, then compress runs libjpeg under a setjmp error handler, applies
 * the JpegCoding choices and writes the given segments after start_compress and before the first
 * scanline. A libjpeg failure comes back as false with a message, which encodeJpeg turns into a
 * std::runtime_error after freeing the output buffer. The Exif builder adds entries through
 * addEntry, setNumber and setResolution.
 */
#include "jpeg_writer.h"

#include <libexif/exif-data.h>
#include <libexif/exif-utils.h>

#include "jpeg_error_manager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace mapgen {

namespace {

// Everything the setjmp frame touches is plain C data, so the longjmp skips
// no destructor. Returns false with the message filled in on failure.
bool compress(const unsigned char *rgb, int width, int height, int quality, const JpegCoding &coding,
              const std::vector<std::pair<int, const QByteArray *>> &segments, unsigned char **out,
              unsigned long *outSize, char *message)
{
    jpeg_compress_struct cinfo;
    tracuu::JpegErrorManager err;
    cinfo.err = err.attach();
    // Any libjpeg error jumps back here with the message copied into the error manager; cinfo is
    // destroyed and the caller gets false.
    if (setjmp(err.jump)) {
        std::strcpy(message, err.message);
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    // libjpeg allocates and grows *out itself; the caller frees it whether or not compression
    // succeeds.
    jpeg_mem_dest(&cinfo, out, outSize);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so the input description must be set before it.
    jpeg_set_defaults(&cinfo);
    // TRUE limits the quantisation tables to baseline values (at most 255).
    jpeg_set_quality(&cinfo, quality, TRUE);
    // After switching to grayscale there is one component, so the loop below sets no chroma
    // factors.
    if (coding.grayscale)
        jpeg_set_colorspace(&cinfo, JCS_GRAYSCALE);
    // Luma sampling comes from coding and every other component stays at 1×1; for example lumaH =
    // 2 and lumaV = 2 gives chroma at half resolution in both directions.
    cinfo.comp_info[0].h_samp_factor = coding.lumaH;
    cinfo.comp_info[0].v_samp_factor = coding.lumaV;
    for (int c = 1; c < cinfo.num_components; ++c) {
        cinfo.comp_info[c].h_samp_factor = 1;
        cinfo.comp_info[c].v_samp_factor = 1;
    }
    cinfo.write_JFIF_header = coding.jfif;
    cinfo.write_Adobe_marker = FALSE;
    cinfo.arith_code = coding.arithmetic;
    // Huffman table optimisation only applies to Huffman coding, so it is turned on only when
    // arithmetic coding is off.
    cinfo.optimize_coding = !coding.arithmetic;
    cinfo.restart_interval = 0;
    // A non-zero restart_in_rows makes libjpeg derive the restart interval from rows.
    cinfo.restart_in_rows = coding.restartRows;
    cinfo.dct_method = JDCT_ISLOW;
    // The progression script depends on the component count, so it must come after the colour
    // space is settled.
    if (coding.progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    // Markers may only be written between jpeg_start_compress and the first scanline.
    for (const auto &[marker, payload] : segments)
        jpeg_write_marker(&cinfo, marker, reinterpret_cast<const JOCTET *>(payload->constData()),
                          unsigned(payload->size()));
    while (cinfo.next_scanline < cinfo.image_height) {
        // Rows are packed, so row n starts n × width × 3 bytes in: row 2 of a 100-pixel-wide image
        // starts at byte 600; libjpeg takes a non-const row but only reads it.
        JSAMPROW row = const_cast<JSAMPROW>(rgb + std::size_t(cinfo.next_scanline) * width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

ExifEntry *addEntry(ExifData *ed, ExifIfd ifd, ExifTag tag)
{
    ExifEntry *e = exif_entry_new();
    exif_content_add_entry(ed->ifd[ifd], e);
    exif_entry_initialize(e, tag);
    exif_entry_unref(e); // the content holds it now
    return e;
}

void setNumber(ExifEntry *e, ExifByteOrder order, unsigned value)
{
    // Writes the value as LONG or SHORT to match the format exif_entry_initialize gave the tag.
    if (e->format == EXIF_FORMAT_LONG)
        exif_set_long(e->data, order, value);
    else
        exif_set_short(e->data, order, ExifShort(value));
}

void setResolution(ExifData *ed, ExifIfd ifd, ExifByteOrder order)
{
    for (ExifTag tag : {EXIF_TAG_X_RESOLUTION, EXIF_TAG_Y_RESOLUTION})
        exif_set_rational(addEntry(ed, ifd, tag)->data, order, ExifRational{96, 1});
    // 96/1 for both axes with the unit set to 2 means 96 pixels per inch.
    setNumber(addEntry(ed, ifd, EXIF_TAG_RESOLUTION_UNIT), order, 2); // inch
}

} // namespace

QByteArray encodeJpeg(const QImage &image, int quality, const QList<JpegSegment> &segments,
                      const JpegCoding &coding)
{
    // RGB888 scanlines may carry padding, so rows are copied one by one into a tight buffer: a
    // width of 5 has 15 pixel bytes but a 16-byte scanline.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> pixels(std::size_t(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(pixels.data() + std::size_t(y) * rgb.width() * 3, rgb.constScanLine(y),
                    std::size_t(rgb.width()) * 3);
    // Pointers into `segments`, which outlives the call to compress.
    std::vector<std::pair<int, const QByteArray *>> raw;
    for (const JpegSegment &s : segments)
        raw.emplace_back(s.marker, &s.payload);
    unsigned char *out = nullptr;
    unsigned long size = 0;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok =
        compress(pixels.data(), rgb.width(), rgb.height(), quality, coding, raw, &out, &size, message);
    // The buffer is copied out and freed before any throw, so a failure does not leak it.
    QByteArray result = ok ? QByteArray(reinterpret_cast<const char *>(out), qsizetype(size)) : QByteArray();
    std::free(out);
    if (!ok)
        throw std::runtime_error(std::string("JPEG encoding failed: ") + message);
    return result;
}

QByteArray exifSegment(QSize size, const QByteArray &thumbnailJpeg)
{
    ExifData *ed = exif_data_new();
    // Only what we add goes in: no automatic date or maker fields.
    exif_data_unset_option(ed, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    exif_data_set_data_type(ed, EXIF_DATA_TYPE_COMPRESSED);
    const ExifByteOrder order = EXIF_BYTE_ORDER_INTEL;
    exif_data_set_byte_order(ed, order);

    setNumber(addEntry(ed, EXIF_IFD_0, EXIF_TAG_ORIENTATION), order, 1);
    setResolution(ed, EXIF_IFD_0, order);
    setNumber(addEntry(ed, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_X_DIMENSION), order, unsigned(size.width()));
    setNumber(addEntry(ed, EXIF_IFD_EXIF, EXIF_TAG_PIXEL_Y_DIMENSION), order, unsigned(size.height()));
    // With no thumbnail, IFD 1 stays empty.
    if (!thumbnailJpeg.isEmpty()) {
        setNumber(addEntry(ed, EXIF_IFD_1, EXIF_TAG_COMPRESSION), order, 6); // JPEG
        setResolution(ed, EXIF_IFD_1, order);
        // The thumbnail bytes are copied into a buffer set as ed's thumbnail data.
        ed->data = static_cast<unsigned char *>(std::malloc(std::size_t(thumbnailJpeg.size())));
        std::memcpy(ed->data, thumbnailJpeg.constData(), std::size_t(thumbnailJpeg.size()));
        ed->size = unsigned(thumbnailJpeg.size());
    }
    unsigned char *buf = nullptr;
    unsigned int len = 0;
    exif_data_save_data(ed, &buf, &len);
    QByteArray block(reinterpret_cast<const char *>(buf), qsizetype(len));
    std::free(buf);
    exif_data_unref(ed);
    // A segment's 16-bit length field counts its own two bytes, so the payload can be at most
    // 65535 − 2 = 65533 bytes.
    if (block.isEmpty() || block.size() > 65533)
        throw std::runtime_error("Exif block could not be written");
    return block;
}

QByteArray xmpSegment(const QString &title)
{
    // The namespace string and the NUL after it form the header that precedes an XMP packet in its
    // segment.
    QByteArray packet("http://ns.adobe.com/xap/1.0/");
    packet.append('\0');
    packet.append("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                  "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                  " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                  "  <rdf:Description rdf:about=\"\"\n"
                  "    xmlns:dc=\"http://purl.org/dc/elements/1.1/\"\n"
                  "    xmlns:tiff=\"http://ns.adobe.com/tiff/1.0/\">\n"
                  "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">");
    // Escaped so a title containing <, > or & cannot break the XML.
    packet.append(title.toHtmlEscaped().toUtf8());
    packet.append("</rdf:li></rdf:Alt></dc:title>\n"
                  "   <tiff:Orientation>1</tiff:Orientation>\n"
                  "   <tiff:XResolution>96/1</tiff:XResolution>\n"
                  "   <tiff:YResolution>96/1</tiff:YResolution>\n"
                  "   <tiff:ResolutionUnit>2</tiff:ResolutionUnit>\n"
                  "  </rdf:Description>\n"
                  " </rdf:RDF>\n"
                  "</x:xmpmeta>\n");
    // The customary padding lets an editor rewrite the packet in place.
    for (int i = 0; i < 40; ++i)
        packet.append(QByteArray(99, ' ')).append('\n');
    // The padding adds 40 lines of 99 spaces plus a newline each, 4000 bytes, before the trailer.
    packet.append("<?xpacket end=\"w\"?>");
    return packet;
}

QByteArray photoshopSegment()
{
    // One image resource block: IPTC (0x0404) holding only the record
    // version dataset.
    QByteArray seg("Photoshop 3.0");
    seg.append('\0');
    seg.append("8BIM");
    seg.append('\x04').append('\x04');
    seg.append('\0').append('\0'); // empty name, padded
    const QByteArray iptc("\x1c\x02\x00\x00\x02\x00\x04", 7);
    // The resource length as four big-endian bytes; here 7.
    seg.append('\0').append('\0').append('\0').append(char(iptc.size()));
    seg.append(iptc);
    // The 7 data bytes are odd, so one padding byte follows.
    seg.append('\0'); // resource data padded to even length
    return seg;
}

} // namespace mapgen
