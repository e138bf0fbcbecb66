// Times what a user sees: runs a command, or sends a key, and polls one
// screen pixel until it shows the expected colour.
//   screen_watch launch X Y R G B -- COMMAND...   ms from start to the pixel,
//                                                 and the started process's id
//   screen_watch key WINDOW KEY X Y R G B         ms from the key to the pixel;
//                                                 KEY is Up, Down, Left or Right
// Prints the milliseconds (or "timeout"), for launch followed by the id.
// WATCH_TIMEOUT_MS sets how long to wait (20000), for slow runs such as
// under an instruction counter.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

bool matches(QScreen *screen, int x, int y, QColor want)
{
    const QImage px = screen->grabWindow(0, x, y, 1, 1).toImage();
    if (px.isNull())
        return false;
    const QColor c = px.pixelColor(0, 0);
    return std::abs(c.red() - want.red()) <= 10 && std::abs(c.green() - want.green()) <= 10 &&
           std::abs(c.blue() - want.blue()) <= 10;
}

int watch(QScreen *screen, int x, int y, QColor want, const QElapsedTimer &t, const char *suffix = "")
{
    const qint64 timeout = qEnvironmentVariableIntValue("WATCH_TIMEOUT_MS") > 0
                               ? qEnvironmentVariableIntValue("WATCH_TIMEOUT_MS")
                               : 20000;
    while (t.elapsed() < timeout) {
        if (matches(screen, x, y, want)) {
            std::printf("%.1f%s\n", t.nsecsElapsed() / 1e6, suffix);
            return 0;
        }
        QThread::usleep(500);
    }
    std::printf("timeout%s\n", suffix);
    return 1;
}

// A key press and release sent to the window itself, as xdotool's --window
// sends them, so that the time runs from the key and not from the start of
// a helper process (xdotool also waits 12 ms after each key by default).
bool sendKey(xcb_connection_t *c, xcb_window_t window, const QString &key)
{
    static const QHash<QString, xcb_keysym_t> keysyms{{QStringLiteral("Left"), 0xff51},
                                                      {QStringLiteral("Up"), 0xff52},
                                                      {QStringLiteral("Right"), 0xff53},
                                                      {QStringLiteral("Down"), 0xff54}};
    const xcb_keysym_t keysym = keysyms.value(key);
    const xcb_setup_t *setup = xcb_get_setup(c);
    if (!keysym || !setup)
        return false;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr),
        &std::free);
    if (!map)
        return false;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
    xcb_keycode_t keycode = 0;
    for (int i = 0; i < count && !keycode; ++i)
        if (syms[i * map->keysyms_per_keycode] == keysym)
            keycode = xcb_keycode_t(setup->min_keycode + i);
    if (!keycode)
        return false;
    xcb_key_press_event_t event{};
    event.detail = keycode;
    event.time = XCB_CURRENT_TIME;
    event.root = xcb_setup_roots_iterator(setup).data->root;
    event.event = window;
    event.same_screen = 1;
    event.response_type = XCB_KEY_PRESS;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_KEY_PRESS, reinterpret_cast<const char *>(&event));
    event.response_type = XCB_KEY_RELEASE;
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_KEY_RELEASE, reinterpret_cast<const char *>(&event));
    xcb_flush(c);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QStringList a = app.arguments();
    QScreen *screen = QGuiApplication::primaryScreen();
    if (a.size() > 8 && a[1] == QLatin1String("launch") && a[7] == QLatin1String("--")) {
        const QColor want(a[4].toInt(), a[5].toInt(), a[6].toInt());
        QElapsedTimer t;
        t.start();
        // Detached, with its output elsewhere: the caller reads ours to its end.
        QProcess process;
        process.setProgram(a[8]);
        process.setArguments(a.mid(9));
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.setStandardInputFile(QProcess::nullDevice());
        qint64 pid = 0;
        process.startDetached(&pid);
        const QByteArray id = " " + QByteArray::number(pid);
        return watch(screen, a[2].toInt(), a[3].toInt(), want, t, id.constData());
    }
    const auto *x11 = app.nativeInterface<QNativeInterface::QX11Application>();
    if (a.size() == 9 && a[1] == QLatin1String("key") && x11) {
        const QColor want(a[6].toInt(), a[7].toInt(), a[8].toInt());
        QElapsedTimer t;
        t.start();
        if (!sendKey(x11->connection(), xcb_window_t(a[2].toULong()), a[3])) {
            std::fprintf(stderr, "screen_watch: cannot send the key %s\n", qPrintable(a[3]));
            return 2;
        }
        return watch(screen, a[4].toInt(), a[5].toInt(), want, t);
    }
    std::fprintf(stderr, "usage: screen_watch launch X Y R G B -- COMMAND... | key WINDOW KEY X Y R G B\n");
    return 2;
}
