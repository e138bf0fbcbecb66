#include "application.h"

#include "controls/errors.h"
#include "controls/graphic.h"
#include "controls/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>
#include <utility>

#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif

namespace tracuu {

QString applicationTitleFromPath(const QString &programPath)
{
    QString name = programPath;
    const qsizetype slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(slash + 1);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString exceptionKind(const std::exception &error)
{
    if (const auto *own = dynamic_cast<const Error *>(&error))
        return QString::fromLatin1(own->kind());
    const char *mangled = typeid(error).name();
#if __has_include(<cxxabi.h>)
    int status = 0;
    char *readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    if (status == 0 && readable) {
        const QString kind = QString::fromLatin1(readable);
        std::free(readable);
        return kind;
    }
#endif
    return QString::fromLatin1(mangled);
}

void showCriticalBox(const QString &caption, const QString &text)
{
    QMessageBox::critical(nullptr, caption, text);
}

QList<QImage> programIconImages()
{
    // One folder per size, named as hicolor names them ("48x48"), each file
    // read in its own format, without asking every image plugin.
    QList<QImage> images;
    const QDir sizes(QStringLiteral(":/icons/program"));
    for (const QString &folder : sizes.entryList(QDir::Dirs)) {
        const QDir apps(sizes.filePath(folder + QStringLiteral("/apps")));
        for (const QString &file : apps.entryList(QDir::Files))
            if (QImage image = readOwnImage(apps.filePath(file)); !image.isNull())
                images.append(std::move(image));
    }
    return images;
}

QIcon programIcon(const QList<QImage> &images)
{
    QIcon icon;
    for (const QImage &image : images)
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

namespace {

// Only the program name reaches Qt; these live as long as the application.
int qtArgc = 1;
char fallbackName[] = "tracuu";
char *qtArgv[] = {fallbackName, nullptr};

char **programNameOnly(int argc, char **argv)
{
    if (argc > 0 && argv && argv[0])
        qtArgv[0] = argv[0];
    return qtArgv;
}

QtMessageHandler messagesBeforeStart = nullptr;

void platformStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        messagesBeforeStart(type, context, message);
        return;
    }
    // No window system means no message box: the terminal or the session's
    // log is all there is.
    const QString text = PlatformStartMessages::explanation() + QStringLiteral("\n\n") + message.trimmed();
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

PlatformStartMessages::PlatformStartMessages()
{
    messagesBeforeStart = qInstallMessageHandler(platformStartMessage);
}

void PlatformStartMessages::release()
{
    if (messagesBeforeStart)
        qInstallMessageHandler(std::exchange(messagesBeforeStart, nullptr));
}

QString PlatformStartMessages::explanation()
{
    return QStringLiteral("The window cannot be opened: Qt could start none of its window system plugins. "
                          "The program needs a graphical session, X11 (DISPLAY) or Wayland (WAYLAND_DISPLAY; "
                          "on Debian, Qt's Wayland plugin is the package qt6-wayland). What Qt says:");
}

TApplication::TApplication(int &argc, char **argv) : QApplication(qtArgc, programNameOnly(argc, argv))
{
    release();
    title_ = applicationTitleFromPath(QCoreApplication::applicationFilePath());
    setApplicationName(title_);
    // Lets the desktop match the window to its entry and icon, both named
    // after the application id.
    setDesktopFileName(QStringLiteral(TRACUU_APP_ID));
    iconImages_ = std::async(std::launch::async, programIconImages);
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    // The program icon goes with the first window before the window system
    // shows it. Given once the window is on screen, the icon's few hundred
    // kilobytes reached a compositing window manager (mutter) among the
    // window's first frames, and a key typed then could change the window
    // without the screen showing it.
    if (iconImages_.valid() && event->type() == QEvent::Show && receiver->isWidgetType() &&
        static_cast<QWidget *>(receiver)->isWindow())
        setWindowIcon(programIcon(iconImages_.get()));
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        handleException(error);
    } catch (...) {
        handleException(std::runtime_error("unknown error"));
    }
    return false;
}

void TApplication::handleException(const std::exception &error)
{
    if (reporting_)
        return;
    reporting_ = true;
    const QString message = QString::fromUtf8(error.what());
    try {
        if (reporter_)
            reporter_(title_, message);
    } catch (...) {
    }
    reporting_ = false;
}

int runApplication(TApplication &app, const std::function<void()> &createMainWindow,
                   const ErrorReporter &startupReporter)
{
    try {
        createMainWindow();
    } catch (const std::exception &error) {
        const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        startupReporter(QStringLiteral("Application Error"),
                        QStringLiteral("Exception %1 in module %2.\n%3")
                            .arg(exceptionKind(error), program, QString::fromUtf8(error.what())));
        return 1;
    }
    return app.exec();
}

bool platformTeardownMayHang()
{
    return isWaylandPlatform();
}

void exitWithoutTeardown(int code)
{
    std::fflush(nullptr);
    std::_Exit(code);
}

} // namespace tracuu
