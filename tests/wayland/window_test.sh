#!/usr/bin/env bash
# The real program on Wayland itself (QT_QPA_PLATFORM=wayland) under a
# headless sway without Xwayland: the window comes at its fitted size and
# keeps it, a typed letter and a click on a row show the place's map with
# the inverted disc on it, the pointing hand is drawn over the link and a
# click on the link starts the opener once, at an output scale of 2 the map
# is sharp and the disc in its place, and closing the window ends the
# process with exit code 0, start after start.
#   window_test.sh PROGRAM ASSETS_DIR
# STARTS sets how many starts and closes the last check makes (30).
set -u
program=$1
assets=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../xvfb/lib.sh"
. "$here/lib.sh"
on_headless_sway "$0" "$@"
maps=$assets/maps
scratch=$(mktemp -d)
pid=
trap 'kill $pid 2>/dev/null; rm -rf "$scratch"' EXIT
stand_in_opener "$scratch"

# Qt's Wayland plugin, whatever the session's defaults; a desktop Qt does
# not know, so that the link asks xdg-open.
start() {
    PATH="$scratch:$PATH" QT_QPA_PLATFORM=wayland XDG_CURRENT_DESKTOP= DESKTOP_SESSION= "$program" \
        2>"$scratch/stderr" &
    pid=$!
    wait_for_client "$pid" || fail "no window appeared; the program said: $(cat "$scratch/stderr")"
}

start
read -r _ _ _ _ floating < <(client_geometry "$pid")
size_kept() { [ "$(client_geometry "$pid" | cut -d' ' -f3,4)" = "$CLIENT_WIDTH $CLIENT_HEIGHT" ]; }
size_kept && pass "client area ${CLIENT_WIDTH}x$CLIENT_HEIGHT ($([ "$floating" = True ] && echo floating || echo tiled))" ||
    failed "client area $(client_geometry "$pid")"

# A click on Cô Tô Thủy Tạ (25)'s row.
row=$(row_of "Cô Tô Thủy Tạ (25)") || fail "the catalogue has no Cô Tô Thủy Tạ (25)"
pointer_to $((cx + LIST_LEFT + 60)) $((cy + $(row_middle_y "$row")))
click
eventually place_shown_at "$cx" "$cy" "$maps" "$row" &&
    pass "a click on Cô Tô Thủy Tạ shows its disc" ||
    failed "no inverted disc on Cô Tô Thủy Tạ after the click: ($(screen_pixel \
        $((cx + PLACE_LEFT[row] + MARKER_CENTRE)) $((cy + PLACE_TOP[row] + MARKER_CENTRE))))"

# "t" selects Tam Hiệp Sạn Đạo (105).
row=$(row_of "Tam Hiệp Sạn Đạo (105)") || fail "the catalogue has no Tam Hiệp Sạn Đạo (105)"
mx=$((PLACE_LEFT[row] + MARKER_CENTRE)) my=$((PLACE_TOP[row] + MARKER_CENTRE))
map=$maps/${PLACE_REGION[$row]}.jpg
wtype t
check_place_shown "$cx" "$cy" "$maps" "$row" '"t"'

# The link: silver, aqua under the pointer.
count_colour() { # pixels of colour $1 in the link's rectangle, at scale $2
    grim -s "${2:-1}" -g "$((cx + LINK_LEFT)),$((cy + LINK_TOP)) ${LINK_WIDTH}x$LINK_HEIGHT" -t ppm - |
        convert ppm:- -depth 8 txt:- | grep -ci "$1"
}
aqua() { [ "$(count_colour '#00FFFF')" -gt 50 ] && [ "$(count_colour '#C0C0C0')" -eq 0 ]; }
silver() { [ "$(count_colour '#C0C0C0')" -gt 50 ] && [ "$(count_colour '#00FFFF')" -eq 0 ]; }
eventually silver || failed "the link is not silver before hovering"
px=$((cx + LINK_LEFT + LINK_WIDTH / 2)) py=$((cy + LINK_TOP + LINK_HEIGHT / 2))
pointer_to "$px" "$py"
eventually aqua && pass "the link turns aqua under the pointer" || failed "the link does not turn aqua"

# The pointing hand is drawn with its hot spot, the fingertip at (10, 5),
# on the pointer: the screen with the cursor is the screen without it with
# the hand's picture laid over, pixel for pixel, at the output's scale.
hand_drawn() { # $1: the output's scale
    local s=$1 g="$((px - 10)),$((py - 5)) 32x32" differing
    grim -s "$s" -g "$g" "$scratch/without.png" &&
        grim -c -s "$s" -g "$g" "$scratch/with.png" || return 1
    convert "$scratch/without.png" \( "$assets/cursors/handpoint.xpm" -scale "$((s * 100))%" \) \
        -composite "$scratch/expected.png" || return 1
    differing=$(differing_pixels 2% "$scratch/with.png" "$scratch/expected.png")
    [ "$differing" = 0 ]
}
within 5 hand_drawn 1 && pass "the pointing hand is drawn over the link" ||
    failed "over the link the cursor is not the pointing hand"

click
opened() { [ -s "$scratch/opened" ]; }
eventually opened || failed "a click on the link started no opener"
# Once the pointer has left and the link is silver again, the program has
# handled everything the click made it do.
pointer_to $((cx + 600)) $((cy + 300))
eventually silver || failed "still aqua after the pointer left"
if [ "$(wc -l <"$scratch/opened" 2>/dev/null || echo 0)" -eq 1 ] &&
    [ "$(cat "$scratch/opened")" = "$PUBLISHER_URL" ]; then
    pass "a click on the link opened $PUBLISHER_URL once"
else
    failed "the opener was given: $(cat "$scratch/opened" 2>/dev/null)"
fi

# At scale 2, on an output twice as dense with the same layout size.
swaymsg -q output HEADLESS-1 resolution 2560x1600 scale 2
wait_for_client "$pid"
sharp() { # 200 x 100 map pixels at map ($1, $2): each drawn as a 2 x 2 block of itself
    local differing
    grim -s 2 -g "$((cx + MAP_LEFT + $1)),$((cy + MAP_TOP + $2)) 200x100" "$scratch/scaled.png" || return 1
    convert "$map" -crop "200x100+$1+$2" +repage -scale 200% "$scratch/blocks.png"
    differing=$(differing_pixels 3% "$scratch/scaled.png" "$scratch/blocks.png")
    [ "$differing" -le 400 ] # of 80,000 device pixels; a smoothed map differs in thousands
}
eventually sharp 60 40 && pass "at scale 2 the map is sharp" ||
    failed "at scale 2 the map is not drawn pixel for pixel"
disc_at_scale_2() { # the disc's centre: its 2 x 2 device pixels show the map inverted
    local r g b
    read -r r g b <<<"$(picture_pixel "$map" $((mx - MAP_LEFT)) $((my - MAP_TOP)))"
    grim -s 2 -g "$((cx + mx)),$((cy + my)) 1x1" -t ppm - | convert ppm:- -depth 8 txt:- |
        sed -n '2,$s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' >"$scratch/centre"
    [ "$(wc -l <"$scratch/centre")" -eq 4 ] || return 1
    while read -r p; do close_to "$p" "$((255 - r)) $((255 - g)) $((255 - b))" 8 || return 1; done <"$scratch/centre"
}
eventually disc_at_scale_2 && pass "at scale 2 the disc is in its place" || failed "at scale 2 the disc is not in its place"
size_kept && pass "still ${CLIENT_WIDTH}x$CLIENT_HEIGHT at scale 2" || failed "at scale 2 the client area is $(client_geometry "$pid")"
close_and_check "$pid" "the first start" && pass "closing the window ended the program with exit code 0"
pid=

# The hand is made for the screen's scale when the program starts (a
# compositor scales a cursor made before the output's scale changed, as it
# likes): started at scale 2, the program draws it with twice the pixels.
start
size_kept && pass "started at scale 2: client area ${CLIENT_WIDTH}x$CLIENT_HEIGHT" ||
    failed "started at scale 2, the client area is $(client_geometry "$pid")"
px=$((cx + LINK_LEFT + LINK_WIDTH / 2)) py=$((cy + LINK_TOP + LINK_HEIGHT / 2))
pointer_to "$px" "$py"
within 5 hand_drawn 2 && pass "at scale 2 the pointing hand is drawn at its size" ||
    failed "at scale 2 the cursor over the link is not the pointing hand at twice its pixels"
close_and_check "$pid" "the start at scale 2"
pid=
swaymsg -q output HEADLESS-1 resolution 1280x800 scale 1

# Closing never leaves the process behind.
starts=${STARTS:-30}
bad=0
for i in $(seq "$starts"); do
    start
    close_and_check "$pid" "start $i" || bad=$((bad + 1))
    pid=
done
[ "$bad" -eq 0 ] && pass "$starts of $starts closes ended with exit code 0 within 3 s"
finish
