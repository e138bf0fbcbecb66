#!/usr/bin/env bash
# The web link on a real X screen: pointing at it turns the text aqua, and
# a click starts the desktop's opener (a stand-in xdg-open, first on PATH)
# once, with the publisher's address.
#   link_test.sh PROGRAM
set -u
program=$1
here=$(dirname "$0")
. "$here/lib.sh"
on_own_screen 1280x800 "$0" "$@"
need openbox xdotool xprop xwininfo import
start_window_manager
scratch=$(mktemp -d)
pid=
trap 'kill $pid $WM_PID 2>/dev/null; rm -rf "$scratch" "$XDG_RUNTIME_DIR"' EXIT

stand_in_opener "$scratch"

# A desktop Qt does not know, so it asks xdg-open.
PATH="$scratch:$PATH" XDG_CURRENT_DESKTOP= DESKTOP_SESSION= "$program" &
pid=$!
win=$(wait_for_window "$WINDOW_CAPTION") || fail "no window appeared"
framed() { [ "$(frame_extents "$win")" != "0 0 0 0" ]; }
eventually framed || fail "the window manager gave the window no frame"
sleep 0.3
read -r cx cy _ _ < <(client_geometry "$win")

count_colour() { # counts pixels of colour $1 in the link's rectangle
    import -window root -crop "${LINK_WIDTH}x$LINK_HEIGHT+$((cx + LINK_LEFT))+$((cy + LINK_TOP))" -depth 8 txt:- 2>/dev/null |
        grep -ci "$1"
}
silver() { [ "$(count_colour '#C0C0C0')" -gt 50 ] && [ "$(count_colour '#00FFFF')" -eq 0 ]; }
aqua() { [ "$(count_colour '#00FFFF')" -gt 50 ] && [ "$(count_colour '#C0C0C0')" -eq 0 ]; }
eventually silver && pass "the link is silver" || failed "the link is not silver before hovering"
xdotool mousemove $((cx + LINK_LEFT + LINK_WIDTH / 2)) $((cy + LINK_TOP + LINK_HEIGHT / 2))
eventually aqua && pass "hover turns the link aqua" || failed "the link does not turn aqua under the pointer"

xdotool click 1
opened() { [ -s "$scratch/opened" ]; }
eventually opened || fail "no opener was started"
sleep 0.5 # time for a second, wrong, start to show
if [ "$(wc -l <"$scratch/opened")" -ne 1 ]; then
    failed "the opener ran $(wc -l <"$scratch/opened") times"
elif [ "$(cat "$scratch/opened")" != "$PUBLISHER_URL" ]; then
    failed "opened '$(cat "$scratch/opened")'"
else
    pass "a click opened $PUBLISHER_URL once"
fi

# Moving away restores the silver look.
xdotool mousemove 600 400
eventually silver && pass "silver again once the pointer left" || failed "still aqua after the pointer left"
finish
