// Times what a user sees: runs a command, or sends a key, and waits until
// one screen pixel shows the expected colour.
//   screen_watch launch X Y R G B -- COMMAND...   ms from start to the pixel,
//                                                 and the started process's id
//   screen_watch key WINDOW KEY X Y R G B         ms from the key to the pixel;
//                                                 KEY is Up, Down, Left or Right
// Prints the milliseconds (or "timeout"), for launch followed by the id.
// WATCH_TIMEOUT_MS sets how long to wait (20000), for slow runs such as
// under an instruction counter.
//
// It does not poll the screen: the X server reports every change to it
// (the DAMAGE extension) and the pixel is read after each report, so that
// while it waits the watcher takes no processor time from what it watches.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QProcess>
#include <QStringList>

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T *r)
{
    return Reply<T>(r, &std::free);
}

struct Screen {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    xcb_visualtype_t *visual = nullptr;
    xcb_damage_damage_t damage = 0;
};

int shiftOf(uint32_t mask)
{
    int shift = 0;
    while (mask && !(mask & 1))
        mask >>= 1, ++shift;
    return shift;
}

// Connects and starts collecting the screen's changes.
bool open(Screen &s)
{
    int number = 0;
    s.c = xcb_connect(nullptr, &number);
    if (xcb_connection_has_error(s.c))
        return false;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(s.c));
    for (; it.rem && number > 0; --number)
        xcb_screen_next(&it);
    s.root = it.data->root;
    for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(it.data); d.rem; xcb_depth_next(&d))
        for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == it.data->root_visual)
                s.visual = v.data;
    const xcb_query_extension_reply_t *ext = xcb_get_extension_data(s.c, &xcb_damage_id);
    if (!s.visual || !ext || !ext->present)
        return false;
    reply(xcb_damage_query_version_reply(s.c, xcb_damage_query_version(s.c, 1, 1), nullptr));
    s.damage = xcb_generate_id(s.c);
    xcb_damage_create(s.c, s.damage, s.root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(s.c);
    return true;
}

bool pixelIs(const Screen &s, int x, int y, int r, int g, int b)
{
    const auto image = reply(xcb_get_image_reply(
        s.c, xcb_get_image(s.c, XCB_IMAGE_FORMAT_Z_PIXMAP, s.root, x, y, 1, 1, ~0u), nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < 4)
        return false;
    const uint8_t *d = xcb_get_image_data(image.get());
    const bool lsbFirst = xcb_get_setup(s.c)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    const uint32_t p = lsbFirst
                           ? uint32_t(d[0]) | uint32_t(d[1]) << 8 | uint32_t(d[2]) << 16 | uint32_t(d[3]) << 24
                           : uint32_t(d[3]) | uint32_t(d[2]) << 8 | uint32_t(d[1]) << 16 | uint32_t(d[0]) << 24;
    const auto channel = [p](uint32_t mask) { return int((p & mask) >> shiftOf(mask)); };
    return std::abs(channel(s.visual->red_mask) - r) <= 10 &&
           std::abs(channel(s.visual->green_mask) - g) <= 10 &&
           std::abs(channel(s.visual->blue_mask) - b) <= 10;
}

// Waits for the pixel, reading it after each change of the screen; prints
// the milliseconds since `t` started.
int watch(const Screen &s, int x, int y, int r, int g, int b, const QElapsedTimer &t, const char *suffix = "")
{
    const qint64 timeout = qEnvironmentVariableIntValue("WATCH_TIMEOUT_MS") > 0
                               ? qEnvironmentVariableIntValue("WATCH_TIMEOUT_MS")
                               : 20000;
    bool changed = true; // the screen as it is now counts too
    while (true) {
        if (changed) {
            // Collect the next change before reading, so that none is missed.
            xcb_damage_subtract(s.c, s.damage, XCB_NONE, XCB_NONE);
            if (pixelIs(s, x, y, r, g, b)) {
                std::printf("%.2f%s\n", t.nsecsElapsed() / 1e6, suffix);
                return 0;
            }
            changed = false;
        }
        const qint64 left = timeout - t.elapsed();
        if (left <= 0)
            break;
        pollfd fd{xcb_get_file_descriptor(s.c), POLLIN, 0};
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(s.c), &std::free);
        if (!event && poll(&fd, 1, int(left)) > 0)
            event.reset(xcb_poll_for_event(s.c));
        for (; event; event.reset(xcb_poll_for_event(s.c)))
            changed = true;
        if (xcb_connection_has_error(s.c))
            break;
    }
    std::printf("timeout%s\n", suffix);
    return 1;
}

// The key code the server has for a key's name, or 0. Looked up before the
// time starts: it asks the server for its keyboard map, a round trip that
// is no part of what the key sets off.
xcb_keycode_t keycodeFor(const Screen &s, const QString &key)
{
    static const QHash<QString, xcb_keysym_t> keysyms{{QStringLiteral("Left"), 0xff51},
                                                      {QStringLiteral("Up"), 0xff52},
                                                      {QStringLiteral("Right"), 0xff53},
                                                      {QStringLiteral("Down"), 0xff54}};
    const xcb_keysym_t keysym = keysyms.value(key);
    const xcb_setup_t *setup = xcb_get_setup(s.c);
    if (!keysym)
        return 0;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const auto map = reply(
        xcb_get_keyboard_mapping_reply(s.c, xcb_get_keyboard_mapping(s.c, setup->min_keycode, count), nullptr));
    if (!map)
        return 0;
    const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map.get());
    for (int i = 0; i < count; ++i)
        if (syms[i * map->keysyms_per_keycode] == keysym)
            return xcb_keycode_t(setup->min_keycode + i);
    return 0;
}

// A key press and release sent to the window itself, as xdotool's --window
// sends them, so that the time runs from the key and not from the start of
// a helper process (xdotool also waits 12 ms after each key by default).
void sendKey(const Screen &s, xcb_window_t window, xcb_keycode_t keycode)
{
    xcb_key_press_event_t event{};
    event.detail = keycode;
    event.time = XCB_CURRENT_TIME;
    event.root = s.root;
    event.event = window;
    event.same_screen = 1;
    event.response_type = XCB_KEY_PRESS;
    xcb_send_event(s.c, 0, window, XCB_EVENT_MASK_KEY_PRESS, reinterpret_cast<const char *>(&event));
    event.response_type = XCB_KEY_RELEASE;
    xcb_send_event(s.c, 0, window, XCB_EVENT_MASK_KEY_RELEASE, reinterpret_cast<const char *>(&event));
    xcb_flush(s.c);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    Screen screen;
    if (!open(screen)) {
        std::fprintf(stderr, "screen_watch: no X server with the DAMAGE extension\n");
        return 2;
    }
    if (a.size() > 8 && a[1] == QLatin1String("launch") && a[7] == QLatin1String("--")) {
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
        return watch(screen, a[2].toInt(), a[3].toInt(), a[4].toInt(), a[5].toInt(), a[6].toInt(), t,
                     id.constData());
    }
    if (a.size() == 9 && a[1] == QLatin1String("key")) {
        const xcb_keycode_t keycode = keycodeFor(screen, a[3]);
        if (!keycode) {
            std::fprintf(stderr, "screen_watch: cannot send the key %s\n", qPrintable(a[3]));
            return 2;
        }
        QElapsedTimer t;
        t.start();
        sendKey(screen, xcb_window_t(a[2].toULong()), keycode);
        return watch(screen, a[4].toInt(), a[5].toInt(), a[6].toInt(), a[7].toInt(), a[8].toInt(), t);
    }
    std::fprintf(stderr, "usage: screen_watch launch X Y R G B -- COMMAND... | key WINDOW KEY X Y R G B\n");
    return 2;
}
