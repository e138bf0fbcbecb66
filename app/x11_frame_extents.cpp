/*
 * Asks an X11 window manager for the frame it will put around one window, and turns the manager's
 * setting of that frame into a signal. The constructor interns the atoms it needs and installs
 * itself as an application-wide native event filter only if every one was interned. request()
 * checks that a manager is running and lists the request, then sends the request message. The
 * filter watches property notifications on the window and reads the new extents. The atom table is
 * the shared state: a netFrameExtents of XCB_NONE makes both request() and the filter do nothing.
 */
#include "x11_frame_extents.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace tracuu {

namespace {

// xcb hands back replies allocated with malloc, which the caller frees; the pointer is null when a
// request failed.
template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T *r)
{
    return Reply<T>(r, &std::free);
}

// Null before the application exists, on any other platform, or in a Qt built without xcb; every
// caller gives up then.
xcb_connection_t *connection()
{
#if QT_CONFIG(xcb)
    if (auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        return x11->connection();
#endif
    return nullptr;
}

// The root window of the window's screen. Nearly every display has one
// screen, which spares a round trip to the server.
xcb_window_t rootOf(xcb_connection_t *c, xcb_window_t window)
{
    const xcb_setup_t *setup = xcb_get_setup(c);
    if (xcb_setup_roots_length(setup) == 1)
        return xcb_setup_roots_iterator(setup).data->root;
    const auto tree = reply(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    return tree ? tree->root : XCB_NONE;
}

} // namespace

bool X11FrameExtents::internAtoms(std::uint32_t (&atoms)[atomCount])
{
    xcb_connection_t *c = connection();
    if (!c)
        return false;
    // Indexed by the Atom enum, so this order must match it; all requests are sent before any
    // reply is awaited.
    static constexpr const char *names[atomCount] = {"_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK",
                                                     "_NET_REQUEST_FRAME_EXTENTS", "_NET_FRAME_EXTENTS",
                                                     "WM_S0"};
    xcb_intern_atom_cookie_t cookies[atomCount];
    for (int i = 0; i < atomCount; ++i)
        cookies[i] = xcb_intern_atom(c, 0, uint16_t(std::strlen(names[i])), names[i]);
    bool all = true;
    for (int i = 0; i < atomCount; ++i) {
        const auto r = reply(xcb_intern_atom_reply(c, cookies[i], nullptr));
        atoms[i] = r ? r->atom : XCB_NONE;
        all = all && r;
    }
    return all;
}

X11FrameExtents::X11FrameExtents(std::uint32_t window, QObject *parent) : QObject(parent), window_(window)
{
    // A partial result is cleared here, so no atom is ever half-valid.
    if (internAtoms(atoms_))
        QCoreApplication::instance()->installNativeEventFilter(this);
    else
        std::fill(std::begin(atoms_), std::end(atoms_), XCB_NONE);
}

X11FrameExtents::~X11FrameExtents()
{
    // The application may already be gone when this object is destroyed.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool X11FrameExtents::available()
{
    return connection() != nullptr;
}

bool X11FrameExtents::request()
{
    xcb_connection_t *c = connection();
    if (!c || atoms_[netFrameExtents] == XCB_NONE)
        return false;
    const xcb_window_t root = rootOf(c, window_);
    if (root == XCB_NONE)
        return false;

    // A running manager names its check window on the root, lists what it
    // answers in _NET_SUPPORTED and holds the manager selection. All asked
    // for together: one round trip.
    const auto checkCookie = xcb_get_property(c, 0, root, atoms_[netSupportingWmCheck], XCB_ATOM_WINDOW, 0, 1);
    // Up to 4096 atoms of 32 bits; a longer list is cut there.
    const auto supportedCookie = xcb_get_property(c, 0, root, atoms_[netSupported], XCB_ATOM_ATOM, 0, 4096);
    const auto ownerCookie = xcb_get_selection_owner(c, atoms_[wmS0]);
    const auto check = reply(xcb_get_property_reply(c, checkCookie, nullptr));
    const auto supported = reply(xcb_get_property_reply(c, supportedCookie, nullptr));
    const auto owner = reply(xcb_get_selection_owner_reply(c, ownerCookie, nullptr));
    // Value lengths are in bytes: 4 is one window id.
    if (!check || check->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(check.get()) < 4)
        return false;
    // WM_S0 is the first screen's; a display of several screens (rare
    // these days) is not asked about it.
    const bool oneScreen = xcb_setup_roots_length(xcb_get_setup(c)) == 1;
    if (oneScreen && (!owner || owner->owner == XCB_NONE))
        return false;
    if (!supported || supported->type != XCB_ATOM_ATOM || supported->format != 32)
        return false;
    const auto *listed = static_cast<const xcb_atom_t *>(xcb_get_property_value(supported.get()));
    const int count = xcb_get_property_value_length(supported.get()) / 4;
    // The list holds value length / 4 atoms, for example 400 bytes gives 100 atoms.
    if (std::find(listed, listed + count, atoms_[netRequestFrameExtents]) == listed + count)
        return false;

    // The manager answers by setting the property on the window, which the
    // window's event mask (Qt selects property changes) brings back to us.
    xcb_client_message_event_t message{};
    // A client message to the root with the substructure masks, the form window managers take
    // requests in; its data is left zero.
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window_;
    message.type = atoms_[netRequestFrameExtents];
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    // Flushed so the request goes out now rather than at Qt's next flush.
    xcb_flush(c);
    return true;
}

bool X11FrameExtents::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (atoms_[netFrameExtents] == XCB_NONE || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit marks events sent by another client, so it is masked off and those count too.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    // A deletion of the property is ignored; only a new value is read and reported.
    if (notify->window == window_ && notify->atom == atoms_[netFrameExtents] &&
        notify->state == XCB_PROPERTY_NEW_VALUE)
        emit reported(read());
    return false; // Qt reads the new frame too
}

QMargins X11FrameExtents::read() const
{
    xcb_connection_t *c = connection();
    if (!c)
        return {};
    // A synchronous round trip, made from inside the event filter.
    const auto r = reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, window_, atoms_[netFrameExtents], XCB_ATOM_CARDINAL, 0, 4), nullptr));
    // Any mismatch gives empty margins, which are then reported as they are.
    if (!r || r->type != XCB_ATOM_CARDINAL || r->format != 32 || xcb_get_property_value_length(r.get()) < 16)
        return {};
    // left, right, top, bottom
    const auto *e = static_cast<const std::uint32_t *>(xcb_get_property_value(r.get()));
    // The property gives left, right, top, bottom, while QMargins takes left, top, right, bottom:
    // {4, 4, 28, 4} becomes left 4, top 28, right 4, bottom 4.
    return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
}

} // namespace tracuu
