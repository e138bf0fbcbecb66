# Helpers for the tests that drive the real program on a virtual X screen.
# Sourced by the test scripts; each runs itself on a screen of its own with
# on_own_screen.

# The window's layout, caption and places, as the build wrote them from the
# program's own definitions (window_facts.sh, named by TRACUU_FACTS):
# WINDOW_CAPTION, CLIENT_WIDTH/HEIGHT, MAP_LEFT/TOP/WIDTH/HEIGHT,
# MARKER_SIZE/CENTRE, LIST_LEFT/TOP/WIDTH/HEIGHT/ROW_HEIGHT,
# LINK_LEFT/TOP/WIDTH/HEIGHT, PUBLISHER_URL, PLACE_COUNT, and for row i
# PLACE_LABEL[i], PLACE_REGION[i], PLACE_LEFT[i], PLACE_TOP[i].
if [ -n "${TRACUU_FACTS:-}" ]; then
    . "$TRACUU_FACTS"
fi

fail() { echo "FAIL: $*" >&2; summary; exit 1; }

# Checks are counted, and the script ends with the counts.
PASSED=0 FAILED=0
pass() { PASSED=$((PASSED + 1)); [ -z "${1:-}" ] || echo "ok: $*"; }
failed() { FAILED=$((FAILED + 1)); echo "FAIL: $*" >&2; }
summary() { echo "$PASSED passed, $FAILED failed"; }
finish() { summary; [ "$FAILED" -eq 0 ]; }

need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || fail "$tool is not installed (./dev.sh test installs it)"
    done
}

# Runs "$@" on a new virtual screen of size $1 (WIDTHxHEIGHT), then ends
# the screen. The server picks a free display number itself and reports it
# once it accepts connections, so parallel tests never race for a number.
on_virtual_screen() {
    local size=$1 fifo dir rc
    shift
    command -v Xvfb >/dev/null || { echo "FAIL: Xvfb is not installed (./dev.sh test installs it)" >&2; return 1; }
    dir=$(mktemp -d)
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" >"$dir/log" 2>&1 &
    local server=$!
    for _ in $(seq 150); do
        grep -q '[0-9]' "$dir/display" 2>/dev/null && break
        sleep 0.1
    done
    if ! grep -q '[0-9]' "$dir/display"; then
        echo "FAIL: the virtual screen did not start: $(cat "$dir/log")" >&2
        kill "$server" 2>/dev/null
        rm -rf "$dir"
        return 1
    fi
    DISPLAY=":$(tr -dc 0-9 <"$dir/display")" "$@"
    rc=$?
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$dir"
    return $rc
}

# Called at the top of a script as `on_own_screen SIZE "$0" "$@"`: the
# script runs again on a virtual screen of its own of that size, and ends
# with that run's status. On that screen (DISPLAY is set), it returns.
on_own_screen() {
    [ -n "${DISPLAY:-}" ] && return 0
    on_virtual_screen "$@"
    exit
}

# Starts a window manager so the window gets a real frame: openbox, or the
# one named in $1 (xfwm4), and gives the session a private runtime
# directory, as a desktop session has one (the scripts' exit traps remove
# it, and end what WM_PID names).
start_window_manager() {
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    case ${1:-openbox} in
    openbox)
        openbox --sm-disable >/dev/null 2>&1 &
        WM_PID=$!
        ;;
    xfwm4)
        # xfwm4 reads its settings from xfconf, which it starts on the
        # session bus: a bus of its own, under the runtime directory, so
        # that what it starts ends with it.
        local bus=$XDG_RUNTIME_DIR/bus
        dbus-daemon --session --nofork --address="unix:path=$bus" >/dev/null 2>&1 &
        WM_PID=$!
        within 10 test -S "$bus"
        DBUS_SESSION_BUS_ADDRESS="unix:path=$bus" NO_AT_BRIDGE=1 HOME=$XDG_RUNTIME_DIR \
            XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 &
        WM_PID="$! $WM_PID"
        ;;
    *) fail "no such window manager: $1" ;;
    esac
    for _ in $(seq 150); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    fail "the window manager did not start"
}

# Puts a stand-in xdg-open in folder $1, to be put first on PATH: it only
# appends the address it is given to $1/opened.
stand_in_opener() {
    cat >"$1/xdg-open" <<'STANDIN'
#!/bin/sh
printf '%s\n' "$*" >>"$(dirname "$0")/opened"
STANDIN
    chmod +x "$1/xdg-open"
}

# Waits for the program's window and prints its id.
wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

# The client area's absolute position and size: x y width height.
client_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
                              /^  Width/ {w=$NF} /^  Height/ {h=$NF} END {print x, y, w, h}'
}

# The frame's extents as left right top bottom (0 0 0 0 without a frame).
frame_extents() {
    local e
    e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
    echo "${e:-0 0 0 0}"
}

# Prints "r g b" of a screen pixel.
screen_pixel() {
    import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
        sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# How many pixels of pictures $2 and $3 differ by more than $1 (a fuzz such
# as 3%), as a whole number: ImageMagick 6 prints the count, 7 the count in
# fractions and a normalised figure after it.
differing_pixels() {
    compare -metric AE -fuzz "$1" "$2" "$3" null: 2>&1 | awk '{printf "%.0f\n", $1}'
}

# Prints "r g b" of a pixel of a JPEG file.
picture_pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p'
}

# True if every channel of "$1" is within $3 of the same channel of "$2".
close_to() {
    local a=($1) b=($2) i
    for i in 0 1 2; do
        local d=$(( ${a[$i]} - ${b[$i]} ))
        [ "${d#-}" -le "$3" ] || return 1
    done
}

# Runs "$@" until it succeeds, for at most $1 seconds.
within() {
    local deadline=$(($(date +%s%N) / 1000000 + $1 * 1000))
    shift
    until "$@"; do
        [ "$(($(date +%s%N) / 1000000))" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Runs "$@" until it succeeds, for at most five seconds.
eventually() { within 5 "$@"; }

# Whether the inverted disc of the place whose marker box is at ($4, $5)
# shows on map $3 (a JPEG file), for a client area at ($1, $2): its centre
# shows the map inverted.
disc_shown_at() {
    local r g b
    read -r r g b <<<"$(picture_pixel "$3" $(($4 + MARKER_CENTRE - MAP_LEFT)) $(($5 + MARKER_CENTRE - MAP_TOP)))"
    close_to "$(screen_pixel $(($1 + $4 + MARKER_CENTRE)) $(($2 + $5 + MARKER_CENTRE)))" \
        "$((255 - r)) $((255 - g)) $((255 - b))" 8
}

# The row of the place labelled $1.
row_of() {
    local i
    for i in "${!PLACE_LABEL[@]}"; do
        [ "${PLACE_LABEL[$i]}" = "$1" ] && { echo "$i"; return 0; }
    done
    echo "FAIL: no place is labelled $1" >&2
    return 1
}

# Whether the place of row $4 shows on its map, from folder $3, with its
# inverted disc, for a client area at ($1, $2).
place_shown_at() {
    disc_shown_at "$1" "$2" "$3/${PLACE_REGION[$4]}.jpg" "${PLACE_LEFT[$4]}" "${PLACE_TOP[$4]}"
}

# The client y of the middle of list row $1, as long as the list is
# scrolled to its top: rows follow each other below the list's 2-pixel
# frame.
row_middle_y() {
    echo $((LIST_TOP + 2 + $1 * LIST_ROW_HEIGHT + LIST_ROW_HEIGHT / 2))
}

# The row typing $1 selects: the first whose label begins with it, in either
# case.
row_typed() {
    local LC_ALL=C.UTF-8 i
    for i in "${!PLACE_LABEL[@]}"; do
        case ${PLACE_LABEL[$i],,} in "${1,,}"*) echo "$i"; return 0 ;; esac
    done
    return 1
}

# Checks that the place of row $4 shows on its map with its inverted disc,
# and the map just beside the disc as it is, for a client area at ($1, $2)
# and the pictures in folder $3; $5 says what showed it.
check_place_shown() {
    local cx=$1 cy=$2 maps=$3 row=$4 what=$5 mx my beside
    mx=$((PLACE_LEFT[row] + MARKER_CENTRE)) my=$((PLACE_TOP[row] + MARKER_CENTRE))
    beside=$(picture_pixel "$maps/${PLACE_REGION[$row]}.jpg" $((mx + MARKER_CENTRE + 4 - MAP_LEFT)) $((my - MAP_TOP)))
    if ! eventually place_shown_at "$cx" "$cy" "$maps" "$row"; then
        failed "$what: no inverted disc on ${PLACE_LABEL[$row]}: its centre shows ($(screen_pixel $((cx + mx)) $((cy + my))))"
    elif close_to "$(screen_pixel $((cx + mx + MARKER_CENTRE + 4)) $((cy + my)))" "$beside" 8; then
        pass "$what shows the inverted disc on ${PLACE_LABEL[$row]}"
    else
        failed "$what: the map beside the disc on ${PLACE_LABEL[$row]} is wrong"
    fi
}
