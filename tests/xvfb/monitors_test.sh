#!/usr/bin/env bash
# Two monitors side by side on one virtual screen (RandR monitors), either
# of them the primary one: the window opens centred by its frame on the
# primary monitor, wherever the pointer is.
#   monitors_test.sh PROGRAM
set -u
program=$1
here=$(dirname "$0")
. "$here/lib.sh"
on_own_screen 2560x1024 "$0" "$@"
need openbox xdotool xprop xwininfo xrandr
pid= WM_PID=
trap 'kill $pid $WM_PID 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
start_window_manager

# monitor NAME X PRIMARY OUTPUT: a 1280 x 1024 monitor at X, in place of
# one of that name.
monitor() {
    local name=$1
    xrandr --listmonitors | grep -q " [*+]*$1 " && xrandr --delmonitor "$1" >/dev/null
    [ "$3" = yes ] && name="*$name"
    xrandr --setmonitor "$name" "1280/338x1024/270+$2+0" "$4" >/dev/null
}

for primary in left right; do
    # The screen's one output goes to the left monitor either way, so that
    # the primary one is chosen by the flag alone.
    monitor left 0 "$([ $primary = left ] && echo yes || echo no)" screen
    monitor right 1280 "$([ $primary = right ] && echo yes || echo no)" none
    xrandr --listmonitors | grep -q "\*$primary " || fail "$primary is not the primary monitor: $(xrandr --listmonitors)"
    at=0
    [ $primary = right ] && at=1280
    # The pointer on the other monitor.
    xdotool mousemove $((1280 - at + 640)) 512

    "$program" &
    pid=$!
    win=$(wait_for_window "$WINDOW_CAPTION") || fail "no window appeared"
    on_primary() {
        local cx cy cw ch fl fr ft fb
        read -r cx cy cw ch < <(client_geometry "$win")
        read -r fl fr ft fb < <(frame_extents "$win")
        [ "$fl $fr $ft $fb" != "0 0 0 0" ] &&
            [ "$((cx - fl)) $((cy - ft))" = "$((at + (1280 - cw - fl - fr) / 2)) $(((1024 - ch - ft - fb) / 2))" ]
    }
    if eventually on_primary; then
        pass "centred on the $primary monitor, the primary one"
    else
        failed "the $primary monitor is the primary one; the client is at ($(client_geometry "$win")), frame $(frame_extents "$win")"
    fi
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
done
finish
