// libFuzzer target: a stored picture record as the window definition
// carries it (the tag's length byte, the tag, the stream's length, the
// stream), loaded by the picture the way a picture control loads it.
// Records the program rejects raise its own errors; anything else that
// escapes, and every sanitizer report, is a finding.
#include "controls/errors.h"
#include "controls/graphic.h"
#include "controls/jpeg_image.h"

#include <cstdint>
#include <cstdlib>

using namespace tracuu;

namespace {

const PictureRegistry &registry()
{
    static const PictureRegistry r = [] {
        PictureRegistry registry;
        registry.registerClass(TJPEGImage::graphicClass());
        return registry;
    }();
    return r;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView record(data, qsizetype(size));
    TPicture picture;
    try {
        picture.loadFromRecord(record, registry());
    } catch (const PictureRecordError &) {
        if (picture.graphic())
            std::abort(); // a rejected record leaves the picture empty
        return 0;
    } catch (const JpegError &e) {
        if (e.code() <= 0 || picture.graphic())
            std::abort();
        return 0;
    }
    // A loaded JPEG picture knows its size from the header alone and has
    // decoded nothing.
    if (const auto *jpeg = dynamic_cast<const TJPEGImage *>(picture.graphic())) {
        if (jpeg->size().isEmpty() || jpeg->isDecoded())
            std::abort();
    }
    return 0;
}
