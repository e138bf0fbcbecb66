#!/usr/bin/env bash
# The real program on a virtual screen with a window manager, on two screen
# sizes: every start opens centred by its frame and is shown there first, a
# size asked for from outside is replaced by the fitted one, a window the
# user moves stays where it was put, a typed letter shows the place's map
# with the inverted disc on it, and closing the window ends the process with
# exit code 0.
#   window_test.sh PROGRAM MAPS_DIR WATCHER [MANAGER]
# WATCHER is window_watch; MANAGER openbox (the default) or xfwm4, which
# report their frames differently. STARTS sets how many starts each screen
# size gets (20).
set -u
program=$1
maps=$2
watcher=$3
manager=${4:-openbox}
here=$(dirname "$0")
. "$here/lib.sh"
if [ -z "${DISPLAY:-}" ]; then
    rc=0
    for size in 1280x1024 1280x800; do
        echo "== screen $size"
        on_virtual_screen "$size" "$0" "$@" || rc=1
    done
    exit $rc
fi
need "$manager" xdotool xprop xwininfo import convert wmctrl
read -r screen_w screen_h < <(xwininfo -root | awk '/^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print w, h}')
pid= WM_PID= watch_pid=
trap 'kill $pid $watch_pid $WM_PID 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT

# Without a window manager there is no frame: the client area is centred.
"$program" &
pid=$!
win=$(wait_for_window "$WINDOW_CAPTION") || fail "no window appeared"
bare_centred() {
    local cx cy
    read -r cx cy _ _ < <(client_geometry "$win")
    [ "$cx $cy" = "$(((screen_w - CLIENT_WIDTH) / 2)) $(((screen_h - CLIENT_HEIGHT) / 2))" ]
}
eventually bare_centred && pass "centred without a window manager" ||
    failed "without a window manager the client is at ($(client_geometry "$win"))"
kill "$pid"
wait "$pid" 2>/dev/null

start_window_manager "$manager"

# Starts the program and sets win to its window once it has its frame.
# The watcher follows the window from before the program starts; stop
# reads what it saw into places.
start() {
    exec {watch_fd}< <(exec "$watcher" "$WINDOW_CAPTION")
    watch_pid=$!
    read -r -t 10 -u "$watch_fd" _ || fail "the window watcher did not start"
    "$program" "$@" &
    pid=$!
    win=$(wait_for_window "$WINDOW_CAPTION") || fail "no window appeared"
    framed() { [ "$(frame_extents "$win")" != "0 0 0 0" ]; }
    eventually framed || fail "the window manager gave the window no frame"
}

stop() {
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
    # The watcher ends with the window.
    places=$(timeout 10 cat <&"$watch_fd")
    exec {watch_fd}<&-
    kill "$watch_pid" 2>/dev/null
    watch_pid=
}

# The frame's top-left corner: x y.
frame_position() {
    local cx cy fl ft
    read -r cx cy _ _ < <(client_geometry "$win")
    read -r fl _ ft _ < <(frame_extents "$win")
    echo "$((cx - fl)) $((cy - ft))"
}

# Where the frame stands when centred: x y.
centred_position() {
    local cw ch fl fr ft fb
    read -r _ _ cw ch < <(client_geometry "$win")
    read -r fl fr ft fb < <(frame_extents "$win")
    local x=$(((screen_w - cw - fl - fr) / 2)) y=$(((screen_h - ch - ft - fb) / 2))
    echo "$((x < 0 ? 0 : x)) $((y < 0 ? 0 : y))"
}

within_a_pixel() {
    local a=($1) b=($2)
    local dx=$((a[0] - b[0])) dy=$((a[1] - b[1]))
    [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}

centred() { within_a_pixel "$(frame_position)" "$(centred_position)"; }

# Every start is centred by its frame, and stays so; and the window is
# first shown where it stays: it does not jump into place.
starts=${STARTS:-20}
bad=0 jumped=0
for i in $(seq "$starts"); do
    start
    if ! eventually centred; then
        failed "start $i: frame at ($(frame_position)), centred would be ($(centred_position)); frame $(frame_extents "$win")"
        bad=1
    else
        sleep 0.3
        centred || { failed "start $i: moved away from the centre to ($(frame_position))"; bad=1; }
    fi
    final=$(client_geometry "$win")
    stop
    first=$(sed -n '1s/^shown //p' <<<"$places")
    if [ "$first" != "$final" ] || grep -q '^moved' <<<"$places"; then
        failed "start $i: shown at ($first), then $(grep '^moved' <<<"$places" | tr '\n' ';'), to end at ($final)"
        jumped=1
    fi
done
[ "$bad" -eq 0 ] && pass "$starts of $starts starts centred by the frame on ${screen_w}x${screen_h} under $manager"
[ "$jumped" -eq 0 ] && pass "$starts of $starts starts shown first where they stay"

# Arguments, Qt's own options among them, change nothing.
QT_QPA_PLATFORM= start --lookup -platform offscreen stray
eventually centred && pass "started with arguments, centred at ($(frame_position))" ||
    failed "with arguments: frame at ($(frame_position)), not ($(centred_position))"
read -r cx cy cw ch < <(client_geometry "$win")
[ "$cw" -eq "$CLIENT_WIDTH" ] && [ "$ch" -eq "$CLIENT_HEIGHT" ] && pass "client area ${cw}x$ch" ||
    failed "client area is ${cw}x${ch}, not ${CLIENT_WIDTH}x$CLIENT_HEIGHT"

# The overview shows, without any disc.
ov=$(picture_pixel "$maps/trangchu.jpg" 400 300)
overview_shown() { close_to "$(screen_pixel $((cx + MAP_LEFT + 400)) $((cy + MAP_TOP + 300)))" "$ov" 8; }
eventually overview_shown && pass "the overview is shown" || failed "the overview is not shown"

# "t" selects Tam Hiệp Sạn Đạo (105).
row=$(row_of "Tam Hiệp Sạn Đạo (105)") || fail "the catalogue has no Tam Hiệp Sạn Đạo (105)"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key --window "$win" t
check_place_shown "$cx" "$cy" "$maps" "$row" '"t"'

# A size asked for from outside is replaced by the fitted one: another
# program's request, the manager's own move-and-resize message, maximising,
# full screen. Each request is followed by one the manager carries out in
# turn (keep above, and back), so that once that shows, the manager has
# dealt with the request before it. (xfwm4 may leave a full-screen window's
# state as it is; the time that shows it has then passed, too.)
wm_has_dealt_with_it() {
    wmctrl -i -r "$win" -b add,above
    above() { xprop -id "$win" _NET_WM_STATE | grep -q ABOVE; }
    eventually above
    wmctrl -i -r "$win" -b remove,above
}
fitted() { [ "$(client_geometry "$win" | cut -d' ' -f3-)" = "$CLIENT_WIDTH $CLIENT_HEIGHT" ]; }
for request in "xdotool windowsize $win 1200 800" "wmctrl -i -r $win -e 0,-1,-1,1300,900" \
    "wmctrl -i -r $win -b add,maximized_vert,maximized_horz" "wmctrl -i -r $win -b add,fullscreen"; do
    $request
    wm_has_dealt_with_it
    if eventually fitted; then
        pass "the fitted size stays after: ${request%% $win*}${request##*$win}"
    else
        failed "after ${request%% $win*}${request##*$win} the client area is $(client_geometry "$win")"
    fi
    wmctrl -i -r "$win" -b remove,fullscreen,maximized_vert
    wmctrl -i -r "$win" -b remove,maximized_horz
done
eventually fitted || failed "back to normal the client area is $(client_geometry "$win")"

# A window the user moves stays where it was put, also after a while and
# after the next key and click.
before=$(frame_position)
xdotool windowmove "$win" 40 30
has_moved() { [ "$(frame_position)" != "$before" ]; }
eventually has_moved || failed "the window did not move"
moved=$(frame_position)
sleep 1
xdotool key --window "$win" Down
read -r cx cy _ _ < <(client_geometry "$win")
xdotool mousemove $((cx + 600)) $((cy + 300)) click 1
sleep 0.5
[ "$(frame_position)" = "$moved" ] && pass "a moved window stays at ($moved)" ||
    failed "moved to ($moved), then found at ($(frame_position))"

# Closing the window through the window manager ends the program.
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || true
xdotool key alt+F4
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    failed "the program did not end when its window closed"
else
    wait "$pid"
    rc=$?
    [ "$rc" -eq 0 ] && pass "closed with exit code 0" || failed "exit code $rc"
fi
pid=
finish
