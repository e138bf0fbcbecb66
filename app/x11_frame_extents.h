#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>

#include <cstdint>

namespace tracuu {

// The frame an X11 window manager puts around one of our windows, as it
// reports it in the window's _NET_FRAME_EXTENTS property: asked for before
// the window is mapped (_NET_REQUEST_FRAME_EXTENTS), and reported again
// whenever the manager changes it. Everything arrives as events; nothing
// here waits for the manager.
class X11FrameExtents : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // `window` is the native X11 window, already created.
    X11FrameExtents(std::uint32_t window, QObject *parent);
    ~X11FrameExtents() override;

    // Whether the program runs on X11 and this class can be used there.
    static bool available();

    // Asks the window manager for the frame it will give the window.
    // False if there is no manager, or it does not answer such requests:
    // then no answer comes until the window is mapped, if at all. A manager
    // is taken to answer when it lists the request as supported and holds
    // the screen's manager selection, as managers since ICCCM 2.0 do:
    // fluxbox 1.3 lists the request but never answers it, and holds no such
    // selection.
    bool request();

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

signals:
    // The manager has set the window's frame extents.
    void reported(const QMargins &extents);

private:
    enum Atom { netSupported, netSupportingWmCheck, netRequestFrameExtents, netFrameExtents, wmS0, atomCount };
    // The atoms by name, asked for together: one round trip.
    static bool internAtoms(std::uint32_t (&atoms)[atomCount]);
    QMargins read() const;

    std::uint32_t window_;
    std::uint32_t atoms_[atomCount] = {};
};

} // namespace tracuu
