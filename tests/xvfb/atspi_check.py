#!/usr/bin/python3 -I
"""A screen reader's view of the running program, through AT-SPI.

  atspi_check.py APP_NAME HANDSHAKE_DIR

Reads the tree, selects two places (through an item's action and through
the list's table interface), and presses the link. Prints one line per
check, "ok: ..." or "FAIL: ...", and exits 1 if any failed. After each
place it prints "place ROW" and waits until the caller, having looked at
the screen, creates HANDSHAKE_DIR/ROW. Needs Debian's
python3 with pyatspi.
"""

import os
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

import pyatspi  # noqa: E402

failures = 0


def check(ok, what):
    global failures
    print(f"{'ok' if ok else 'FAIL'}: {what}", flush=True)
    failures += 0 if ok else 1
    return ok


def pump(seconds=0.0):
    """Lets the events and replies that have arrived be handled."""
    ctx = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while ctx.pending():
            ctx.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def fresh(acc):
    """libatspi keeps names, states and children; read them anew."""
    acc.clearCache()
    return acc


def eventually(test, seconds=10.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump()
        try:
            if test():
                return True
        except GLib.GError:
            pass  # an object still being registered
        time.sleep(0.05)
    return False


def walk(acc):
    yield acc
    for i in range(fresh(acc).childCount):
        child = acc.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def named(root, role, name=None):
    return [a for a in walk(root) if a.getRoleName() == role and (name is None or a.name == name)]


def app_window(app_name):
    desktop = fresh(pyatspi.Registry.getDesktop(0))
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and fresh(app).name == app_name and app.childCount > 0:
            window = fresh(app.getChildAtIndex(0))
            if window.childCount > 0:
                return window
    return None


def main():
    app_name, handshake = sys.argv[1], sys.argv[2]
    # The window's facts, as the build wrote them (window_facts.sh).
    caption, url = os.environ["WINDOW_CAPTION"], os.environ["PUBLISHER_URL"]
    place_count, double_space_row = int(os.environ["PLACE_COUNT"]), int(os.environ["DOUBLE_SPACE_ROW"])
    window = None

    def found():
        nonlocal window
        window = app_window(app_name)
        return window is not None

    if not check(eventually(found, 20), f"{app_name} is on the accessibility desktop"):
        return 1
    check(window.getRoleName() == "frame" and window.name == caption,
          f"the window is a frame named by its caption ({window.getRoleName()} {window.name!r})")
    labels = {a.name for a in named(window, "label")}
    check({"TRA CỨU ĐỊA ĐIỂM VẠN DỰC", "Chọn Khu Vực:"} <= labels, f"title and heading are labels {sorted(labels)}")
    lists = named(window, "list", "Chọn Khu Vực:")
    if not check(len(lists) == 1, "the list is named by its heading"):
        return 1
    places = lists[0]
    check(places.childCount == place_count
          and fresh(places.getChildAtIndex(double_space_row)).name == "Miêu Lĩnh  (95)",
          f"the list holds the {place_count} places, letter for letter")
    links = named(window, "link", url)
    check(len(links) == 1, "the link is a link named by its address")

    def visible_maps():
        return [a for a in named(window, "image") if a.name.startswith("Bản đồ")
                and fresh(a).getState().contains(pyatspi.STATE_SHOWING)]

    shown = visible_maps()
    check([a.name for a in shown] == ["Bản đồ thế giới"], f"the overview is the map shown {[a.name for a in shown]}")

    descriptions = []

    def on_description(event):
        source = event.source
        descriptions.append((source.name, fresh(source).description))

    kind = "object:property-change:accessible-description"
    pyatspi.Registry.registerEventListener(on_description, kind)
    pump(0.5)  # the program learns of the listener before it acts

    def choose(row, how, region, label):
        item = fresh(places.getChildAtIndex(row))
        if how == "action":
            action = item.queryAction()
            names = [action.getName(i).lower() for i in range(action.nActions)]
            action.doAction(names.index("toggle"))
        else:
            places.queryTable().addRowSelection(row)
        selected = eventually(lambda: sorted(fresh(places).queryTable().getSelectedRows()) == [row])
        check(selected, f"{how}: {label} selected")
        map_name = f"Bản đồ {region}"
        told = eventually(lambda: (map_name, label) in descriptions)
        check(told, f"{how}: {map_name} now describes {label}, and said so")
        shown = [a.name for a in visible_maps()]
        check(shown == [map_name], f"{how}: {map_name} is the map shown {shown}")
        print(f"place {row}", flush=True)
        check(eventually(lambda: os.path.exists(os.path.join(handshake, str(row))), 30),
              f"{label} looked at on screen")

    choose(0, "action", "Đại Lý", "Bách Hoa Cốc (25)")
    choose(10, "table", "Đông Tống", "Cổ Lãng Dữ (115)")
    pyatspi.Registry.deregisterEventListener(on_description, kind)

    action = links[0].queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    check(names == ["press"], f"the link's action is press {names}")
    if names:
        action.doAction(0)
        print("link pressed", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
