#include "jpeg_image.h"

#include "errors.h"

#include <QtEndian>

#include <cmath>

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
    if (length > quint64(data.size() - field))
        throw PictureRecordError("JPEG stream length " + std::to_string(length) + " runs past the record's " +
                                 std::to_string(data.size() - field) + " bytes");
    stream_ = data.sliced(field, qsizetype(length)).toByteArray();
    header_ = readJpegHeader(stream_);
}

void TJPEGImage::decode()
{
    // Marked first: a stream the decoder rejects is not decoded again, and
    // later draws show the part that was decoded.
    decoded_ = true;
    ++decodeCount_;
    const QImage::Format format = screenBits_ <= 8 ? QImage::Format_Indexed8 : QImage::Format_RGB32;
    image_ = QImage(size(), format);
    if (format == QImage::Format_Indexed8)
        image_.setColorCount(236);
    image_.fill(0);
    decodeJpeg(stream_, image_);
    if (screenBits_ > 8 && screenBits_ <= 16)
        image_.convertTo(QImage::Format_RGB16);
}

void TJPEGImage::draw(QPainter &painter, const QRect &dest)
{
    if (!decoded_)
        decode();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    if (ratio == std::floor(ratio) || image_.isNull()) {
        painter.drawImage(dest.topLeft(), image_);
        return;
    }
    if (scaled_.isNull() || scaled_.devicePixelRatio() != ratio) {
        const QSize device(qRound(image_.width() * ratio), qRound(image_.height() * ratio));
        scaled_ = image_.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        scaled_.setDevicePixelRatio(ratio);
    }
    painter.drawImage(dest.topLeft(), scaled_);
}

} // namespace tracuu
