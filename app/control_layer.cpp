#include "control_layer.h"

#include "controls/cursor_table.h"
#include "controls/jpeg_image.h"
#include "controls/web_label.h"

#include <QGuiApplication>
#include <QScreen>

namespace tracuu {

void initialiseControlLayer()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    PictureRegistry::global().registerClass(TJPEGImage::graphicClass());
    CursorTable::global().registerCursor(CursorTable::handPoint, loadHandPointCursor());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        TJPEGImage::setScreenBitsPerPixel(screen->depth());
    installWebLabelAccessibility();
}

} // namespace tracuu
