// The start-up routine: the application object, the control layer's
// registrations, the main window, and the message loop.
#include "Unit1.h"
#include "application.h"
#include "control_layer.h"

int main(int argc, char **argv)
{
    tracuu::TApplication app(argc, argv);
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
