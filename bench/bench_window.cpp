// In-process figures for the main window, on a real X screen:
//   bench_window inprocess   first showings, switches, their floors, memory
//   bench_window memory      peak memory with all six maps shown
//   bench_window bare        peak memory of a bare Qt window, for comparison
//   bench_window text        the same with one line of text
//   bench_window plain       a plain Qt window with the program's contents
#include "Unit1.h"
#include "control_layer.h"
#include "controls/image_control.h"
#include "controls/jpeg_decoder.h"
#include "controls/jpeg_image.h"
#include "controls/unicode_list_box.h"
#include "font_warm_up.h"
#include "picture_record_format.h"

#include "locator_qt.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

using namespace tracuu;
using locator::MapView;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A figure in kB from one of the kernel's reports on this process.
long procFieldKb(const char *file, const QByteArray &field)
{
    QFile f(QString::fromLatin1(file));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

long peakRssKb()
{
    return procFieldKb("/proc/self/status", "VmHWM:");
}

// Anonymous memory now (heap, images).
long anonymousKb()
{
    return procFieldKb("/proc/self/smaps_rollup", "Anonymous:");
}

// The main window as the program opens it, exposed and painted.
bool openWindow(TForm1 &w)
{
    initialiseControlLayer();
    w.readDefinition(TFORM1());
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    settle();
    return true;
}

// The first catalogue row of a region.
int firstRow(MapView region, int skip = 0)
{
    for (const locator::PlaceEntry &e : locator::placeCatalogue())
        if (e.region == region && skip-- == 0)
            return e.index;
    return -1;
}

// A selection as the list reports it, then the repaint it asked for: only
// the changed rectangles, as the loop would paint them.
double selectAndPaint(TForm1 &w, int row)
{
    QElapsedTimer t;
    t.start();
    w.listv->setItemIndex(row);
    w.listvClick(w.listv);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateLater);
    return t.nsecsElapsed() / 1e6;
}

int inprocess()
{
    TForm1 w;
    if (!openWindow(w))
        return 1;

    std::vector<double> firstShow, decodeFloor;
    // Kept alive so that each floor decode, like a picture's first one,
    // writes into memory never touched before.
    std::vector<QImage> floorImages;
    for (MapView v : locator::regionViews) {
        // Floor: one libjpeg decode of the same stream, same settings.
        const QByteArray stream = storedPictureRecord(v).mid(qsizetype(picture_record::jpegHeaderSize));
        floorImages.emplace_back(locator::mapArea.width, locator::mapArea.height, QImage::Format_RGB32);
        QElapsedTimer t;
        t.start();
        decodeJpeg(stream, floorImages.back());
        decodeFloor.push_back(t.nsecsElapsed() / 1e6);
        firstShow.push_back(selectAndPaint(w, firstRow(v)));
    }

    // Switches between two maps shown before.
    const int a = firstRow(MapView::kimquoc), b = firstRow(MapView::dongtong);
    std::vector<double> switches, copyFloor;
    for (int i = 0; i < 60; ++i)
        switches.push_back(selectAndPaint(w, i % 2 ? a : b));
    const QImage &src = static_cast<TJPEGImage *>(w.kimquoc->picture().graphic())->image();
    QImage dst(locator::mapArea.width, locator::mapArea.height, QImage::Format_RGB32);
    for (int i = 0; i < 60; ++i) {
        QElapsedTimer t;
        t.start();
        QPainter p(&dst);
        p.drawImage(0, 0, src);
        p.end();
        copyFloor.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("first_showing_ms %.2f\n", median(firstShow));
    std::printf("decode_floor_ms %.2f\n", median(decodeFloor));
    std::printf("switch_ms %.3f\n", median(switches));
    std::printf("copy_floor_ms %.3f\n", median(copyFloor));
    return 0;
}

// Peak memory with every map shown once, and nothing else measured in the
// same process.
int memory()
{
    TForm1 w;
    if (!openWindow(w))
        return 1;
    for (MapView v : locator::regionViews)
        selectAndPaint(w, firstRow(v));
    settle();
    std::printf("peak_rss_kb %ld\n", peakRssKb());
    std::printf("anon_kb %ld\n", anonymousKb());
    return 0;
}

// A bare window, or with `text` one line of text: what any Qt program with
// text pays for its fonts before its first paint.
int bare(bool text)
{
    QWidget w;
    w.resize(locator::clientWidth, locator::clientHeight);
    QLabel *label = text ? new QLabel(QStringLiteral("TRA CỨU ĐỊA ĐIỂM"), &w) : nullptr;
    if (label)
        label->move(10, 10);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    settle();
    std::printf("peak_rss_kb %ld\n", peakRssKb());
    std::printf("anon_kb %ld\n", anonymousKb());
    std::fflush(stdout);
    // For the start-up timing the window stays up until it is killed.
    if (QCoreApplication::arguments().contains(QStringLiteral("--wait")))
        return QApplication::exec();
    return 0;
}

// The window's contents as a plain Qt program shows them: the same title,
// heading and link texts in the same fonts, the list of places in its font
// with Qt's default item layout, and the overview map decoded with the same
// settings into a QLabel, at the places the window's definition gives;
// centred as the program opens. Nothing of the program's own start-up code
// is used, so what the program changes there does not change this floor.
int plain()
{
    const QStringList liberation{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                 QStringLiteral("DejaVu Sans")};
    const auto font = [&](const char *family, int pixels, bool bold, bool underline = false) {
        QFont f;
        f.setFamilies(QStringList{QString::fromLatin1(family)} + liberation);
        f.setPixelSize(pixels);
        f.setBold(bold);
        f.setUnderline(underline);
        return f;
    };
    const auto label = [&](QWidget *parent, const QString &text, const QFont &f, QColor colour, QPoint at) {
        auto *l = new QLabel(text, parent);
        l->setFont(f);
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, colour);
        l->setPalette(pal);
        l->move(at);
        l->adjustSize();
        return l;
    };
    const FormDef &def = TFORM1();
    const auto at = [&](const char *name) { return def.control(QLatin1String(name))->bounds; };
    QWidget w;
    w.setWindowTitle(def.caption);
    w.setWindowIcon(QIcon(def.icon));
    w.setFixedSize(def.clientWidth, def.clientHeight);
    w.setFont(font("MS Sans Serif", 11, false));
    label(&w, def.control(QStringLiteral("TntLabel1"))->caption, font("Arial", 43, true), Qt::red,
          at("TntLabel1").topLeft());
    label(&w, def.control(QStringLiteral("VrWebLabel1"))->link.caption, font("Arial", 16, true, true),
          Qt::lightGray, at("VrWebLabel1").topLeft());
    label(&w, def.control(QStringLiteral("TntLabel2"))->caption, font("Arial", 13, true), Qt::blue,
          at("TntLabel2").topLeft());
    auto *list = new QListWidget(&w);
    list->setGeometry(at("listv"));
    list->setFont(font("Tahoma", 15, false));
    list->addItems(def.control(QStringLiteral("listv"))->items);
    QImage overview(at("trangchu").size(), QImage::Format_RGB32);
    decodeJpeg(storedPictureRecord(MapView::trangchu).mid(qsizetype(picture_record::jpegHeaderSize)), overview);
    auto *map = new QLabel(&w);
    map->setGeometry(at("trangchu"));
    map->setPixmap(QPixmap::fromImage(overview));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    w.move((screen.width() - w.width()) / 2, (screen.height() - w.height()) / 2);
    w.show();
    if (QCoreApplication::arguments().contains(QStringLiteral("--wait")))
        return QApplication::exec();
    if (!QTest::qWaitForWindowExposed(&w))
        return 1;
    settle();
    std::printf("peak_rss_kb %ld\n", peakRssKb());
    std::printf("anon_kb %ld\n", anonymousKb());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // The program's own window starts as the program does, its fonts read
    // beside the application's start; the plain and bare windows as any Qt
    // program.
    const bool program =
        argc > 1 && (std::strcmp(argv[1], "inprocess") == 0 || std::strcmp(argv[1], "memory") == 0);
    std::optional<FontWarmUp> fonts;
    if (program)
        fonts.emplace();
    QApplication app(argc, argv);
    if (fonts)
        fonts->applicationCreated();
    const QString mode = app.arguments().value(1);
    if (mode == QLatin1String("inprocess"))
        return inprocess();
    if (mode == QLatin1String("memory"))
        return memory();
    if (mode == QLatin1String("bare"))
        return bare(false);
    if (mode == QLatin1String("text"))
        return bare(true);
    if (mode == QLatin1String("plain"))
        return plain();
    std::fprintf(stderr, "usage: bench_window inprocess|memory|bare|text|plain [--wait]\n");
    return 2;
}
