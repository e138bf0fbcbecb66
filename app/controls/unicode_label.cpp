/*
 * Paints a single-line caption in the palette's WindowText colour and, with auto-size on, resizes
 * to the caption's measured size after each caption or font change.
 */
#include "unicode_label.h"

#include "fonts.h"

#include <QPainter>

namespace tracuu {

namespace {
// Shared by measuring and painting, so the auto-sized box fits the drawn text; a lone ampersand is
// not drawn but underlines the next character.
constexpr int textFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextShowMnemonic;
}

TTntLabel::TTntLabel(QWidget *parent) : TGraphicControl(parent)
{
}

void TTntLabel::setCaption(const QString &caption)
{
    // An unchanged caption skips the resize and the repaint.
    if (caption == caption_)
        return;
    caption_ = caption;
    adjustSize();
    update();
}

void TTntLabel::setLabelFont(const FontDef &font)
{
    applyFont(*this, font, QPalette::WindowText);
    adjustSize();
    update();
}

void TTntLabel::setAutoSize(bool autoSize)
{
    autoSize_ = autoSize;
    adjustSize();
}

void TTntLabel::setTransparent(bool transparent)
{
    transparent_ = transparent;
    setAutoFillBackground(!transparent);
    update();
}

QSize TTntLabel::captionSize() const
{
    const QFontMetrics fm(font());
    // An empty caption still gets one line's height, with zero width.
    return fm.boundingRect(QRect(0, 0, 0, 0), textFlags, caption_).size().expandedTo(QSize(0, fm.height()));
}

void TTntLabel::adjustSize()
{
    if (autoSize_)
        resize(captionSize());
}

void TTntLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), textFlags, caption_);
}

} // namespace tracuu
