#!/usr/bin/env bash
# The soak and the monkey (./dev.sh soak): the real program on a virtual X
# screen with a window manager, driven through XTest by soak_driver.
#   bench/soak.sh BUILD_DIR
# SOAK_SELECTIONS (100000), SOAK_EVENTS (5000) and SOAK_SEED (20240613) set
# the run; the seed is printed, and the same seed repeats the same events.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
. "$here/../tests/xvfb/lib.sh"
if [ -z "${DISPLAY:-}" ]; then
    if ! out=$(cmake --build "$build" --target soak_tools 2>&1); then
        tail -n 30 <<<"$out"
        echo "FAIL: soak_driver did not build (it needs libx11-dev and libxtst-dev)" >&2
        exit 1
    fi
    on_virtual_screen 1280x800 "$0" "$@"
    exit
fi
# The window's caption, as the build wrote it.
. "$build/window_facts.sh"
selections=${SOAK_SELECTIONS:-100000}
events=${SOAK_EVENTS:-5000}
seed=${SOAK_SEED:-20240613}
need openbox xdotool xprop
start_window_manager
scratch=$(mktemp -d)
pid=
trap 'kill $pid $WM_PID 2>/dev/null; rm -rf "$scratch" "$XDG_RUNTIME_DIR"' EXIT

# The link's clicks go to a stand-in opener that only logs the address.
stand_in_opener "$scratch"

PATH="$scratch:$PATH" XDG_CURRENT_DESKTOP= DESKTOP_SESSION= QT_QPA_PLATFORM=xcb "$build/app/tracuu" &
pid=$!
win=$(wait_for_window "$WINDOW_CAPTION") || fail "no window appeared"
framed() { [ "$(frame_extents "$win")" != "0 0 0 0" ]; }
eventually framed || fail "the window manager gave the window no frame"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
# The driver starts once the overview is on the screen.
overview=$(picture_pixel "$here/../assets/maps/trangchu.jpg" 400 300)
overview_shown() {
    local cx cy
    read -r cx cy _ _ < <(client_geometry "$win")
    close_to "$(screen_pixel $((cx + MAP_LEFT + 400)) $((cy + MAP_TOP + 300)))" "$overview" 8
}
eventually overview_shown || fail "the window does not show the overview"
echo "program $pid, window $win; selections $selections, events $events, seed $seed"
"$build/bench/soak_driver" "$pid" "$win" "$selections" "$events" "$seed" "$scratch/opened"
