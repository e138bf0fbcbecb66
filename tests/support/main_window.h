#pragma once

// The main window as the tests meet it: built from its definition, shown
// on the screen, grabbed, and the pictures it decoded.

#include "Unit1.h"
#include "form_definition.h"

#include <QImage>
#include <QRect>

#include <memory>

namespace tracuu {
class TImage;
class TJPEGImage;
} // namespace tracuu

namespace tracuu::test {

// The main window built from its definition, or from another one, not yet
// shown.
std::unique_ptr<TForm1> mainWindow(const FormDef &definition = TFORM1());

// Shows a window and waits until the window system has exposed it.
[[nodiscard]] bool showExposed(QWidget &window);

// What the widget shows, or the part `rect` of it, in device pixels, as
// RGB32.
QImage grabbed(QWidget &widget, const QRect &rect = QRect(QPoint(0, 0), QSize(-1, -1)));

// A picture control's JPEG picture; nullptr if it holds none.
TJPEGImage *jpegOf(const TImage &image);

// A map view's picture as the window decoded it (null until first painted).
const QImage &decodedPicture(const TForm1 &window, locator::MapView view);

} // namespace tracuu::test
