/*
 * A clickable link label: paints its caption with a font and background that depend on hover,
 * optionally behind an outline halo, and opens the stored URL through the opener when a left press
 * is released over it. Hover lives in mouseInside_, set by enter and leave events or, while the
 * button is held, by mouse moves; each change repaints and emits OnMouseEnter or OnMouseLeave. A
 * missing opener, or one that returns false, emits OnError.
 */
#include "web_label.h"

#include "colours.h"
#include "fonts.h"

#include "cursor_table.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>

namespace tracuu {

TVrWebLabel::TVrWebLabel(QWidget *parent)
    : TGraphicControl(parent), opener_([](const QUrl &url) { return QDesktopServices::openUrl(url); })
{
    // settings_ still holds its defaults here; setSettings sets the cursor again from the new
    // settings.
    setCursor(CursorTable::global().cursor(settings_.cursor));
}

void TVrWebLabel::setSettings(const WebLabelSettings &settings)
{
    settings_ = settings;
    setAccessibleName(settings_.caption);
    setAccessibleDescription(settings_.url);
    setCursor(CursorTable::global().cursor(settings_.cursor));
    update();
}

QRect TVrWebLabel::textRect() const
{
    // Inset by the outline width on each side when the outline shows; painting is clipped to this
    // rectangle.
    const int w = settings_.outlineVisible ? settings_.outlineWidth : 0;
    return rect().adjusted(w, w, -w, -w);
}

int TVrWebLabel::textFlags() const
{
    // Only the horizontal part of the stored alignment is used; text always starts at the top.
    return int(settings_.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextExpandTabs |
           Qt::TextShowMnemonic | (settings_.wordWrap ? Qt::TextWordWrap : 0);
}

void TVrWebLabel::paintEvent(QPaintEvent *)
{
    // A disabled label always paints in its leave state, even under the pointer.
    const bool hover = mouseInside_ && isEnabled();
    const FontDef &fontDef = hover ? settings_.fontEnter : settings_.fontLeave;
    QPainter p(this);
    if (!settings_.transparent)
        p.fillRect(rect(), resolveColor(hover ? settings_.colorEnter : settings_.colorLeave, palette()));
    const QRect r = textRect();
    p.setClipRect(r);
    p.setFont(toQFont(fontDef));
    const int flags = textFlags();
    const int w = settings_.outlineVisible ? settings_.outlineWidth : 0;
    if (w > 0) {
        // The halo: diagonal offsets only, in this order.
        p.setPen(resolveColor(settings_.outlineColor, palette()));
        // Each of the w×w offsets in each of the four diagonal directions draws the caption once:
        // w = 2 gives 16 halo draws, then the caption on top.
        for (int x = 1; x <= w; ++x)
            for (int y = 1; y <= w; ++y)
                for (const QPoint d : {QPoint(x, y), QPoint(x, -y), QPoint(-x, y), QPoint(-x, -y)})
                    p.drawText(r.translated(d), flags, settings_.caption);
    }
    p.setPen(resolveColor(fontDef.color, palette()));
    p.drawText(r, flags, settings_.caption);
}

void TVrWebLabel::setMouseInside(bool inside)
{
    if (inside == mouseInside_)
        return;
    mouseInside_ = inside;
    // repaint paints at once, so the new look is drawn before either signal is emitted.
    repaint();
    if (inside)
        emit OnMouseEnter(this);
    else
        emit OnMouseLeave(this);
}

void TVrWebLabel::enterEvent(QEnterEvent *event)
{
    TGraphicControl::enterEvent(event);
    setMouseInside(true);
}

void TVrWebLabel::leaveEvent(QEvent *event)
{
    TGraphicControl::leaveEvent(event);
    setMouseInside(false);
}

void TVrWebLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Qt's implicit grab sends the release here wherever it happens.
    pressed_ = true;
    // A press sets hover from where it lands.
    setMouseInside(rect().contains(event->position().toPoint()));
    event->accept();
}

void TVrWebLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click counts as a press.
    mousePressEvent(event);
}

void TVrWebLabel::mouseMoveEvent(QMouseEvent *event)
{
    // While the button is held Qt sends no enter or leave, so the edge is
    // tracked from the moves.
    if (pressed_)
        setMouseInside(rect().contains(event->position().toPoint()));
    event->accept();
}

void TVrWebLabel::mouseReleaseEvent(QMouseEvent *event)
{
    // A release from another button, or with no left press recorded here, is passed on.
    if (event->button() != Qt::LeftButton || !pressed_) {
        event->ignore();
        return;
    }
    pressed_ = false;
    event->accept();
    // The link opens only if the pointer is still over the label on release; dragging off before
    // releasing cancels it.
    if (mouseInside_)
        openLink();
}

void TVrWebLabel::openLink()
{
    // The label is painted at once, before the opener is called.
    repaint();
    // A null opener counts as a failure, as does a false return.
    const bool opened = opener_ && opener_(QUrl(settings_.url));
    if (!opened)
        emit OnError(this);
}

} // namespace tracuu
