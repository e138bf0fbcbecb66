// libFuzzer target: a JPEG stream read and decoded the way the picture
// control does it. Loading reads the header only; the first draw makes an
// image of the header's size, in the screen's format, cleared, and decodes
// the whole stream into it. Both output formats are decoded: 32-bit colour,
// and 236 colours for screens of 8 bits or fewer.
//
// Streams the decoder rejects raise JpegError, which the control passes on;
// anything else that escapes, and every sanitizer report, is a finding.
#include "controls/errors.h"
#include "controls/jpeg_decoder.h"

#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <cstdlib>

using namespace tracuu;

namespace {

void decodeAs(const QByteArray &stream, const JpegHeader &header, QImage::Format format)
{
    QImage image(header.width, header.height, format);
    if (image.isNull())
        return; // the control draws nothing it could not allocate
    if (format == QImage::Format_Indexed8)
        image.setColorCount(236);
    image.fill(0);
    try {
        decodeJpeg(stream, image);
    } catch (const JpegError &e) {
        if (e.code() <= 0)
            std::abort();
    }
    if (image.size() != QSize(header.width, header.height) || image.format() != format)
        std::abort();
    if (format == QImage::Format_Indexed8 && image.colorCount() > 256)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The program's ceiling on a picture's decoded size, lowered from Qt's
    // default to 1 MB (512 x 512 pixels) so that every input decodes in
    // milliseconds; a header that asks for more is refused by the same check
    // as one above the default.
    QImageReader::setAllocationLimit(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The picture's own copy of the stream, as loading makes it.
    const QByteArray stream(reinterpret_cast<const char *>(data), qsizetype(size));
    JpegHeader header;
    try {
        header = readJpegHeader(stream);
    } catch (const JpegError &e) {
        if (e.code() <= 0)
            std::abort();
        return 0;
    }
    if (header.width <= 0 || header.height <= 0)
        std::abort();
    decodeAs(stream, header, QImage::Format_RGB32);
    decodeAs(stream, header, QImage::Format_Indexed8);
    return 0;
}
