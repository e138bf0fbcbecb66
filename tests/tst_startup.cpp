// Start-up and the safety nets: the title rule, the window's fit and
// centring, and the two ways an error is shown.
#include "Unit1.h"
#include "application.h"
#include "control_layer.h"
#include "controls/cursor_table.h"
#include "controls/errors.h"
#include "controls/jpeg_image.h"
#include "controls/web_label.h"
#include "font_warm_up.h"
#include "jpeg_streams.h"
#include "main_window.h"
#include "places.h"
#include "window_geometry.h"

#include <algorithm>

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tracuu;
using namespace tracuu::test;

namespace {

struct Report {
    QString caption, text;
};

class Throwing : public QObject {
public:
    int handled = 0;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User) {
            ++handled;
            throw JpegError(42);
        }
        return QObject::event(e);
    }
};

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void controlLayerRegistrations();
    void programIcon();
    void title_data();
    void title();
    void fit_data();
    void fit();
    void centring_data();
    void centring();
    void plausibleFrames_data();
    void plausibleFrames();
    void givenSize_data();
    void givenSize();
    void startupErrorEndsWithCodeOne();
    void startupSucceedsWithLoopExitCode();
    void loopErrorIsShownAndLoopGoesOn();
    void repeatingErrorShowsOneBoxAtATime();
    void corruptPictureStopsStartup();
    void platformThatCannotStart_data();
    void platformThatCannotStart();
    void decodeErrorAtFirstPaintIsShownOnce();
};

// What the program's start-up registers, checked through the very function
// its main calls.
void TestStartup::controlLayerRegistrations()
{
    const GraphicClass *jpeg = PictureRegistry::global().find(jpegTag());
    QVERIFY(jpeg);
    QCOMPARE(jpeg->extensions, (QStringList{QStringLiteral("jpeg"), QStringLiteral("jpg")}));
    QCOMPARE(jpeg->description, QStringLiteral("JPEG Image File"));
    QVERIFY(!PictureRegistry::global().find("TJpegImage"));

    const QCursor hand = CursorTable::global().cursor(CursorTable::handPoint);
    QCOMPARE(CursorTable::handPoint, 99);
    QCOMPARE(hand.shape(), Qt::BitmapCursor);
    QCOMPARE(hand.hotSpot(), QPoint(10, 5));
    QCOMPARE(CursorTable::global().cursor(98).shape(), Qt::ArrowCursor);

    QCOMPARE(TJPEGImage::screenBitsPerPixel(), QGuiApplication::primaryScreen()->depth());

    QWidget parent;
    TVrWebLabel link(&parent);
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&link);
    QVERIFY(a);
    QCOMPARE(a->role(), QAccessible::Link);

    initialiseControlLayer(); // once is enough
    QCOMPARE(PictureRegistry::global().find(jpegTag()), jpeg);
}

namespace {

// The main window's client area where a window manager placed it.
QRect placedClient()
{
    return {QPoint(129, 98), clientSize()};
}

QList<QSize> sortedSizes(QList<QSize> sizes)
{
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    return sizes;
}

QImage pixels(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// The application takes the program icon, at every size it is drawn at, as
// its first window is shown, before the window system shows the window. The
// window keeps its own stored icon for its title bar and adds the program's
// at the larger sizes, for docks and task switchers.
void TestStartup::programIcon()
{
    QList<QSize> all, window{QSize(28, 28)};
    for (int size : {TRACUU_ICON_SIZES}) {
        all.append(QSize(size, size));
        if (size > 28)
            window.append(QSize(size, size));
    }
    const std::unique_ptr<TForm1> form = mainWindow();
    QVERIFY(qApp->windowIcon().isNull()); // no window shown yet
    QCOMPARE(form->windowIcon().availableSizes(), QList<QSize>{QSize(28, 28)});
    form->show();
    // Already as show() returns: the window system has not shown it yet.
    QCOMPARE(sortedSizes(qApp->windowIcon().availableSizes()), all);
    QCOMPARE(sortedSizes(form->windowIcon().availableSizes()), window);
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const QIcon icon = form->windowIcon();
    QCOMPARE(sortedSizes(icon.availableSizes()), window);
    QCOMPARE(pixels(icon.pixmap(QSize(28, 28), 1.0)), pixels(QPixmap(QStringLiteral(":/icons/window.png"))));
    QCOMPARE(pixels(icon.pixmap(QSize(64, 64), 1.0)), pixels(qApp->windowIcon().pixmap(QSize(64, 64), 1.0)));
    QVERIFY(!icon.pixmap(QSize(64, 64), 1.0).isNull());
}

void TestStartup::title_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("two dots") << "C:\\Tools\\LookUp.Tool.exe"
                              << "Lookup";
    QTest::newRow("unix path") << "/usr/bin/LookUp.Tool"
                               << "Lookup";
    QTest::newRow("program") << "/opt/x/tracuu"
                             << "tracuu";
    QTest::newRow("first keeps case") << "Project1.exe"
                                      << "Project1";
    QTest::newRow("all caps") << "TRACUU"
                              << "Tracuu";
    QTest::newRow("one letter") << "/bin/X.exe"
                                << "X";
    QTest::newRow("vietnamese") << "/bin/TRA CỨU.exe"
                                << "Tra cứu";
}

void TestStartup::title()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(applicationTitleFromPath(path), title);
}

void TestStartup::fit_data()
{
    QTest::addColumn<QList<QRect>>("bounds");
    QTest::addColumn<QPoint>("shift");
    QTest::addColumn<QSize>("client");
    // The main window's visible controls as its definition places them.
    QList<QRect> window;
    for (const ControlDef &c : TFORM1().controls)
        if (c.visible)
            window.append(c.bounds);
    const int side = locator::markerSize;
    const QRect farthestMarker(locator::mapArea.right() - side, locator::mapArea.bottom() - side, side, side);
    QTest::newRow("the main window") << window << QPoint(0, 0) << clientSize();
    QTest::newRow("marker in the map's far corner")
        << (window + QList<QRect>{farthestMarker}) << QPoint(0, 0) << clientSize();
    QTest::newRow("away from the origin")
        << QList<QRect>{{10, 20, 30, 40}, {50, 60, 10, 10}} << QPoint(-10, -20) << QSize(50, 50);
    QTest::newRow("nothing visible") << QList<QRect>{} << QPoint(0, 0) << QSize();
}

void TestStartup::fit()
{
    QFETCH(QList<QRect>, bounds);
    QFETCH(QPoint, shift);
    QFETCH(QSize, client);
    const ClientFit f = fitClientToControls(bounds);
    QCOMPARE(f.shift, shift);
    QCOMPARE(f.client, client);
}

void TestStartup::centring_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("pos");
    QTest::newRow("1280x800") << QRect(0, 0, 1280, 800) << QSize(1027, 632) << QPoint(126, 84);
    QTest::newRow("odd halves truncate") << QRect(0, 0, 1025, 607) << QSize(1020, 600) << QPoint(2, 3);
    QTest::newRow("too small") << QRect(0, 0, 800, 600) << QSize(1027, 632) << QPoint(0, 0);
    QTest::newRow("screen offset") << QRect(100, 50, 1280, 800) << QSize(1027, 632) << QPoint(226, 134);
}

void TestStartup::centring()
{
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, pos);
    QCOMPARE(centredPosition(screen, outer), pos);
}

void TestStartup::plausibleFrames_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("plausible");
    // The client area as openbox frames it: 1 pixel borders, a 22 pixel title bar.
    const QRect client = placedClient(), frame = client.adjusted(-1, -22, 1, 1);
    QTest::newRow("the window manager's frame") << frame << true;
    QTest::newRow("1 x 1 at the origin") << QRect(0, 0, 1, 1) << false;
    QTest::newRow("no frame yet") << client << false;
    QTest::newRow("beside the client") << QRect(QPoint(0, 0), frame.size()) << false;
    QTest::newRow("no side borders") << client.adjusted(0, -22, 0, 0) << true;
    QTest::newRow("cutting into the client") << frame.adjusted(0, 0, -3, 0) << false;
}

void TestStartup::plausibleFrames()
{
    QFETCH(QRect, frame);
    QFETCH(bool, plausible);
    QCOMPARE(plausibleFrame(frame, placedClient()), plausible);
}

void TestStartup::givenSize_data()
{
    QTest::addColumn<QSize>("given");
    QTest::addColumn<QSize>("lastReplaced");
    QTest::addColumn<bool>("maximisedOrFullScreen");
    QTest::addColumn<SizeReply>("reply");
    QTest::newRow("another program's size") << QSize(1200, 800) << QSize() << false << SizeReply::askFitted;
    QTest::newRow("a second size") << QSize(1300, 900) << QSize(1200, 800) << false << SizeReply::askFitted;
    QTest::newRow("full screen") << QSize(1280, 1024) << QSize() << true << SizeReply::askFitted;
    QTest::newRow("full screen, insisted on")
        << QSize(1280, 1024) << QSize(1280, 1024) << true << SizeReply::leaveState;
    QTest::newRow("insisted on, no state to leave")
        << QSize(1200, 800) << QSize(1200, 800) << false << SizeReply::keep;
}

// Asked once for each size it is given, a manager that insists is never
// asked again: no resizing back and forth.
void TestStartup::givenSize()
{
    QFETCH(QSize, given);
    QFETCH(QSize, lastReplaced);
    QFETCH(bool, maximisedOrFullScreen);
    QFETCH(SizeReply, reply);
    QCOMPARE(replyToGivenSize(given, lastReplaced, maximisedOrFullScreen), reply);
}

void TestStartup::startupErrorEndsWithCodeOne()
{
    auto *app = static_cast<TApplication *>(qApp);
    QList<Report> reports;
    const int code = runApplication(
        *app, [] { throw JpegError(53); },
        [&](const QString &c, const QString &t) {
            reports.append({c, t});
        });
    QCOMPARE(code, 1);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports[0].caption, QStringLiteral("Application Error"));
    QVERIFY2(reports[0].text.contains(QStringLiteral("JpegError")), qPrintable(reports[0].text));
    QVERIFY(reports[0].text.contains(QStringLiteral("tst_startup")));
    QVERIFY(reports[0].text.contains(QStringLiteral("JPEG error #53")));
}

void TestStartup::startupSucceedsWithLoopExitCode()
{
    auto *app = static_cast<TApplication *>(qApp);
    bool created = false;
    const int code = runApplication(*app, [&] {
        created = true;
        QTimer::singleShot(0, qApp, [] { qApp->exit(0); });
    });
    QVERIFY(created);
    QCOMPARE(code, 0);
}

void TestStartup::loopErrorIsShownAndLoopGoesOn()
{
    auto *app = static_cast<TApplication *>(qApp);
    QList<Report> reports;
    app->setErrorReporter([&](const QString &c, const QString &t) { reports.append({c, t}); });
    Throwing target;
    QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
    bool after = false;
    QTimer::singleShot(0, &target, [&] { after = true; });
    QTRY_VERIFY(after); // the loop went on
    QCOMPARE(target.handled, 1);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports[0].caption, app->title());
    QCOMPARE(reports[0].text, QStringLiteral("JPEG error #42"));
    app->setErrorReporter(showCriticalBox);
}

void TestStartup::repeatingErrorShowsOneBoxAtATime()
{
    auto *app = static_cast<TApplication *>(qApp);
    Throwing target;
    int boxes = 0;
    // A box runs its own loop; the error that recurs meanwhile adds no box.
    app->setErrorReporter([&](const QString &, const QString &) {
        ++boxes;
        QEvent again(QEvent::User);
        QCoreApplication::sendEvent(&target, &again);
        QCoreApplication::sendEvent(&target, &again);
    });
    QEvent e(QEvent::User);
    QCoreApplication::sendEvent(&target, &e);
    QCOMPARE(target.handled, 3);
    QCOMPARE(boxes, 1);
    // Once the box is gone, a new error shows again.
    QCoreApplication::sendEvent(&target, &e);
    QCOMPARE(boxes, 2);
    app->setErrorReporter(showCriticalBox);
}

namespace {

// The window definition with the overview's record replaced by `record`,
// written to `dir`.
FormDef definitionWithOverview(const QByteArray &record, const QTemporaryDir &dir)
{
    FormDef def = TFORM1();
    const QString path = dir.filePath(QStringLiteral("trangchu.rec"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(record);
    for (ControlDef &c : def.controls)
        if (c.name == QLatin1String("trangchu"))
            c.pictureRecord = path;
    return def;
}

} // namespace

void TestStartup::corruptPictureStopsStartup()
{
    QTemporaryDir dir;
    QByteArray bad = storedPictureRecord(locator::MapView::trangchu);
    bad.truncate(bad.size() / 2); // the stored length now runs past the data
    const FormDef def = definitionWithOverview(bad, dir);
    QList<Report> reports;
    const int code = runApplication(
        *static_cast<TApplication *>(qApp),
        [&] {
            TForm1 window;
            window.readDefinition(def);
        },
        [&](const QString &c, const QString &t) {
            reports.append({c, t});
        });
    QCOMPARE(code, 1);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports[0].caption, QStringLiteral("Application Error"));
    QVERIFY2(reports[0].text.contains(QStringLiteral("PictureRecordError")), qPrintable(reports[0].text));
}

void TestStartup::decodeErrorAtFirstPaintIsShownOnce()
{
    auto *app = static_cast<TApplication *>(qApp);
    QList<Report> reports;
    app->setErrorReporter([&](const QString &c, const QString &t) { reports.append({c, t}); });
    QTemporaryDir dir;
    // No quantisation tables: the header reads, the decode fails.
    const FormDef def = definitionWithOverview(
        pictureRecord(jpegTag(),
                      withoutSegments(streamOf(storedPictureRecord(locator::MapView::trangchu)), 0xDB)),
        dir);
    const std::unique_ptr<TForm1> window = mainWindow(def);
    QVERIFY(showExposed(*window));
    QTRY_COMPARE(reports.size(), 1);
    QCOMPARE(reports[0].caption, app->title());
    QVERIFY2(reports[0].text.startsWith(QStringLiteral("JPEG error #")), qPrintable(reports[0].text));
    // Later paints show what was decoded without decoding or failing again.
    window->repaint();
    window->update();
    QTest::qWait(50);
    QCOMPARE(reports.size(), 1);
    app->setErrorReporter(showCriticalBox);
}

void TestStartup::platformThatCannotStart_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::newRow("a platform Qt does not have")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=nosuchplatform")};
    QTest::newRow("a Wayland socket that is not there") << QStringList{
        QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY=tracuu-gone")};
#ifdef Q_OS_LINUX
    QTest::newRow("an X display that is not there")
        << QStringList{QStringLiteral("QT_QPA_PLATFORM=xcb"), QStringLiteral("DISPLAY=:65000")};
#endif
}

// The real program, in a session where no window system can start: a
// plain message and exit code 1, not Qt's abort() and its core dump.
void TestStartup::platformThatCannotStart()
{
    QFETCH(QStringList, environment);
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("DISPLAY"));
    for (const QString &setting : environment)
        env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(runtime.path()); // where a core file would go
    program.start(QStringLiteral(TRACUU_PROGRAM), {});
    QVERIFY2(program.waitForFinished(60000), "the program did not end");
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    QVERIFY2(errors.contains(PlatformStartMessages::explanation()), qPrintable(errors));
    // Qt's own words follow, naming what it could not start.
    QVERIFY2(errors.contains(QStringLiteral("platform plugin")), qPrintable(errors));
    QCOMPARE(QDir(runtime.path()).entryList(QDir::Files), QStringList());
}

int main(int argc, char **argv)
{
    // A font warm-up given up before any application exists stops by
    // itself (a hang here fails the test by its time limit).
    {
        FontWarmUp givenUp;
    }
    // Then as the program starts: its fonts read beside the application's
    // start, and every case below runs after that.
    FontWarmUp fonts;
    TApplication app(argc, argv);
    fonts.applicationCreated();
    initialiseControlLayer();
    fonts.wait();
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
