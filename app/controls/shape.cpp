/*
 * Draws a rectangle, or an ellipse that stCircle squares into a circle, sized to the control in
 * the pen and brush set on it. paintEvent insets the shape by the pen, widens it by half the pen,
 * and fills the resulting path in one colour, with no separate stroke.
 */
#include "shape.h"

#include "colours.h"

#include <QPainter>
#include <QPainterPath>

namespace tracuu {

TShape::TShape(QWidget *parent) : TGraphicControl(parent)
{
}

void TShape::setShape(ShapeType shape)
{
    // Only setShape skips an unchanged value; setPen and setBrush always repaint.
    if (shape == shape_)
        return;
    shape_ = shape;
    update();
}

void TShape::setPen(const TPen &pen)
{
    pen_ = pen;
    update();
}

void TShape::setBrush(const TBrush &brush)
{
    brush_ = brush;
    update();
}

QRect TShape::ellipseRect(QSize box, int penWidth, bool circle)
{
    // Box 100 by 60 with pen 3: inset 1 gives a 98 by 58 rectangle at (1,1). As a circle, side 58
    // shifts x by (98 - 58) / 2 = 20 to 21.
    const int inset = penWidth / 2;
    int w = box.width() - penWidth + 1, h = box.height() - penWidth + 1;
    int x = inset, y = inset;
    if (circle) {
        const int side = std::min(w, h);
        x += (w - side) / 2;
        y += (h - side) / 2;
        w = h = side;
    }
    return {x, y, w, h};
}

void TShape::paintEvent(QPaintEvent *)
{
    const bool hasPen = pen_.style != PenStyle::psClear && pen_.width > 0;
    const bool hasBrush = brush_.style != BrushStyle::bsClear;
    // A zero-width pen counts as no pen, so grow is then 0.
    if (!hasPen && !hasBrush)
        return;
    const QRect r = ellipseRect(size(), pen_.width, shape_ == ShapeType::stCircle);
    // The pen is centred on the edge: its outer half widens the shape by
    // width / 2 on every side. Filling the outer outline once covers the
    // outline and the inside together.
    const double grow = hasPen ? pen_.width / 2.0 : 0.0;
    const QRectF outer = QRectF(r).adjusted(-grow, -grow, grow, grow);
    QPainterPath path;
    if (shape_ == ShapeType::stRectangle)
        path.addRect(outer);
    else
        path.addEllipse(outer);
    if (!hasBrush && hasPen) {
        QPainterPath inner;
        const QRectF in = QRectF(r).adjusted(grow, grow, -grow, -grow);
        shape_ == ShapeType::stRectangle ? inner.addRect(in) : inner.addEllipse(in);
        // With a pen and no brush, removing the inner shape leaves a ring as wide as the pen.
        path = path.subtracted(inner);
    }
    QPainter painter(this);
    // With antialiasing off, edges fall on whole pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The widened outline can reach half a pixel past the control, for example from -0.5 to 100.5
    // across a 100-pixel box; clipping keeps the fill inside.
    painter.setClipRect(rect());
    if (pen_.mode == PenMode::pmNot)
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillPath(path,
                     hasBrush ? resolveColor(brush_.color, palette()) : resolveColor(pen_.color, palette()));
}

} // namespace tracuu
