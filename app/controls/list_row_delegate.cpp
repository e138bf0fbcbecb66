#include "list_row_delegate.h"

#include <QAbstractScrollArea>
#include <QPaintEngine>
#include <QPainter>

#include <cmath>

namespace tracuu {

namespace {

// Enough for every row of a list box in each of a few looks; beyond it the
// kept rows are dropped together.
constexpr qsizetype keptRowsAtMost = 64;

bool whole(qreal v)
{
    return std::abs(v - std::round(v)) < 1e-6;
}

} // namespace

size_t qHash(const ListRowDelegate::Look &look, size_t seed)
{
    return qHashMulti(seed, look.text, look.size.width(), look.size.height(), look.state, look.palette,
                      look.font, look.style, look.background, look.ratio, int(look.format), look.direction,
                      look.alignment, look.features);
}

ListRowDelegate::ListRowDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
}

QSize ListRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
}

void ListRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const auto paintDirectly = [&] { QStyledItemDelegate::paint(painter, option, index); };

    // The device the pixels land in: a copy is exact only into an image of
    // the same format, whose text the paint engine renders the same way.
    const QPaintEngine *engine = painter->paintEngine();
    QPaintDevice *device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image || engine->type() != QPaintEngine::Raster)
        return paintDirectly();
    const QImage::Format format = static_cast<QImage *>(device)->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        return paintDirectly();

    // At whole device pixels, unscaled beyond the device's own ratio, and
    // painted as plainly as the copy will be.
    const QTransform toDevice = painter->deviceTransform();
    const qreal ratio = toDevice.m11();
    const QPointF origin = toDevice.map(QPointF(option.rect.topLeft()));
    if (toDevice.type() > QTransform::TxScale || toDevice.m22() != ratio || ratio <= 0 || !whole(origin.x()) ||
        !whole(origin.y()) || !whole(option.rect.width() * ratio) || !whole(option.rect.height() * ratio) ||
        painter->opacity() != 1.0 || painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return paintDirectly();

    // Over the view's own background, which must be one opaque colour. (Under
    // a style sheet, which paints backgrounds itself, the viewport fills none.)
    const auto *view = qobject_cast<const QAbstractScrollArea *>(option.widget);
    const QWidget *viewport = view ? view->viewport() : nullptr;
    if (!viewport || !viewport->autoFillBackground())
        return paintDirectly();
    const QBrush background = viewport->palette().brush(viewport->backgroundRole());
    if (background.style() != Qt::SolidPattern || !background.isOpaque())
        return paintDirectly();

    QStyleOptionViewItem look = option;
    initStyleOption(&look, index);
    const Look key{look.text,
                   option.rect.size(),
                   int(look.state),
                   look.palette.cacheKey(),
                   look.font.key(),
                   option.widget->style(),
                   background.color().rgba(),
                   ratio,
                   format,
                   int(look.direction),
                   int(look.displayAlignment),
                   int(look.features)};
    auto row = rows_.constFind(key);
    if (row == rows_.cend()) {
        const QSize pixels(qRound(option.rect.width() * ratio), qRound(option.rect.height() * ratio));
        QImage image(pixels, format);
        image.setDevicePixelRatio(ratio);
        image.fill(background.color());
        {
            QPainter p(&image);
            p.setRenderHints(painter->renderHints());
            p.setLayoutDirection(painter->layoutDirection());
            p.setFont(painter->font());
            p.setPen(painter->pen());
            p.setBrush(painter->brush());
            p.setBackground(painter->background());
            p.setBackgroundMode(painter->backgroundMode());
            // The style paints at the row's own coordinates, so that its
            // text falls on the same fractions of a pixel as on screen.
            p.translate(-option.rect.topLeft());
            p.setBrushOrigin(painter->brushOrigin());
            QStyledItemDelegate::paint(&p, option, index);
        }
        if (rows_.size() >= keptRowsAtMost)
            rows_.clear();
        row = rows_.insert(key, image);
    } else {
        ++copied_;
    }
    painter->drawImage(option.rect.topLeft(), *row);
}

} // namespace tracuu
