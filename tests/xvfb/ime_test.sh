#!/usr/bin/env bash
# Vietnamese typed through a real input method (fcitx5 with Unikey, Telex)
# reaches the list's type-ahead: each word selects its place, whose map
# shows with the inverted disc on it.
#   ime_test.sh PROGRAM MAPS_DIR
set -u
program=$1
maps=$2
here=$(dirname "$0")
. "$here/lib.sh"
on_own_screen 1280x800 "$0" "$@"
. "$here/ime_lib.sh"
need openbox xdotool xprop xwininfo import convert fcitx5 fcitx5-remote dbus-daemon dbus-send
start_window_manager
pid=
trap 'kill $pid 2>/dev/null; ime_stop; kill $WM_PID 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
ime_start || fail "the input method did not start"
ime_client_env

"$program" &
pid=$!
win=$(wait_for_window "$WINDOW_CAPTION") || fail "no window appeared"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
ime_wait_client "$(basename "$program")" || fail "the program's input context did not become active"
read -r cx cy _ _ < <(client_geometry "$win")

ime_word "c o o space" "Cô Tô Thủy Tạ (25)"
ime_word "d d o o f space" "Đồng Quan (15)"
ime_word "c u w r space" "Cửu Lão Động 1 (35)"

# A word being composed shows at the bottom of the list until it is done.
list_bottom() { screen_pixel $((cx + LIST_LEFT + 3)) $((cy + LIST_TOP + LIST_HEIGHT - 5)); }
plain=$(list_bottom)
xdotool key --delay 40 t h a
composing() { [ "$(list_bottom)" != "$plain" ]; }
if eventually composing; then
    pass "the word being composed is shown"
    shown=$(list_bottom)
    xdotool key space
    done_composing() { [ "$(list_bottom)" != "$shown" ]; }
    eventually done_composing && pass "and goes when it is committed" || failed "the composed word stays on screen"
else
    failed "nothing shows the word being composed"
fi
finish
