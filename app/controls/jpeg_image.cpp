/*
 * Reads, decodes and draws a JPEG picture. readData keeps a copy of the stream and its header.
 * decodeStream turns the stream into an image in the screen's pixel format. draw takes that image
 * either from the future that prepareDraw started or from a decode done on the spot, both through
 * takeDecoded. It then paints the image, or a smoothly resampled copy kept for a fractional device
 * pixel ratio.
 */
#include "jpeg_image.h"

#include "errors.h"

#include <QtEndian>

#include <cmath>
#include <system_error>

namespace tracuu {

GraphicClass TJPEGImage::graphicClass()
{
    return {QString::fromLatin1(className.data(), qsizetype(className.size())),
            {QStringLiteral("jpeg"), QStringLiteral("jpg")},
            QStringLiteral("JPEG Image File"),
            [] { return std::make_unique<TJPEGImage>(); }};
}

void TJPEGImage::readData(QByteArrayView data)
{
    constexpr qsizetype field = picture_record::lengthFieldSize;
    if (data.size() < field)
        throw PictureRecordError("JPEG picture record ends before its stream length");
    const quint32 length = qFromLittleEndian<quint32>(data.data());
    // Compared in 64 bits, so a length near 4 GiB cannot wrap. With 100 bytes after the field, a
    // length of 101 throws, while 100 takes them all; bytes past the length are ignored.
    if (length > quint64(data.size() - field))
        throw PictureRecordError("JPEG stream length " + std::to_string(length) + " runs past the record's " +
                                 std::to_string(data.size() - field) + " bytes");
    stream_ = data.sliced(field, qsizetype(length)).toByteArray();
    // Reading the header here makes size() known before any decode, and a header the decoder
    // rejects throws at load.
    header_ = readJpegHeader(stream_);
}

TJPEGImage::Decoded TJPEGImage::decodeStream(const QByteArray &stream, QSize size, int screenBits)
{
    Decoded d;
    // Depth 8 or less decodes to 236 indexed colours. A depth of 16 decodes to RGB32 and is
    // converted to RGB16 below; 24 or 32 stays RGB32.
    const QImage::Format format = screenBits <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32;
    d.image = QImage(size, format);
    if (format == QImage::Format_Indexed8)
        d.image.setColorCount(236);
    // Rows the decoder never reaches after an error hold zero pixels, not uninitialised memory.
    d.image.fill(0);
    try {
        decodeJpeg(stream, d.image);
    } catch (...) {
        // Kept as a value rather than thrown, so the partial image and the error both travel back
        // through the future from the worker thread.
        d.error = std::current_exception();
        return d;
    }
    if (screenBits > 8 && screenBits <= 16)
        d.image.convertTo(QImage::Format_RGB16);
    return d;
}

void TJPEGImage::prepareDraw()
{
    // At most one decode: none once decoded, none while one is pending.
    if (decoded_ || ahead_.valid())
        return;
    try {
        // Its own reference to the stream, and the screen's depth as it is
        // now, which is what the first draw would use.
        ahead_ = std::async(std::launch::async, decodeStream, stream_, size(), screenBits_);
        ++decodeCount_;
    } catch (const std::system_error &) {
        // No thread to be had: the first draw decodes, as without this.
    }
}

void TJPEGImage::takeDecoded(Decoded decoded)
{
    // A stream the decoder rejects is not decoded again, and later draws
    // show the part that was decoded.
    decoded_ = true;
    image_ = std::move(decoded.image);
    if (decoded.error)
        std::rethrow_exception(decoded.error);
}

void TJPEGImage::draw(QPainter &painter, const QRect &dest)
{
    if (!decoded_) {
        if (ahead_.valid()) {
            // get() waits and consumes the future, and takeDecoded marks the picture decoded, so
            // neither path runs again.
            takeDecoded(ahead_.get());
        } else {
            ++decodeCount_;
            takeDecoded(decodeStream(stream_, size(), screenBits_));
        }
    }
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // At a whole ratio such as 2, the painter repeats each pixel as a 2 by 2 block.
    if (ratio == std::floor(ratio) || image_.isNull()) {
        painter.drawImage(dest.topLeft(), image_);
        return;
    }
    // Rebuilt only when the ratio changes, as when the window moves to a screen with another
    // scale.
    if (scaled_.isNull() || scaled_.devicePixelRatio() != ratio) {
        // At ratio 1.5, a 100 by 80 image becomes 150 by 120 device pixels.
        const QSize device(qRound(image_.width() * ratio), qRound(image_.height() * ratio));
        scaled_ = image_.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_.setDevicePixelRatio(ratio);
    }
    painter.drawImage(dest.topLeft(), scaled_);
}

} // namespace tracuu
