/*
 * Runs the control layer's process-wide set-up once, guarded by a static flag.
 */
#include "control_layer.h"

#include "controls/cursor_table.h"
#include "controls/jpeg_image.h"
#include "accessibility.h"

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
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen the cursor is built at scale 1, and no screen depth is passed on for
    // decoding.
    CursorTable::global().registerCursor(CursorTable::handPoint,
                                         loadHandPointCursor(screen ? screen->devicePixelRatio() : 1.0,
                                                             cursorDensityOf(QGuiApplication::platformName())));
    if (screen)
        TJPEGImage::setScreenBitsPerPixel(screen->depth());
    installAccessibility();
}

} // namespace tracuu
