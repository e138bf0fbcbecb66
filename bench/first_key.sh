#!/usr/bin/env bash
# Whether a key typed the moment the window appears shows on the screen,
# under a compositing window manager (mutter, X11) on a virtual screen:
# STARTS starts (50), each typing "t" 0 to 200 ms after the window has the
# focus, then comparing the marker's pixel on the screen with the window's
# own contents. Prints each start that the screen did not follow and the
# count.
#   bench/first_key.sh BUILD_DIR
# Needs mutter and libgl1-mesa-dri (its compositor draws with OpenGL), and
# the test tools (cmake --build BUILD_DIR --target window_watch
# window_facts_sh).
set -u
cd "$(dirname "$0")/.."
build=${1:-build}
TRACUU_FACTS=$build/window_facts.sh
. tests/xvfb/lib.sh
on_own_screen 1920x1080 "$0" "$@"
need mutter xdotool xprop xwininfo import convert dbus-daemon
maps=assets/maps
starts=${STARTS:-50}
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR HOME=$XDG_RUNTIME_DIR NO_AT_BRIDGE=1
pid= watch_pid= bus= wm=
trap 'kill $pid $watch_pid $wm 2>/dev/null; kill $bus 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
# mutter keeps its settings in GSettings, on a session bus of its own.
dbus-daemon --session --nofork --address="unix:path=$XDG_RUNTIME_DIR/bus" >/dev/null 2>&1 &
bus=$!
eventually test -S "$XDG_RUNTIME_DIR/bus" || fail "no session bus"
export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus
mutter --x11 --replace --sm-disable >"$XDG_RUNTIME_DIR/mutter.log" 2>&1 &
wm=$!
managing() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
eventually managing || fail "mutter did not start: $(tail -3 "$XDG_RUNTIME_DIR/mutter.log")"

# The marker's centre on Tam Hiệp Sạn Đạo, which "t" selects, as its map
# shows it inverted.
row=$(row_of "Tam Hiệp Sạn Đạo (105)") || exit 1
mx=$((PLACE_LEFT[row] + MARKER_CENTRE)) my=$((PLACE_TOP[row] + MARKER_CENTRE))
read -r r g b < <(picture_pixel "$maps/${PLACE_REGION[$row]}.jpg" $((mx - MAP_LEFT)) $((my - MAP_TOP)))
disc="$((255 - r)) $((255 - g)) $((255 - b))"
lost=0
for i in $(seq "$starts"); do
    exec {watch_fd}< <(exec "$build/tests/window_watch" "$WINDOW_CAPTION")
    watch_pid=$!
    read -r -u "$watch_fd" _
    "$build/app/tracuu" &
    pid=$!
    read -r -t 20 -u "$watch_fd" _ || fail "start $i: no window"
    win=$(xdotool search --name "$WINDOW_CAPTION" | head -n 1)
    focused() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$win" ]; }
    eventually focused || fail "start $i: the window never had the focus"
    delay=$(((i % 5) * 50))
    sleep "0.$(printf %03d $delay)"
    xdotool key t
    read -r cx cy _ _ < <(client_geometry "$win")
    own_pixel() {
        import -window "$win" -crop "1x1+$mx+$my" -depth 8 txt:- 2>/dev/null |
            sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
    }
    own_disc() { close_to "$(own_pixel)" "$disc" 8; }
    if ! eventually own_disc; then
        echo "start $i (typed after $delay ms): the window itself shows no disc"
    else
        # The window has drawn it; the screen follows within a frame or
        # two, or not until something else is drawn.
        sleep 0.5
        if ! close_to "$(screen_pixel $((cx + mx)) $((cy + my)))" "$disc" 8; then
            lost=$((lost + 1))
            echo "start $i (typed after $delay ms): the window shows the disc, the screen does not"
        fi
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
    exec {watch_fd}<&-
    kill "$watch_pid" 2>/dev/null
    pid= watch_pid=
done
echo "$lost of $starts starts: the screen did not show the key typed at once"
