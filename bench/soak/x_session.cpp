/*
 * Wraps one X display connection aimed at one client window and its process. XTest fakes keys,
 * buttons and motion in the window's client coordinates, XGetImage reads pixels back, and /proc
 * gives liveness and resident memory. Letters with no key are typed by rebinding key codes that
 * were empty when the session opened; boundLetters_ maps each letter to the code that carries it
 * now. The destructor clears those codes. Calls only queue requests: flush sends them, and sync
 * also waits for the server.
 */
#include "x_session.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <signal.h>

#include <cstring>
#include <type_traits>

namespace soak {

// These keep the header's own type names identical to the Xlib types, so the header need not
// include Xlib.
static_assert(std::is_same_v<WindowId, Window>);
static_assert(std::is_same_v<KeySymbol, KeySym>);
static_assert(std::is_same_v<std::uint8_t, KeyCode>);
static_assert(std::is_same_v<_XDisplay, Display>);

std::unique_ptr<XSession> XSession::open(pid_t pid, WindowId window, QString *error)
{
    // A null name uses the DISPLAY environment variable.
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        *error = QStringLiteral("cannot open the display");
        return nullptr;
    }
    int event, errorBase, major, minor;
    if (!XTestQueryExtension(display, &event, &errorBase, &major, &minor)) {
        XCloseDisplay(display);
        *error = QStringLiteral("the X server has no XTest");
        return nullptr;
    }
    // A window that has gone makes requests on it fail; the checks report
    // that, so the errors themselves are not fatal here.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    // Spare key codes are recorded before any letter can need one.
    std::unique_ptr<XSession> session(new XSession(display, pid, window));
    session->findSpareKeyCodes();
    return session;
}

XSession::XSession(_XDisplay *display, pid_t pid, WindowId window)
    : display_(display), root_(DefaultRootWindow(display)), window_(window), pid_(pid)
{
}

XSession::~XSession()
{
    // Every spare code is reset to NoSymbol, used or not. The sync makes those changes reach the
    // server before the connection closes.
    for (KeyCodeValue c : spareCodes_)
        bindKeyCode(c, NoSymbol);
    XSync(display_, False);
    XCloseDisplay(display_);
}

QPoint XSession::clientOrigin() const
{
    int x = 0, y = 0;
    Window child;
    // Maps the window's (0, 0) to root coordinates. grab and moveTo add this origin, so callers
    // work in client coordinates.
    XTranslateCoordinates(display_, window_, root_, 0, 0, &x, &y, &child);
    return {x, y};
}

QSize XSession::clientSize() const
{
    XWindowAttributes a;
    // A window that has gone gives an empty size, which fails the size check.
    if (!XGetWindowAttributes(display_, window_, &a))
        return {};
    return {a.width, a.height};
}

QImage XSession::grab(QRect area) const
{
    const QPoint o = clientOrigin() + area.topLeft();
    // Reads from the root window at the client's position, so the result is what the screen shows
    // there, including anything drawn over the window.
    XImage *xi = XGetImage(display_, root_, o.x(), o.y(), unsigned(area.width()), unsigned(area.height()),
                           AllPlanes, ZPixmap);
    if (!xi)
        return {};
    QImage image(area.size(), QImage::Format_RGB32);
    // With 32-bit little-endian pixels and 8-bit masks, each row is copied unchanged. Otherwise
    // every pixel is fetched and shifted by 16, 8 and 0.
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

bool XSession::focused() const
{
    Window focus;
    int revert;
    XGetInputFocus(display_, &focus, &revert);
    // Climbs from the focus window through its parents. Focus counts as ours if the chain reaches
    // window_ before the root.
    for (Window w = focus; w && w != root_;) {
        if (w == window_)
            return true;
        Window r, parent, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(display_, w, &r, &parent, &children, &n))
            return false;
        if (children)
            XFree(children);
        w = parent;
    }
    return false;
}

bool XSession::alive() const
{
    // kill with signal 0 only tests that the pid exists, and a zombie still does. The state letter
    // after the last ')' of /proc stat is read as well; Z or X counts as gone. The last ')' is
    // used because the command name may itself contain one.
    if (kill(pid_, 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid_));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray s = stat.readAll();
    const qsizetype close = s.lastIndexOf(')');
    return close > 0 && s.size() > close + 2 && s[close + 2] != 'Z' && s[close + 2] != 'X';
}

long XSession::residentKb() const
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid_));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // VmRSS is given in kB. A missing file or line gives -1.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

void XSession::flush()
{
    XFlush(display_);
}

void XSession::sync()
{
    XSync(display_, False);
}

XSession::KeyCodeValue XSession::codeOf(KeySymbol sym) const
{
    return XKeysymToKeycode(display_, sym);
}

void XSession::keyEvent(KeyCodeValue code, bool down)
{
    XTestFakeKeyEvent(display_, code, down, CurrentTime);
}

void XSession::tap(KeySymbol sym, bool shift)
{
    // Key code 0 means no key carries the symbol, and nothing is sent. Shift is pressed before and
    // released after the key.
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

void XSession::moveTo(QPoint client)
{
    const QPoint p = clientOrigin() + client;
    // A screen of -1 moves the pointer on the current screen.
    XTestFakeMotionEvent(display_, -1, p.x(), p.y(), CurrentTime);
}

void XSession::button(unsigned int b, bool down)
{
    XTestFakeButtonEvent(display_, b, down, CurrentTime);
}

// Vietnamese letters have no key on the virtual keyboard. As a Vietnamese
// keyboard layout would, a letter is bound to an unused key code, by its
// Unicode key symbol, before its key is pressed; the program sees an
// ordinary key press carrying the letter. The virtual keyboard has only a
// few unused codes, so they are bound again in turn as letters need them.
// The server sends the program the new mapping before the key press.
void XSession::findSpareKeyCodes()
{
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(display_, &minCode, &maxCode);
    int perCode = 0;
    // The map holds perCode symbols per code. A code is spare only when all of its symbols are
    // NoSymbol.
    KeySym *map = XGetKeyboardMapping(display_, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    for (int c = minCode; c <= maxCode; ++c) {
        bool empty = true;
        for (int i = 0; i < perCode; ++i)
            empty = empty && map[(c - minCode) * perCode + i] == NoSymbol;
        if (empty)
            spareCodes_.push_back(KeyCode(c));
    }
    XFree(map);
}

void XSession::bindKeyCode(KeyCodeValue code, KeySymbol sym)
{
    // The same symbol fills the unshifted and shifted columns, so the key yields the letter
    // whether or not Shift is down.
    KeySym syms[2] = {sym, sym};
    XChangeKeyboardMapping(display_, code, 2, syms, 1);
}

std::map<char32_t, XSession::KeyCodeValue>::iterator XSession::boundKey(char32_t letter)
{
    auto it = boundLetters_.find(letter);
    if (it == boundLetters_.end()) {
        if (spareCodes_.empty())
            return boundLetters_.end();
        // Codes are reused round robin: with three spare codes, the fourth new letter takes the
        // first code back. The letter that held it is dropped, so no two letters point at one
        // code. 0x1000000 plus the code point is X's Unicode key symbol.
        const KeyCode code = spareCodes_[nextSpare_++ % spareCodes_.size()];
        std::erase_if(boundLetters_, [code](const auto &entry) { return entry.second == code; });
        bindKeyCode(code, KeySym(0x1000000 + letter));
        it = boundLetters_.emplace(letter, code).first;
    }
    return it;
}

bool XSession::bindLetter(char32_t letter)
{
    // False only when the keyboard had no spare code.
    return boundKey(letter) != boundLetters_.end();
}

void XSession::typeLetter(char32_t letter)
{
    const auto it = boundKey(letter);
    if (it == boundLetters_.end())
        return;
    keyEvent(it->second, true);
    keyEvent(it->second, false);
}

} // namespace soak
