# Helpers for the tests that run the real program natively on a Wayland
# compositor: headless sway, with no Xwayland. Sourced after
# tests/xvfb/lib.sh, whose counts, checks and picture helpers they share;
# screen_pixel is redefined here to read the compositor's screen. Each test
# script runs itself in a session of its own with on_headless_sway.
#
# Needs sway (swaymsg), grim, wtype, python3, imagemagick, and setpriv
# (util-linux) when run as root.

WAYLAND_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Called at the top of a script as `on_headless_sway "$0" "$@"`: the script
# runs again inside a new headless sway session, which ends afterwards, and
# ends with that run's status. Inside the session, it returns. As root, the
# compositor and everything the script starts run as the user nobody: a
# desktop session is never root's, and the program should not be tested
# with privileges it never has. That user may not reach the build tree, so
# the program, the pictures it is compared with and the test scripts are
# copied for it.
#   on_headless_sway SCRIPT PROGRAM ASSETS_DIR [ARGS...]
on_headless_sway() {
    [ -n "${TRACUU_SWAY_SESSION:-}" ] && return 0
    _in_headless_sway "$@"
    exit
}

_in_headless_sway() {
    local script=$1 program=$2 assets=$3
    shift 3
    need sway swaymsg grim wtype python3 convert
    if [ "$(id -u)" -eq 0 ]; then
        need setpriv
        local user=nobody
        local uid gid scratch rc
        uid=$(id -u "$user") && gid=$(id -g "$user") || fail "there is no user $user"
        scratch=$(mktemp -d)
        mkdir -p "$scratch/tests/wayland" "$scratch/tests/xvfb" "$scratch/assets"
        cp "$program" "$scratch/$(basename "$program")"
        cp -r "$assets/maps" "$assets/cursors" "$scratch/assets/"
        cp "$WAYLAND_LIB_DIR"/* "$scratch/tests/wayland/"
        cp "$WAYLAND_LIB_DIR"/../xvfb/*.sh "$scratch/tests/xvfb/"
        cp "$TRACUU_FACTS" "$scratch/window_facts.sh"
        chown -R "$uid:$gid" "$scratch"
        setpriv --reuid="$uid" --regid="$gid" --clear-groups \
            env -i PATH="$PATH" LANG=C.UTF-8 HOME="$scratch" TMPDIR="$scratch" ${STARTS:+STARTS="$STARTS"} \
            TRACUU_FACTS="$scratch/window_facts.sh" \
            bash "$scratch/tests/wayland/$(basename "$script")" "$scratch/$(basename "$program")" \
            "$scratch/assets" "$@"
        rc=$?
        rm -rf "$scratch"
        return $rc
    fi
    _sway_session "$script" "$program" "$assets" "$@"
}

SWAY_PID= POINTER_PID= KEYBOARD_PID=
_sway_session() {
    XDG_RUNTIME_DIR=$(mktemp -d)
    chmod 0700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
    unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
    # No Xwayland: the program has to come up on Wayland itself. The
    # output's name is the headless backend's first one.
    cat >"$XDG_RUNTIME_DIR/sway.config" <<'CONFIG'
xwayland disable
output HEADLESS-1 resolution 1280x800 position 0 0 scale 1
focus_follows_mouse no
CONFIG
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$XDG_RUNTIME_DIR/sway.config" >"$XDG_RUNTIME_DIR/sway.log" 2>&1 &
    SWAY_PID=$!
    trap _end_sway_session EXIT
    _sway_up() {
        local s
        s=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
        [ -n "$s" ] && SWAYSOCK=$s swaymsg -t get_version >/dev/null 2>&1 && echo "$s"
    }
    within 15 _sway_up >/dev/null || { cat "$XDG_RUNTIME_DIR/sway.log" >&2; fail "sway did not start"; }
    SWAYSOCK=$(_sway_up)
    WAYLAND_DISPLAY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
    export SWAYSOCK WAYLAND_DISPLAY

    # A headless compositor has no input devices, and its seat offers
    # clients neither pointer nor keyboard. A virtual pointer and a
    # keyboard kept for the whole session give it both, so that the
    # program's pointer and keyboard stay the same from the first key to
    # the last: a keyboard that came and went with each typed word would
    # make the program bind a new one each time, and the first keys could
    # reach the compositor before it had.
    coproc VPOINTER { exec python3 "$WAYLAND_LIB_DIR/virtual_pointer.py"; }
    POINTER_PID=$VPOINTER_PID
    local ready=
    read -r -t 15 ready <&"${VPOINTER[0]}" || true
    [ "$ready" = ready ] || fail "no virtual pointer"
    wtype -s 2147483647 &
    KEYBOARD_PID=$!
    _seat_ready() { swaymsg -t get_seats | grep -q '"capabilities": 3'; }
    within 15 _seat_ready || fail "the seat has no pointer and keyboard"

    TRACUU_SWAY_SESSION=1 bash "$@"
}

_end_sway_session() {
    local p
    for p in $KEYBOARD_PID $POINTER_PID $SWAY_PID; do kill "$p" 2>/dev/null; done
    for p in $KEYBOARD_PID $POINTER_PID $SWAY_PID; do wait "$p" 2>/dev/null; done
    rm -rf "$XDG_RUNTIME_DIR"
}

# The client area of the window of process $1 in the compositor's layout,
# and the view's floating state: x y width height floating. Nothing while
# it has no window.
client_geometry() {
    swaymsg -t get_tree | python3 -c '
import json, sys
def views(node):
    yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)
for v in views(json.load(sys.stdin)):
    if v.get("pid") == int(sys.argv[1]) and v.get("window_rect"):
        r, w = v["rect"], v["window_rect"]
        print(r["x"] + w["x"], r["y"] + w["y"], w["width"], w["height"], v["type"] == "floating_con")
' "$1"
}

# Waits for the program's window (process $1) and puts its client area in
# cx cy cw ch, once the compositor has placed it. The tree can list a new
# view before its container is arranged around it, at a place it does not
# keep, so a reading counts once the next one agrees with it.
wait_for_client() {
    local last= now=
    _placed() {
        now=$(client_geometry "$1")
        [ -n "$now" ] && [ "$now" = "$last" ] && return 0
        last=$now
        return 1
    }
    within 20 _placed "$1" || return 1
    read -r cx cy cw ch _ <<<"$now"
}

# Prints "r g b" of a pixel of the compositor's screen, in layout
# coordinates.
screen_pixel() {
    grim -g "$1,$2 1x1" -s 1 -t ppm - 2>/dev/null | convert ppm:- -depth 8 txt:- |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# Pointer and buttons through the compositor's seat, in layout coordinates.
pointer_to() { swaymsg -q seat seat0 cursor set "$1" "$2"; }
click() {
    swaymsg -q seat seat0 cursor press button1 && swaymsg -q seat seat0 cursor release button1
}

# Ends a program started with a window by closing its window through the
# compositor (swaymsg kill), and checks that the process ends with exit
# code 0 within three seconds. $1 is its process id.
close_and_check() {
    local pid=$1 what=$2 rc
    swaymsg -q "[pid=$pid] kill"
    _ended() { ! kill -0 "$pid" 2>/dev/null; }
    if ! within 3 _ended; then
        failed "$what: still running 3 s after its window was closed"
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        return 1
    fi
    wait "$pid"
    rc=$?
    [ "$rc" -eq 0 ] || { failed "$what: exit code $rc"; return 1; }
}
