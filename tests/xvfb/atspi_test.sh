#!/usr/bin/env bash
# A screen reader's view of the real program: through AT-SPI, on a private
# session bus, it reads the window's tree, selects two places (the map
# shows each with its disc, as a click would) and presses the link (the
# opener runs once, as a click would).
#   atspi_test.sh PROGRAM MAPS_DIR
set -u
program=$1
maps=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
on_own_screen 1280x800 "$0" "$@"
need openbox xdotool xprop xwininfo import convert dbus-daemon dbus-send
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || fail "at-spi-bus-launcher is not installed (./dev.sh test installs at-spi2-core)"
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is not installed (./dev.sh test installs python3-pyatspi)"
start_window_manager
scratch=$(mktemp -d)
pid= bus= atspi=
trap 'kill $pid $atspi 2>/dev/null; kill $bus 2>/dev/null; kill $WM_PID 2>/dev/null; rm -rf "$scratch" "$XDG_RUNTIME_DIR"' EXIT
export XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"

# A session bus of its own; the accessibility bus and its registry are
# started from it and end with it.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$scratch/bus" --print-address=3 \
    3>"$scratch/address" >"$scratch/dbus.log" 2>&1 &
bus=$!
eventually test -s "$scratch/address" || fail "the session bus did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/address")
export DBUS_SESSION_BUS_ADDRESS
unset AT_SPI_BUS_ADDRESS NO_AT_BRIDGE
# Started by hand, not on demand, so that it is ours; asking for
# org.a11y.Bus before it owns the name would start another launcher.
GSETTINGS_BACKEND=memory "$launcher" --launch-immediately >"$scratch/launcher.log" 2>&1 &
atspi=$!
owned() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.Bus 2>/dev/null | grep -qw "$atspi"
}
has_owner() {
    dbus-send --session --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}
eventually has_owner && owned || fail "the accessibility bus did not start"
# Accessibility switched on the way a desktop's settings or a screen reader
# do it, through the bus's status property, which every version of the
# launcher accepts (its command-line switch for it is gone in newer ones).
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null ||
    fail "accessibility could not be switched on"

cat >"$scratch/xdg-open" <<'STANDIN'
#!/bin/sh
printf '%s\n' "$*" >>"$(dirname "$0")/opened"
STANDIN
chmod +x "$scratch/xdg-open"
PATH="$scratch:$PATH" XDG_CURRENT_DESKTOP= DESKTOP_SESSION= QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" &
pid=$!
win=$(wait_for_window "$WINDOW_CAPTION") || fail "no window appeared"
# Where the client area is once the window has settled in its place.
disc_at() { local cx cy; read -r cx cy _ _ < <(client_geometry "$win"); disc_shown_at "$cx" "$cy" "$@"; }

# The checker prints what it did; what the screen shows is checked here.
while IFS= read -r line; do
    case $line in
    ok:*) pass "${line#ok: }" ;;
    FAIL:*) failed "${line#FAIL: }" ;;
    "place 0")
        eventually disc_at "$maps/${PLACE_REGION[0]}.jpg" "${PLACE_LEFT[0]}" "${PLACE_TOP[0]}" &&
            pass "Bách Hoa Cốc shows on its map with its disc" || failed "no disc on Bách Hoa Cốc"
        touch "$scratch/0" ;;
    "place 10")
        eventually disc_at "$maps/${PLACE_REGION[10]}.jpg" "${PLACE_LEFT[10]}" "${PLACE_TOP[10]}" &&
            pass "Cổ Lãng Dữ shows on its map with its disc" || failed "no disc on Cổ Lãng Dữ"
        touch "$scratch/10" ;;
    "link pressed")
        opened() { [ -s "$scratch/opened" ]; }
        eventually opened && sleep 0.3 && [ "$(cat "$scratch/opened")" = "$PUBLISHER_URL" ] &&
            pass "pressing the link opened $PUBLISHER_URL once" ||
            failed "pressing the link opened '$(cat "$scratch/opened" 2>/dev/null)'" ;;
    *) echo "$line" ;;
    esac
done < <(WINDOW_CAPTION=$WINDOW_CAPTION PLACE_COUNT=$PLACE_COUNT PUBLISHER_URL=$PUBLISHER_URL \
    DOUBLE_SPACE_ROW=$(row_of "Miêu Lĩnh  (95)") \
    /usr/bin/python3 -I "$here/atspi_check.py" "$(basename "$program")" "$scratch" 2>&1)
finish
