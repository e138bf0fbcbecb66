#pragma once

#include "graphic.h"
#include "jpeg_decoder.h"
#include "picture_record_format.h"

#include <QByteArray>
#include <QImage>

#include <exception>
#include <future>

namespace tracuu {

// A JPEG picture. Loading copies the stream and reads its header only; the
// first draw decodes it once, into the pixel format the screen wants, so
// every later draw is a single copy. prepareDraw() moves that one decode to
// a worker thread started at once; the first draw waits for it and takes
// its image, or its error, as if it had decoded there itself.
//
// On a screen scaled by a whole number the pixels are repeated, exactly. At
// a fractional scale repeating them would leave roads stair-stepped, so the
// picture is resampled smoothly to the device's resolution once, on the
// first draw at that scale, and the resampled copy is drawn from then on.
class TJPEGImage : public TGraphic {
public:
    static constexpr std::string_view className = picture_record::jpegTag;
    static GraphicClass graphicClass();

    QSize size() const override { return {header_.width, header_.height}; }
    void readData(QByteArrayView data) override;
    void draw(QPainter &painter, const QRect &dest) override;
    void prepareDraw() override;

    const JpegHeader &header() const { return header_; }
    // Whether the picture holds its decoded image: from its first draw on.
    bool isDecoded() const { return decoded_; }
    // Decodes started, on the worker thread or in a draw.
    int decodeCount() const { return decodeCount_; }
    const QImage &image() const { return image_; }

    // Bits per pixel of the screen, measured once at program start; 8 or
    // fewer selects output quantised to 236 colours.
    static void setScreenBitsPerPixel(int bits) { screenBits_ = bits; }
    static int screenBitsPerPixel() { return screenBits_; }

private:
    // A decode's outcome: the image, filled as far as the decoder came, and
    // the decoder's error, if any.
    struct Decoded {
        QImage image;
        std::exception_ptr error;
    };
    static Decoded decodeStream(const QByteArray &stream, QSize size, int screenBits);
    void takeDecoded(Decoded decoded);

    QByteArray stream_;
    JpegHeader header_;
    QImage image_;
    QImage scaled_; // image_ resampled for a fractional device pixel ratio
    bool decoded_ = false;
    int decodeCount_ = 0;
    // The decode started by prepareDraw(); its destructor waits for it.
    std::future<Decoded> ahead_;
    static inline int screenBits_ = 24;
};

} // namespace tracuu
