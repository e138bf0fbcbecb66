/*
 * Builds, shows and inspects the main window for tests. mainWindow reads a form definition into a
 * new TForm1, and the picture helpers reach a view's decoded image through its control's graphic.
 */
#include "main_window.h"

#include "controls/image_control.h"
#include "controls/jpeg_image.h"

#include <QTest>

namespace tracuu::test {

std::unique_ptr<TForm1> mainWindow(const FormDef &definition)
{
    auto window = std::make_unique<TForm1>();
    window->readDefinition(definition);
    return window;
}

bool showExposed(QWidget &window)
{
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

QImage grabbed(QWidget &widget, const QRect &rect)
{
    return widget.grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
}

TJPEGImage *jpegOf(const TImage &image)
{
    // nullptr when the graphic is not a TJPEGImage.
    return dynamic_cast<TJPEGImage *>(image.picture().graphic());
}

const QImage &decodedPicture(const TForm1 &window, locator::MapView view)
{
    // Expects the view's picture to hold a JPEG.
    return jpegOf(*window.picture(view))->image();
}

} // namespace tracuu::test
