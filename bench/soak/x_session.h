#pragma once

// The X side of the soak and the monkey: one connection to the display, the
// program's window and process, and the keys and pointer XTest fakes.
//
// Xlib's headers define macros (None, Bool, Status, KeyPress...) that clash
// with Qt's, so they stay in the implementation; this header names the few
// X types it needs by their underlying integer types.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct _XDisplay;

namespace soak {

using WindowId = unsigned long;  // Xlib's Window
using KeySymbol = unsigned long; // Xlib's KeySym, an X11/keysym.h value

class XSession {
public:
    // Connects to the display of $DISPLAY to drive the program `pid` through
    // its top-level `window`; nullptr, with *error saying why, when the
    // display cannot be opened or has no XTest.
    static std::unique_ptr<XSession> open(pid_t pid, WindowId window, QString *error);
    // Gives the spare key codes back their empty mapping and disconnects.
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // The window's client area: its top-left corner on the screen, and its
    // size (empty once the window has gone).
    QPoint clientOrigin() const;
    QSize clientSize() const;
    // A rectangle of the client area as the screen shows it; null if it
    // cannot be read.
    QImage grab(QRect area) const;
    // Whether the keyboard focus is in the window or one of its children.
    bool focused() const;

    // Whether the program is still running (not gone, not a zombie).
    bool alive() const;
    // The program's resident memory in kB, -1 if it cannot be read.
    long residentKb() const;

    // Sends the requests made so far; sync() also waits for the server to
    // have handled them.
    void flush();
    void sync();

    // A press and release of the key of `sym`, with Shift held if asked.
    void tap(KeySymbol sym, bool shift = false);
    // Binds `letter` to a spare key code now, so that its key map reaches
    // the program ahead of the key press; false if there is no spare code.
    bool bindLetter(char32_t letter);
    // A press and release of the key bound to `letter`, binding it first.
    void typeLetter(char32_t letter);

    // The pointer, in window client coordinates, and its buttons.
    void moveTo(QPoint client);
    void button(unsigned int b, bool down);

private:
    using KeyCodeValue = std::uint8_t; // Xlib's KeyCode

    XSession(_XDisplay *display, pid_t pid, WindowId window);

    KeyCodeValue codeOf(KeySymbol sym) const;
    void keyEvent(KeyCodeValue code, bool down);
    void findSpareKeyCodes();
    void bindKeyCode(KeyCodeValue code, KeySymbol sym);
    std::map<char32_t, KeyCodeValue>::iterator boundKey(char32_t letter);

    _XDisplay *display_;
    WindowId root_;
    WindowId window_;
    pid_t pid_;
    // Letters have keys of their own only while bound to one of the key
    // codes the keyboard leaves empty; the codes are bound again in turn.
    std::vector<KeyCodeValue> spareCodes_;
    std::map<char32_t, KeyCodeValue> boundLetters_;
    std::size_t nextSpare_ = 0;
};

} // namespace soak
