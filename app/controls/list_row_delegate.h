#pragma once

// Paints a list's rows as the style does, each exactly as tall as it is told.
// A row's picture is kept once painted and copied while the row looks the
// same: the style lays out and shapes a row's text several times on every
// paint, which costs far more than copying the finished pixels. The copy is
// used only where it gives the very pixels the style would paint: into an
// image of the same format, at whole device pixels, over a plain background.

#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>

namespace tracuu {

class ListRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit ListRowDelegate(QObject *parent);

    void setRowHeight(int height) { height_ = height; }
    int rowHeight() const { return height_; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Rows copied instead of painted, since the list was made.
    int rowsCopied() const { return copied_; }

private:
    struct Look {
        QString text;
        QSize size;
        int state;
        qint64 palette;
        QString font;
        const void *style;
        QRgb background;
        qreal ratio;
        QImage::Format format;
        int direction;
        int alignment;
        int features;
        bool operator==(const Look &) const = default;
    };
    friend size_t qHash(const Look &look, size_t seed);

    int height_ = 0;
    mutable QHash<Look, QImage> rows_;
    mutable int copied_ = 0;
};

} // namespace tracuu
