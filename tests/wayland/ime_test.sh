#!/usr/bin/env bash
# Vietnamese typed through a real input method (fcitx5 with Unikey, Telex)
# reaches the list's type-ahead when the program runs on Wayland itself
# under a headless sway: each word selects its place, whose map shows with
# the inverted disc on it. The program reaches fcitx5 through Qt's fcitx
# plugin (QT_IM_MODULE=fcitx, as im-config sets it), which works whatever
# text-input protocol the compositor offers. From Qt 6.8 on, Qt also takes
# the input method that the compositor relays without any such setting
# (text-input-v3, with fcitx5 as sway's input method); Qt 6.4 cannot.
#   ime_test.sh PROGRAM ASSETS_DIR QT_VERSION
set -u
program=$1
assets=$2
qt_version=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../xvfb/lib.sh"
. "$here/lib.sh"
on_headless_sway "$0" "$@"
. "$here/../xvfb/ime_lib.sh"
need fcitx5 fcitx5-remote dbus-daemon dbus-send
ime_tap_control() { wtype -k Control_L; }
ime_keys() {
    local k args=()
    for k in "$@"; do args+=(-k "$k"); done
    wtype -d 40 "${args[@]}"
}
maps=$assets/maps
pid=
trap 'kill $pid 2>/dev/null; ime_stop' EXIT
ime_start || fail "the input method did not start"

QT_IM_MODULE=fcitx QT_QPA_PLATFORM=wayland "$program" &
pid=$!
wait_for_client "$pid" || fail "no window appeared"
# fcitx5 lists a context on a Wayland display it does not serve itself
# without its capabilities, which ime_wait_client waits for; a context that
# has taken the focus has had its reply, and keys then reach the input
# method. Qt's plugin can miss the first focus-in, which a bare Control tap
# makes it send.
ime_focused() { _ime_wait_for "$2" _ime_active "$1"; }
name=$(basename "$program")
ime_focused "$name" 5 || { ime_tap_control && ime_focused "$name" 20; } ||
    fail "the program's input context did not become active"

ime_word "c o o space" "Cô Tô Thủy Tạ (25)"
ime_word "c u w r space" "Cửu Lão Động 1 (35)"

close_and_check "$pid" "with the input method" && pass "closed with exit code 0"
pid=

# fcitx5 as the compositor's input method, and no QT_IM_MODULE.
if [ "$(printf '%s\n' 6.8 "$qt_version" | sort -V | head -n 1)" != 6.8 ]; then
    echo "Qt $qt_version speaks no text-input-v3: the input method sway relays is not tried"
    finish
    exit
fi
ime_stop
ime_start --wayland || fail "the input method did not start on the compositor"
env -u QT_IM_MODULE -u QT_IM_MODULES QT_QPA_PLATFORM=wayland "$program" &
pid=$!
wait_for_client "$pid" || fail "no window appeared"
# The compositor hands the focused text input to the input method, which
# lists it as a context of its Wayland frontend.
relayed() { _ime_dbus org.fcitx.Fcitx5 /controller org.fcitx.Fcitx.Controller1.DebugInfo | grep -E 'frontend:wayland' | grep -q 'focus:1'; }
_ime_wait_for 20 relayed || fail "sway relays no text input of the program to the input method: $(_ime_dbus org.fcitx.Fcitx5 /controller org.fcitx.Fcitx.Controller1.DebugInfo)"
ime_word "c o o space" "Cô Tô Thủy Tạ (25)" "through text-input-v3"
ime_word "c u w r space" "Cửu Lão Động 1 (35)" "through text-input-v3"
close_and_check "$pid" "with the compositor's input method" && pass "closed with exit code 0"
pid=
finish
