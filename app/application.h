#pragma once

#include <QApplication>
#include <QIcon>

#include <exception>
#include <functional>
#include <future>

namespace tracuu {

// The application title from the program file's name: the directory part
// removed, the name cut before its first '.', and every character after the
// first in lower case ("LookUp.Tool" gives "Lookup").
QString applicationTitleFromPath(const QString &programPath);

// The program icon, at every size the program carries it: its pictures,
// which any thread may read, and the icon made of them.
QList<QImage> programIconImages();
QIcon programIcon(const QList<QImage> &images);

// "Kind" of an exception for messages: our own errors name themselves, the
// rest by their type.
QString exceptionKind(const std::exception &error);

// Shows an error to the user; replaced in tests so no modal box blocks them.
using ErrorReporter = std::function<void(const QString &caption, const QString &text)>;
void showCriticalBox(const QString &caption, const QString &text);

// Qt ends the process with abort() when no platform plugin can start (no
// display, a Wayland socket that is gone, a missing plugin): a core dump and
// exit code 134 for what is a matter of the session. From its construction
// until release(), a fatal message of Qt's is written to stderr under a
// sentence of our own and ends the process with exit code 1; every other
// message goes to the handler that was there before, which release() puts
// back.
class PlatformStartMessages {
public:
    PlatformStartMessages();
    void release();

    // The sentence put before Qt's own message.
    static QString explanation();
};

// The application object: it keeps the loop going when a handler throws,
// showing the error in a box captioned with the application title. Its
// first base watches Qt's messages while the QApplication base starts the
// platform.
class TApplication : private PlatformStartMessages, public QApplication {
public:
    // Qt sees only the program name: the program takes no arguments, and
    // Qt's own command-line options are ignored with the rest.
    TApplication(int &argc, char **argv);

    QString title() const { return title_; }
    void setErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }

    bool notify(QObject *receiver, QEvent *event) override;

    // Shows an error raised inside the loop. While one box is up, further
    // errors are not stacked on top of it.
    void handleException(const std::exception &error);

private:
    QString title_;
    ErrorReporter reporter_ = showCriticalBox;
    bool reporting_ = false;
    // The program icon's pictures, read beside the start; the application
    // takes the icon as its first window is shown.
    std::future<QList<QImage>> iconImages_;
};

// The start-up routine: application set up, main window created, message
// loop run. `createMainWindow` creates and shows the window. An error that
// escapes the set-up or the creation shows a box titled "Application Error"
// and gives exit code 1; closing the window gives 0.
int runApplication(TApplication &app, const std::function<void()> &createMainWindow,
                   const ErrorReporter &startupReporter = showCriticalBox);

// Whether the platform's own teardown, in the application object's
// destructor, can keep the process from ending. Qt's Wayland plugin stops
// its two event threads there; the first can leave without making or
// cancelling a read the main thread prepared for it, and the second then
// waits for ever in wl_display_read_events().
bool platformTeardownMayHang();

// Ends the process with `code` at once: output flushed, but no destructors
// of static or stack objects, the application object's among them.
[[noreturn]] void exitWithoutTeardown(int code);

} // namespace tracuu
