/*
 * Reads the program's own images and files, and turns stored picture records into graphics. A
 * record's length-prefixed class tag is looked up in a PictureRegistry, whose matching class's
 * factory makes the graphic, and that graphic then reads the rest of the record. global() hands
 * out one static registry. Its find() searches newest first, so a later class with the same tag
 * shadows an earlier one.
 */
#include "graphic.h"

#include "errors.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>

namespace tracuu {

QImage readOwnImage(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    // With detection off, the reader tries only the format named by the suffix.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

std::optional<QByteArrayView> ownFileData(const QString &path, QByteArray &holder)
{
    const QResource resource(path);
    // A compressed resource's data() would be the compressed bytes, so it goes through QFile,
    // which yields them unpacked.
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QByteArrayView(resource.data(), resource.size());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // The returned view points into holder, so it stays valid only while holder is left unchanged.
    holder = file.readAll();
    return QByteArrayView(holder);
}

PictureRegistry &PictureRegistry::global()
{
    static PictureRegistry registry;
    return registry;
}

void PictureRegistry::registerClass(GraphicClass graphicClass)
{
    classes_.push_back(std::move(graphicClass));
}

const GraphicClass *PictureRegistry::find(QByteArrayView className) const
{
    for (auto it = classes_.rbegin(); it != classes_.rend(); ++it)
        if (it->className.toLatin1() == className)
            return &*it;
    return nullptr;
}

void TPicture::loadFromRecord(QByteArrayView record, const PictureRegistry &registry)
{
    // Cleared first, so that a throw or an unknown tag leaves no earlier graphic behind.
    graphic_.reset();
    if (record.isEmpty())
        throw PictureRecordError("picture record is empty");
    // For example, a first byte of 10 puts the tag in bytes 1 to 10 and the format's data from
    // byte 11; an 8-byte record throws.
    const qsizetype tagLength = static_cast<unsigned char>(record[0]);
    if (1 + tagLength > record.size())
        throw PictureRecordError("picture record's class tag runs past its data");
    const GraphicClass *cls = registry.find(record.sliced(1, tagLength));
    if (!cls)
        return;
    std::unique_ptr<TGraphic> graphic = cls->create();
    graphic->readData(record.sliced(1 + tagLength));
    // Set only after readData returns, so a throwing readData leaves the picture empty.
    graphic_ = std::move(graphic);
}

} // namespace tracuu
