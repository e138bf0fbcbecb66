// The soak and the monkey: drives the running program through XTest and
// checks what it shows against the pictures the program itself decodes.
//
//   soak_driver PID WINDOW SELECTIONS EVENTS SEED [OPENED_LOG]
//
// Soak: SELECTIONS key presses that each change the list's selection (Up,
// Down, Home, End). Each selection must show on the screen before the next
// key, and after every hundred the whole map area must be the selected
// place's map with the disc on that place. Resident memory is sampled every
// 10,000 selections; more than 1 MB of growth after the first sample fails.
//
// Monkey: EVENTS random user events from SEED (keys, Vietnamese letters
// among them; moves, clicks, double clicks, drags and the wheel anywhere in
// the client area; hovers and clicks on the link). Every 250 events: the
// process is alive, the client area has the layout's size, and the map area
// shows exactly one of the six pictures, the overview without a disc or a region
// map with one disc centred on one of its places. A violation prints the
// seed and the events since the last good check.
//
// Events stay inside the client area: the title bar's buttons would close,
// minimise or move the window, which is the window manager's business and
// would end or hide what the checks look at.
#include "controls/jpeg_decoder.h"
#include "controls/type_ahead.h"
#include "form_definition.h"
#include "locator_qt.h"
#include "picture_record_format.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <random>
#include <signal.h>
#include <string>
#include <thread>
#include <vector>

using locator::MapView;

namespace {

QString viewName(MapView v)
{
    const std::string_view name = locator::mapViewName(v);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// Every figure of the window comes from the layout, the catalogue and the
// window's definition, so a change there needs no edit here.
const QRect mapArea = locator::toQRect(locator::mapArea);
const QSize clientArea(locator::clientWidth, locator::clientHeight);
constexpr int discBox = locator::markerSize;

// The disc's centre for a place, in window client coordinates.
QPoint discCentre(const locator::PlaceEntry &p)
{
    return locator::toQPoint(locator::markerCentreOf(p));
}

// The disc's edge pixels are the drawing system's: the checks leave this
// many either side of its rim to it.
constexpr int discEdge = 4;

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

double nowS()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ---- The pictures, as the program decodes them ------------------------------

std::array<QImage, locator::allMapViews.size()> pictures;

void decodePictures()
{
    for (MapView v : locator::allMapViews) {
        const QByteArray stream =
            tracuu::storedPictureRecord(v).mid(qsizetype(tracuu::picture_record::jpegHeaderSize));
        const tracuu::JpegHeader h = tracuu::readJpegHeader(stream);
        QImage image(h.width, h.height, QImage::Format_RGB32);
        image.fill(0);
        tracuu::decodeJpeg(stream, image);
        pictures[locator::mapViewSlot(v)] = image;
    }
}

// ---- What the screen shows ----------------------------------------------------

struct Shown {
    bool ok = false;
    MapView view = MapView::trangchu;
    int place = -1; // catalogue index of the disc's place, -1 without a disc
    QString problem;
};

// Compares a grab of the map area with each picture: the one it equals
// outside at most one disc, where it must show the picture inverted.
Shown classify(const QImage &grab)
{
    Shown result;
    if (grab.size() != mapArea.size()) {
        result.problem = QStringLiteral("the map area could not be read from the screen");
        return result;
    }
    std::vector<QString> matches;
    QString closest;
    int closestCount = INT32_MAX;
    for (MapView v : locator::allMapViews) {
        const QImage &pic = pictures[locator::mapViewSlot(v)];
        int count = 0;
        QRect box;
        for (int y = 0; y < pic.height() && count <= discBox * discBox; ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(grab.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(pic.constScanLine(y));
            for (int x = 0; x < pic.width(); ++x)
                if ((a[x] ^ b[x]) & 0xFFFFFF) {
                    ++count;
                    box |= QRect(x, y, 1, 1);
                }
        }
        const QString name = viewName(v);
        if (count < closestCount) {
            closestCount = count;
            closest = name;
        }
        if (count > discBox * discBox)
            continue;
        if (count == 0) {
            if (v != MapView::trangchu) {
                result.problem = QStringLiteral("%1 shown without its disc").arg(name);
                return result;
            }
            matches.push_back(name);
            result.view = v;
            result.place = -1;
            continue;
        }
        // The differences must make one disc on one of this map's places:
        // none more than a pixel outside the disc (whose diameter is the
        // box's side), and the picture inverted all over its middle.
        int found = -1;
        for (const locator::PlaceEntry &p : locator::placeCatalogue()) {
            if (p.region != v)
                continue;
            const QRect place(p.left - mapArea.left(), p.top - mapArea.top(), discBox, discBox);
            if (!place.contains(box))
                continue;
            const QPoint centre = discCentre(p) - mapArea.topLeft();
            const int cx = centre.x(), cy = centre.y();
            const auto distance2 = [cx, cy](int x, int y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy); };
            bool outside = false;
            for (int y = box.top(); y <= box.bottom() && !outside; ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (4 * distance2(x, y) > (discBox + 2) * (discBox + 2) &&
                        ((grab.pixel(x, y) ^ pic.pixel(x, y)) & 0xFFFFFF)) {
                        outside = true;
                        break;
                    }
            if (outside)
                continue;
            bool inverted = true;
            const int middle = locator::markerCentre - discEdge;
            for (int y = cy - middle; y <= cy + middle && inverted; ++y)
                for (int x = cx - middle; x <= cx + middle; ++x) {
                    if (distance2(x, y) > middle * middle)
                        continue;
                    if (((grab.pixel(x, y) ^ ~pic.pixel(x, y)) & 0xFFFFFF) != 0) {
                        inverted = false;
                        break;
                    }
                }
            if (inverted) {
                found = p.index;
                break;
            }
        }
        if (found < 0)
            continue;
        matches.push_back(name);
        result.view = v;
        result.place = found;
    }
    if (matches.size() == 1) {
        result.ok = true;
    } else if (matches.empty()) {
        result.problem =
            QStringLiteral("the map area is none of the six pictures with at most one disc on a place "
                           "(closest: %1, %2 pixels differ)")
                .arg(closest)
                .arg(closestCount);
    } else {
        result.problem = QStringLiteral("the map area matches %1 pictures").arg(matches.size());
    }
    return result;
}

// ---- The X side --------------------------------------------------------------

Display *dpy = nullptr;
Window root = 0, window = 0;
pid_t pid = 0;

QPoint clientOrigin()
{
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(dpy, window, root, 0, 0, &x, &y, &child);
    return {x, y};
}

QSize clientSize()
{
    XWindowAttributes a;
    if (!XGetWindowAttributes(dpy, window, &a))
        return {};
    return {a.width, a.height};
}

// A rectangle of the client area as the screen shows it.
QImage grab(QRect area)
{
    const QPoint o = clientOrigin() + area.topLeft();
    XImage *xi =
        XGetImage(dpy, root, o.x(), o.y(), unsigned(area.width()), unsigned(area.height()), AllPlanes, ZPixmap);
    if (!xi)
        return {};
    QImage image(area.size(), QImage::Format_RGB32);
    const bool direct = xi->bits_per_pixel == 32 && xi->red_mask == 0xFF0000 && xi->green_mask == 0xFF00 &&
                        xi->blue_mask == 0xFF && xi->byte_order == LSBFirst;
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        if (direct) {
            std::memcpy(row, xi->data + std::size_t(y) * xi->bytes_per_line, std::size_t(image.width()) * 4);
            continue;
        }
        for (int x = 0; x < image.width(); ++x) {
            const unsigned long p = XGetPixel(xi, x, y);
            row[x] =
                qRgb(int((p & xi->red_mask) >> 16), int((p & xi->green_mask) >> 8), int(p & xi->blue_mask));
        }
    }
    XDestroyImage(xi);
    return image;
}

QImage grabMapArea()
{
    return grab(mapArea);
}

bool alive()
{
    if (kill(pid, 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = stat.readAll();
    const qsizetype close = s.lastIndexOf(')');
    return close > 0 && s.size() > close + 2 && s[close + 2] != 'Z' && s[close + 2] != 'X';
}

long residentKb()
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void flush()
{
    XFlush(dpy);
}

void keyEvent(KeyCode code, bool down)
{
    XTestFakeKeyEvent(dpy, code, down, CurrentTime);
}

KeyCode codeOf(KeySym sym)
{
    return XKeysymToKeycode(dpy, sym);
}

void tap(KeySym sym, bool shift = false)
{
    const KeyCode code = codeOf(sym);
    if (!code)
        return;
    if (shift)
        keyEvent(codeOf(XK_Shift_L), true);
    keyEvent(code, true);
    keyEvent(code, false);
    if (shift)
        keyEvent(codeOf(XK_Shift_L), false);
}

void moveTo(QPoint client)
{
    const QPoint p = clientOrigin() + client;
    XTestFakeMotionEvent(dpy, -1, p.x(), p.y(), CurrentTime);
}

void button(unsigned int b, bool down)
{
    XTestFakeButtonEvent(dpy, b, down, CurrentTime);
}

// Vietnamese letters have no key on the virtual keyboard. As a Vietnamese
// keyboard layout would, a letter is bound to an unused key code, by its
// Unicode key symbol, before its key is pressed; the program sees an
// ordinary key press carrying the letter. The virtual keyboard has only a
// few unused codes, so they are bound again in turn as letters need them.
// The server sends the program the new mapping before the key press.
const std::u32string vietnameseLetters = U"ăâđêôơưáàảãạấầẩẫậắằẳẵặéèẻẽẹếềểễệíìỉĩịóòỏõọốồổỗộớờởỡợúùủũụứừửữựýỳỷỹỵ"
                                         U"ĐĂÂÊÔƠƯÁÀẠẤỒỐỨỰ";
std::vector<KeyCode> spareCodes;
std::map<char32_t, KeyCode> boundLetters;
std::size_t nextSpare = 0;

void findSpareKeyCodes()
{
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(dpy, &minCode, &maxCode);
    int perCode = 0;
    KeySym *map = XGetKeyboardMapping(dpy, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    for (int c = minCode; c <= maxCode; ++c) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            empty = empty && map[(c - minCode) * perCode + i] == NoSymbol;
        if (empty)
            spareCodes.push_back(KeyCode(c));
    }
    XFree(map);
}

void bindKeyCode(KeyCode code, KeySym sym)
{
    KeySym syms[2] = {sym, sym};
    XChangeKeyboardMapping(dpy, code, 2, syms, 1);
}

std::map<char32_t, KeyCode>::iterator bindLetter(char32_t letter)
{
    auto it = boundLetters.find(letter);
    if (it == boundLetters.end()) {
        if (spareCodes.empty())
            return boundLetters.end();
        const KeyCode code = spareCodes[nextSpare++ % spareCodes.size()];
        std::erase_if(boundLetters, [code](const auto &entry) { return entry.second == code; });
        bindKeyCode(code, KeySym(0x1000000 + letter));
        it = boundLetters.emplace(letter, code).first;
    }
    return it;
}

void typeLetter(char32_t letter)
{
    const auto it = bindLetter(letter);
    if (it == boundLetters.end())
        return;
    keyEvent(it->second, true);
    keyEvent(it->second, false);
}

void unbindLetters()
{
    for (KeyCode c : spareCodes)
        bindKeyCode(c, NoSymbol);
    XSync(dpy, False);
}

QString utf8(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// ---- Checks --------------------------------------------------------------------

struct Counts {
    int checks = 0, alive = 0, size = 0, picture = 0, overview = 0, disc = 0, focus = 0;
};

// Waits until the program shows a state that passes, for at most `seconds`:
// a flush between two rectangles of a repaint can be caught half done.
Shown settledState(double seconds, QString *failure)
{
    const double deadline = nowS() + seconds;
    Shown s;
    for (;;) {
        XSync(dpy, False);
        if (!alive()) {
            *failure = QStringLiteral("the program is not running");
            return {};
        }
        const QSize size = clientSize();
        if (size != clientArea) {
            *failure = QStringLiteral("the client area is %1 x %2").arg(size.width()).arg(size.height());
        } else {
            s = classify(grabMapArea());
            if (s.ok) {
                failure->clear();
                return s;
            }
            *failure = s.problem;
        }
        if (nowS() > deadline)
            return s;
        sleepMs(20);
    }
}

bool focused()
{
    Window focus;
    int revert;
    XGetInputFocus(dpy, &focus, &revert);
    for (Window w = focus; w && w != root;) {
        if (w == window)
            return true;
        Window r, parent, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(dpy, w, &r, &parent, &children, &n))
            return false;
        if (children)
            XFree(children);
        w = parent;
    }
    return false;
}

QString describe(const Shown &s)
{
    const QString view = viewName(s.view);
    if (s.place < 0)
        return view + QStringLiteral(", no disc");
    const locator::PlaceEntry &p = *locator::placeAt(s.place);
    return QStringLiteral("%1, disc on %2 at (%3, %4)")
        .arg(view, locator::toQString(p.label))
        .arg(p.left)
        .arg(p.top);
}

// ---- The soak ------------------------------------------------------------------

// Whether the screen shows the place of `row` on its map: across the disc's
// middle row, its centre inverted and the map as it is just outside it. A
// quick look, made after every selection; the full comparison follows
// every batch.
bool placeShown(int row)
{
    const locator::PlaceEntry &p = *locator::placeAt(row);
    const QImage &pic = pictures[locator::mapViewSlot(p.region)];
    const int cx = discCentre(p).x(), cy = discCentre(p).y();
    const int reach = locator::markerCentre + 2 * discEdge;
    const QRect strip = QRect(cx - reach, cy, 2 * reach + 1, 1) & mapArea;
    const QImage shown = grab(strip);
    if (shown.isNull())
        return false;
    for (int x = strip.left(); x <= strip.right(); ++x) {
        const QRgb want = pic.pixel(x - mapArea.left(), cy - mapArea.top());
        const QRgb got = shown.pixel(x - strip.left(), 0);
        if (x == cx && ((got ^ ~want) & 0xFFFFFF))
            return false;
        if (std::abs(x - cx) >= locator::markerCentre + discEdge && ((got ^ want) & 0xFFFFFF))
            return false;
    }
    return true;
}

bool soak(int selections)
{
    std::printf("== soak: %d selections through XTest\n", selections);
    std::mt19937 rng(13);
    constexpr int lastRow = locator::placeCount - 1;
    int row = 0;
    tap(XK_Home);
    flush();
    auto expectRow = [&](int done) {
        QString failure;
        const double deadline = nowS() + 10;
        for (;;) {
            const Shown s = settledState(0, &failure);
            if (s.ok && s.place == row)
                return true;
            if (nowS() > deadline) {
                const locator::PlaceEntry &p = *locator::placeAt(row);
                std::printf("FAIL: after %d selections row %d (%s) is selected, but the screen shows %s\n",
                            done, row, qPrintable(locator::toQString(p.label)),
                            qPrintable(s.ok ? describe(s) : failure));
                return false;
            }
            sleepMs(5);
        }
    };
    if (!expectRow(0))
        return false;
    std::vector<std::pair<int, long>> series;
    const double start = nowS();
    constexpr int batch = 100, sample = 10000;
    long quickLooks = 0;
    for (int done = 0; done < selections;) {
        for (int i = 0; i < batch && done < selections; ++i, ++done) {
            // A key that moves the selection; at the ends, the only ones that do.
            const int pick = int(rng() % 20);
            if (row == 0 || (row < lastRow && pick < 9)) {
                tap(XK_Down);
                ++row;
            } else if (row == lastRow || pick < 18) {
                tap(XK_Up);
                --row;
            } else if (pick == 18) {
                tap(XK_Home);
                row = 0;
            } else {
                tap(XK_End);
                row = lastRow;
            }
            // Each selection is shown before the next key.
            flush();
            const double deadline = nowS() + 10;
            while (!placeShown(row)) {
                if (nowS() > deadline || !alive()) {
                    std::printf("FAIL: selection %d, row %d, did not show on the screen\n", done + 1, row);
                    return false;
                }
                ++quickLooks;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        if (!expectRow(done))
            return false;
        if (done % sample == 0) {
            series.emplace_back(done, residentKb());
            std::printf("  %6d selections  resident %7.1f MB  (%.0f s)\n", done, series.back().second / 1024.0,
                        nowS() - start);
            std::fflush(stdout);
        }
    }
    std::printf("  %d selections in %.0f s, each shown before the next (%ld repeated looks), every %d compared "
                "whole with the picture and its disc\n",
                selections, nowS() - start, quickLooks, batch);
    std::printf("memory series (MB):");
    for (const auto &[n, kb] : series)
        std::printf(" %.1f", kb / 1024.0);
    std::printf("\n");
    if (series.size() >= 2) {
        long peak = 0;
        for (std::size_t i = 1; i < series.size(); ++i)
            peak = std::max(peak, series[i].second);
        const long growth = peak - series.front().second;
        std::printf("growth after the first %d: %+ld kB (allowed: 1024 kB)\n", sample, growth);
        if (growth > 1024) {
            std::printf("FAIL: resident memory grew by more than 1 MB\n");
            return false;
        }
    }
    return true;
}

// ---- The monkey ----------------------------------------------------------------

struct Monkey {
    std::mt19937_64 rng;
    std::deque<QString> recent; // events since the last good check
    int linkClicks = 0;
    std::map<QString, int> kinds;
    QRect linkArea; // the link's rectangle, in window client coordinates

    Monkey(std::uint64_t seed, QRect link) : rng(seed), linkArea(link) {}

    int pick(int n) { return int(rng() % std::uint64_t(n)); }
    QPoint anywhere() { return {pick(clientArea.width()), pick(clientArea.height())}; }
    QPoint onLink()
    {
        return {linkArea.left() + pick(linkArea.width()), linkArea.top() + pick(linkArea.height())};
    }
    static QString at(QPoint p) { return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y()); }

    void log(int n, const QString &kind, const QString &what)
    {
        ++kinds[kind];
        recent.push_back(QStringLiteral("#%1 %2").arg(n).arg(what));
    }

    void click(QPoint p, unsigned int b, int times)
    {
        moveTo(p);
        for (int i = 0; i < times; ++i) {
            button(b, true);
            button(b, false);
        }
    }

    // One random event; its description goes to the log.
    void step(int n)
    {
        const int r = pick(100);
        if (r < 42) {
            key(n);
        } else if (r < 54) {
            const QPoint p = anywhere();
            moveTo(p);
            log(n, QStringLiteral("move"), QStringLiteral("move to %1").arg(at(p)));
        } else if (r < 66) {
            const QPoint p = anywhere();
            const unsigned int b = pick(6) == 0 ? 3 : pick(8) == 0 ? 2 : 1;
            click(p, b, 1);
            log(n, QStringLiteral("click"), QStringLiteral("click button %1 at %2").arg(b).arg(at(p)));
        } else if (r < 72) {
            const QPoint p = anywhere();
            click(p, 1, 2);
            log(n, QStringLiteral("double click"), QStringLiteral("double click at %1").arg(at(p)));
        } else if (r < 80) {
            const QPoint a = anywhere(), b = anywhere();
            const int steps = 2 + pick(6);
            moveTo(a);
            button(1, true);
            for (int i = 1; i <= steps; ++i)
                moveTo(a + (b - a) * i / steps);
            button(1, false);
            log(n, QStringLiteral("drag"), QStringLiteral("drag from %1 to %2").arg(at(a), at(b)));
        } else if (r < 90) {
            const QPoint p = anywhere();
            const unsigned int b = 4 + unsigned(pick(4)); // up, down, left, right
            const int notches = 1 + pick(5);
            click(p, b, notches);
            log(n, QStringLiteral("wheel"),
                QStringLiteral("wheel %1 x%2 at %3")
                    .arg(b == 4   ? "up"
                         : b == 5 ? "down"
                         : b == 6 ? "left"
                                  : "right")
                    .arg(notches)
                    .arg(at(p)));
        } else if (r < 94) {
            const QPoint p = onLink();
            moveTo(p);
            log(n, QStringLiteral("link hover"), QStringLiteral("hover the link at %1").arg(at(p)));
        } else if (r < 97) {
            const QPoint p = onLink();
            click(p, 1, 1);
            ++linkClicks;
            log(n, QStringLiteral("link click"), QStringLiteral("click the link at %1").arg(at(p)));
        } else {
            const int ms = 100 + pick(700);
            flush();
            sleepMs(ms);
            log(n, QStringLiteral("pause"), QStringLiteral("pause %1 ms").arg(ms));
        }
        flush();
        sleepMs(1 + pick(6));
    }

    void key(int n)
    {
        const int r = pick(100);
        if (r < 30) {
            const char c = char('a' + pick(26));
            const bool shift = pick(5) == 0;
            tap(KeySym(c), shift);
            log(n, QStringLiteral("key"), QStringLiteral("key %1").arg(QChar(shift ? c - 'a' + 'A' : c)));
        } else if (r < 55) {
            const char32_t letter = vietnameseLetters[std::size_t(pick(int(vietnameseLetters.size())))];
            typeLetter(letter);
            log(n, QStringLiteral("Vietnamese letter"), QStringLiteral("key %1").arg(utf8(letter)));
        } else {
            static const std::vector<std::pair<KeySym, const char *>> keys = {
                {XK_BackSpace, "BackSpace"},
                {XK_BackSpace, "BackSpace"},
                {XK_Up, "Up"},
                {XK_Down, "Down"},
                {XK_Left, "Left"},
                {XK_Right, "Right"},
                {XK_Prior, "Page_Up"},
                {XK_Next, "Page_Down"},
                {XK_Home, "Home"},
                {XK_End, "End"},
                {XK_Tab, "Tab"},
                {XK_space, "space"},
                {XK_Return, "Return"},
                {XK_Escape, "Escape"},
                {XK_Delete, "Delete"},
                {XK_1, "1"},
            };
            const auto &[sym, name] = keys[std::size_t(pick(int(keys.size())))];
            if (sym == XK_Tab && pick(3) == 0) {
                tap(sym, true);
                log(n, QStringLiteral("key"), QStringLiteral("key Shift+Tab"));
            } else {
                tap(sym);
                log(n, QStringLiteral("key"), QStringLiteral("key %1").arg(QLatin1String(name)));
            }
        }
    }
};

// Typing "hồ" selects the first place whose label begins with it, as the
// list's type-ahead finds it: the letters the monkey types reach the program
// as the letters they are.
bool vietnameseTypingWorks()
{
    constexpr char32_t letter = U'ồ';
    const QString typed = QStringLiteral("h") + utf8(letter);
    const int row = tracuu::TypeAhead::firstMatch(locator::catalogueLabels(), typed);
    if (row < 0) {
        std::printf("FAIL: no place begins with \"%s\"\n", qPrintable(typed));
        return false;
    }
    bindLetter(letter);
    XSync(dpy, False);
    sleepMs(700); // a fresh type-ahead prefix, and the new key map taken up
    tap(XK_h);
    typeLetter(letter);
    flush();
    QString failure;
    const double deadline = nowS() + 5;
    for (;;) {
        const Shown s = settledState(0, &failure);
        if (s.ok && s.place == row) {
            std::printf("typed \"%s\" through XTest: %s\n", qPrintable(typed), qPrintable(describe(s)));
            return true;
        }
        if (nowS() > deadline) {
            std::printf("FAIL: typed \"%s\", expected the disc on row %d, the screen shows %s\n",
                        qPrintable(typed), row, qPrintable(s.ok ? describe(s) : failure));
            return false;
        }
        sleepMs(20);
    }
}

bool monkey(int events, std::uint64_t seed, const QString &openedLog)
{
    std::printf("== monkey: %d random events, seed %llu\n", events, static_cast<unsigned long long>(seed));
    std::fflush(stdout);
    const tracuu::ControlDef *link = tracuu::TFORM1().control(QStringLiteral("VrWebLabel1"));
    if (!link) {
        std::printf("FAIL: the window's definition has no link VrWebLabel1\n");
        return false;
    }
    Monkey m(seed, link->bounds);
    Counts counts;
    std::map<QString, int> viewsSeen;
    const double start = nowS();
    for (int n = 1; n <= events; ++n) {
        m.step(n);
        // A program that has gone is reported at once, not at the next check.
        if (n % 250 != 0 && n != events && alive())
            continue;
        flush();
        ++counts.checks;
        QString failure;
        const Shown s = settledState(3, &failure);
        const bool ok = failure.isEmpty();
        if (alive())
            ++counts.alive;
        if (alive() && clientSize() == clientArea)
            ++counts.size;
        if (ok) {
            ++counts.picture;
            ++(s.place < 0 ? counts.overview : counts.disc);
            ++viewsSeen[viewName(s.view)];
            if (focused())
                ++counts.focus;
        }
        if (!ok) {
            std::printf("FAIL after event %d: %s\n", n, qPrintable(failure));
            std::printf("seed %llu; the events since the last good check:\n",
                        static_cast<unsigned long long>(seed));
            for (const QString &e : m.recent)
                std::printf("  %s\n", qPrintable(e));
            std::printf("rerun: SOAK_SEED=%llu ./dev.sh soak\n", static_cast<unsigned long long>(seed));
            return false;
        }
        m.recent.clear();
    }
    std::printf("  %d events in %.0f s:", events, nowS() - start);
    for (const auto &[kind, n] : m.kinds)
        std::printf(" %s %d,", qPrintable(kind), n);
    std::printf("\n");
    std::printf("invariant counts over %d checks (one every 250 events):\n", counts.checks);
    std::printf("  process alive                         %d of %d\n", counts.alive, counts.checks);
    std::printf(
        "  %-38s%d of %d\n",
        qPrintable(QStringLiteral("client area %1 x %2").arg(clientArea.width()).arg(clientArea.height())),
        counts.size, counts.checks);
    std::printf("  map area one picture, disc on a place %d of %d  (overview without disc %d, region map with "
                "disc %d)\n",
                counts.picture, counts.checks, counts.overview, counts.disc);
    std::printf("  maps seen at checks:");
    for (const auto &[view, n] : viewsSeen)
        std::printf(" %s %d", qPrintable(view), n);
    std::printf("\n  keyboard focus in the window          %d of %d\n", counts.focus, counts.checks);
    bool ok = counts.alive == counts.checks && counts.size == counts.checks && counts.picture == counts.checks;
    if (!openedLog.isEmpty()) {
        sleepMs(500);
        QFile f(openedLog);
        QList<QByteArray> lines;
        if (f.open(QIODevice::ReadOnly))
            lines = f.readAll().split('\n');
        const QByteArray url(tracuu::publisherUrl.data(), qsizetype(tracuu::publisherUrl.size()));
        int opened = 0, wrong = 0;
        for (const QByteArray &l : lines) {
            if (l.isEmpty())
                continue;
            ++opened;
            if (l != url)
                ++wrong;
        }
        std::printf(
            "  link: %d clicks on its rectangle, the opener started %d times, %d with another address\n",
            m.linkClicks, opened, wrong);
        if (wrong) {
            std::printf("FAIL: the opener was asked for another address\n");
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 6) {
        std::fprintf(stderr, "usage: soak_driver PID WINDOW SELECTIONS EVENTS SEED [OPENED_LOG]\n");
        return 2;
    }
    pid = pid_t(std::atol(argv[1]));
    window = Window(std::strtoul(argv[2], nullptr, 0));
    const int selections = std::atoi(argv[3]);
    const int events = std::atoi(argv[4]);
    const std::uint64_t seed = std::strtoull(argv[5], nullptr, 10);
    const QString opened = argc > 6 ? QString::fromLocal8Bit(argv[6]) : QString();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "soak_driver: cannot open the display\n");
        return 2;
    }
    int ev, er, major, minor;
    if (!XTestQueryExtension(dpy, &ev, &er, &major, &minor)) {
        std::fprintf(stderr, "soak_driver: the X server has no XTest\n");
        return 2;
    }
    // A window that has gone makes requests on it fail; the checks report
    // that, so the errors themselves are not fatal here.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    root = DefaultRootWindow(dpy);
    decodePictures();
    findSpareKeyCodes();

    bool ok = soak(selections);
    if (ok)
        ok = vietnameseTypingWorks();
    if (ok)
        ok = monkey(events, seed, opened);
    unbindLetters();
    XCloseDisplay(dpy);
    std::printf("%s\n", ok ? "soak and monkey passed" : "FAILED");
    return ok ? 0 : 1;
}
