// Watches a virtual screen for the window of a given title and prints where
// its client area is when its frame (or the window itself, without a window
// manager) is mapped, and every later change of that place or size, as the X
// server reports them:
//   window_watch TITLE
// prints "ready" once it listens, then
//   shown X Y WIDTH HEIGHT    the client area when its frame was mapped
//   moved X Y WIDTH HEIGHT    each later change
// and ends when the window is destroyed (or the watcher is killed).
//
// The frame's position is taken from the events themselves, not asked for
// after them: a frame that the manager moves right after mapping it would
// otherwise be found at its new place already, and the jump missed.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace {

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> Reply<T> reply(T *r)
{
    return Reply<T>(r, &std::free);
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0, border = 0;
    bool operator==(const Rect &o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

struct Watch {
    xcb_connection_t *c = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t netWmName = 0, utf8 = 0;
    std::string title;
    // Every child of the root as the root's events describe it: frames, and
    // clients that no manager has put into a frame.
    std::map<xcb_window_t, Rect> topLevels;
    xcb_window_t target = 0, targetTop = 0;
    std::optional<Rect> last;
};

xcb_atom_t atom(xcb_connection_t *c, const char *name)
{
    const auto r =
        reply(xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : XCB_NONE;
}

bool titled(const Watch &w, xcb_window_t window)
{
    for (const auto &[property, type] :
         {std::pair{w.netWmName, w.utf8}, std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_ANY)}}) {
        const auto r = reply(
            xcb_get_property_reply(w.c, xcb_get_property(w.c, 0, window, property, type, 0, 256), nullptr));
        if (!r || xcb_get_property_value_length(r.get()) == 0)
            continue;
        const std::string name(static_cast<const char *>(xcb_get_property_value(r.get())),
                               size_t(xcb_get_property_value_length(r.get())));
        return name.rfind(w.title, 0) == 0;
    }
    return false;
}

// The titled window in `window` or below it (a frame holds the client a
// level or two down), or 0.
xcb_window_t titledWithin(const Watch &w, xcb_window_t window, int depth = 3)
{
    if (titled(w, window))
        return window;
    if (depth == 0)
        return 0;
    const auto tree = reply(xcb_query_tree_reply(w.c, xcb_query_tree(w.c, window), nullptr));
    if (!tree)
        return 0;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (const xcb_window_t found = titledWithin(w, children[i], depth - 1))
            return found;
    return 0;
}

// The client area by the root's own record of the top level that holds
// it, and the client's place inside that, which no manager changes while it
// moves the frame.
std::optional<Rect> clientArea(const Watch &w)
{
    if (!w.topLevels.count(w.targetTop))
        return std::nullopt;
    const auto geometry = reply(xcb_get_geometry_reply(w.c, xcb_get_geometry(w.c, w.target), nullptr));
    const auto offset = reply(xcb_translate_coordinates_reply(
        w.c, xcb_translate_coordinates(w.c, w.target, w.targetTop, 0, 0), nullptr));
    if (!geometry || !offset)
        return std::nullopt;
    const Rect top = w.topLevels.at(w.targetTop);
    // A window's position is that of its border's outer corner.
    return Rect{top.x + top.border + offset->dst_x, top.y + top.border + offset->dst_y, geometry->width,
                geometry->height};
}

void report(Watch &w)
{
    const std::optional<Rect> now = clientArea(w);
    if (!now || (w.last && *w.last == *now))
        return;
    std::printf("%s %d %d %d %d\n", w.last ? "moved" : "shown", now->x, now->y, now->w, now->h);
    std::fflush(stdout);
    w.last = now;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_watch TITLE\n");
        return 2;
    }
    Watch w;
    w.title = argv[1];
    int number = 0;
    w.c = xcb_connect(nullptr, &number);
    if (xcb_connection_has_error(w.c)) {
        std::fprintf(stderr, "window_watch: no X server\n");
        return 2;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(w.c));
    for (; it.rem && number > 0; --number)
        xcb_screen_next(&it);
    w.root = it.data->root;
    w.netWmName = atom(w.c, "_NET_WM_NAME");
    w.utf8 = atom(w.c, "UTF8_STRING");
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(w.c, w.root, XCB_CW_EVENT_MASK, &rootMask);
    // The top levels there already (the manager's own among them).
    if (const auto tree = reply(xcb_query_tree_reply(w.c, xcb_query_tree(w.c, w.root), nullptr))) {
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            const auto g = reply(xcb_get_geometry_reply(w.c, xcb_get_geometry(w.c, children[i]), nullptr));
            if (g)
                w.topLevels[children[i]] = {g->x, g->y, g->width, g->height, g->border_width};
        }
    }
    xcb_flush(w.c);
    std::printf("ready\n");
    std::fflush(stdout);

    // Only the root's events: what shows on the screen is a top level, and
    // its map and moves are reported to the root, so nothing of the window
    // can happen before the watcher listens.
    while (auto *raw = xcb_wait_for_event(w.c)) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto *e = reinterpret_cast<xcb_create_notify_event_t *>(raw);
            w.topLevels[e->window] = {e->x, e->y, e->width, e->height, e->border_width};
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto *e = reinterpret_cast<xcb_configure_notify_event_t *>(raw);
            // A copy a manager sends its client is no news of the windows.
            if (raw->response_type & 0x80)
                break;
            w.topLevels[e->window] = {e->x, e->y, e->width, e->height, e->border_width};
            if (e->window == w.targetTop)
                report(w);
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto *e = reinterpret_cast<xcb_map_notify_event_t *>(raw);
            if (!w.target)
                if ((w.target = titledWithin(w, e->window)))
                    w.targetTop = e->window;
            if (e->window == w.targetTop)
                report(w);
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto *e = reinterpret_cast<xcb_reparent_notify_event_t *>(raw);
            if (e->parent != w.root)
                w.topLevels.erase(e->window);
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto *e = reinterpret_cast<xcb_destroy_notify_event_t *>(raw);
            if (e->window == w.targetTop)
                return 0;
            w.topLevels.erase(e->window);
            break;
        }
        default: break;
        }
    }
    return 0;
}
