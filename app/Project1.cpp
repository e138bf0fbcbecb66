// The start-up routine: the application object, the control layer's
// registrations, the main window, and the message loop.
#include "Unit1.h"
#include "application.h"
#include "control_layer.h"
#include "font_warm_up.h"

#include <QAccessible>

int main(int argc, char **argv)
{
    // The fonts are read beside the application's start and the building of
    // the window; the window waits for them at its first text.
    tracuu::FontWarmUp fonts;
    tracuu::TApplication app(argc, argv);
    fonts.applicationCreated();
    tracuu::initialiseControlLayer();
    // The desktop's accessibility bridge is set up at the first accessible
    // change, which would be in the middle of building the window: on X11 it
    // connects to the session bus and asks for the accessibility bus, waiting
    // for the answers (a few milliseconds, more on a busy desktop). Asked for
    // now, it waits while the other thread is still filling the font
    // database, which the window's first text has to wait for anyway.
    QAccessible::isActive();

    const int code = tracuu::runApplication(app, [] {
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
    // The loop has ended: the window goes with everything it owns (closing
    // it has usually deleted it already). Where the platform's teardown can
    // hang, nothing after this needs it, so the process ends here.
    delete tracuu::Form1;
    if (tracuu::platformTeardownMayHang())
        tracuu::exitWithoutTeardown(code);
    return code;
}
