#include "image_control.h"

#include <QPainter>

namespace tracuu {

TImage::TImage(QWidget *parent) : TGraphicControl(parent)
{
    // A picture takes no input, so the mouse is never over it but over what
    // lies beneath. Qt then has nothing to re-enter when the picture under
    // the pointer is hidden: before, each such hide asked the window server
    // where the pointer was and waited for the answer (on X11, a round trip
    // in every switch of maps while the pointer rests on the map).
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TImage::loadPicture(QByteArrayView record, const PictureRegistry &registry)
{
    picture_.loadFromRecord(record, registry);
    updateOpaqueness();
    update();
}

void TImage::preparePicture()
{
    if (TGraphic *graphic = picture_.graphic())
        graphic->prepareDraw();
}

void TImage::paintEvent(QPaintEvent *)
{
    TGraphic *graphic = picture_.graphic();
    if (!graphic || graphic->isEmpty())
        return;
    QPainter painter(this);
    graphic->draw(painter, QRect(QPoint(0, 0), graphic->size()));
}

void TImage::resizeEvent(QResizeEvent *event)
{
    TGraphicControl::resizeEvent(event);
    updateOpaqueness();
}

void TImage::updateOpaqueness()
{
    const TGraphic *graphic = picture_.graphic();
    const bool opaque =
        graphic && !graphic->transparent() && QRect(QPoint(0, 0), graphic->size()).contains(rect());
    setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

} // namespace tracuu
