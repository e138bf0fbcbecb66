// The start-up routine: the application object, the control layer's
// registrations, the main window, and the message loop.
#include "Unit1.h"
#include "application.h"
#include "control_layer.h"
#include "font_warm_up.h"

int main(int argc, char **argv)
{
    // The fonts are read beside the application's start and the building of
    // the window; the window waits for them at its first text.
    tracuu::FontWarmUp fonts;
    tracuu::TApplication app(argc, argv);
    fonts.applicationCreated();
    tracuu::initialiseControlLayer();

    return tracuu::runApplication(app, [] {
        tracuu::Form1 = new tracuu::TForm1;
        try {
            tracuu::Form1->readDefinition(tracuu::TFORM1());
        } catch (...) {
            delete tracuu::Form1;
            tracuu::Form1 = nullptr;
            throw;
        }
        tracuu::Form1->setAttribute(Qt::WA_DeleteOnClose);
        tracuu::Form1->show();
    });
}
