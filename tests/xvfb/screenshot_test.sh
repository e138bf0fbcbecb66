#!/usr/bin/env bash
# The README's screenshot against the program: under openbox on a virtual
# X screen, the window after typing what the README's caption says it was
# typed, framed as a desktop shows it. It must match the committed picture
# (the map area to the pixel, the rest but for the antialiasing of text,
# which moves between font renderers). Where it does not, the fresh
# screenshot is left in SCRATCH_DIR to replace the committed one.
#   screenshot_test.sh PROGRAM MAPS_DIR README SCRATCH_DIR
set -u
# Letters beyond ASCII in the caption, in xdotool and in the shell's case
# folding.
export LC_ALL=C.UTF-8
program=$1 maps=$2 readme=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
on_own_screen 1280x800 "$0" "$@"
need openbox xdotool xprop xwininfo xmodmap import compare
[ -n "${TRACUU_FACTS:-}" ] || fail "TRACUU_FACTS names no window_facts.sh"

# The picture and what its caption says was typed: ![... typing "WORD"](FILE).
line=$(grep -m 1 -o '!\[The window after typing "[^"]*"\]([^)]*)' "$readme") ||
    fail "the README shows no screenshot captioned 'The window after typing \"...\"'"
typed=$(sed 's/.*typing "\([^"]*\)".*/\1/' <<<"$line")
committed=$(dirname "$readme")/$(sed 's/.*](\([^)]*\))/\1/' <<<"$line")
[ -f "$committed" ] || fail "the README's screenshot $committed does not exist"

start_window_manager
# The word's letters beyond the keyboard's get keys of their own before the
# program starts, so that its keymap has them from the first key. xdotool
# would bind each only while it types it, and a program that reads the new
# map a moment late finds it undone and takes no letter from the key.
code=255
while IFS= read -r -n 1 letter; do
    point=$(printf '%d' "'$letter")
    [ -n "$letter" ] && [ "$point" -ge 128 ] || continue
    xmodmap -e "keycode $code = $(printf 'U%04X' "$point")" || fail "no key could be given to \"$letter\""
    code=$((code - 1))
done <<<"$typed"
scratch=$(mktemp -d)
pid=
trap 'kill $pid $WM_PID 2>/dev/null; rm -rf "$scratch" "$XDG_RUNTIME_DIR"' EXIT
XDG_CURRENT_DESKTOP= DESKTOP_SESSION= "$program" &
pid=$!
win=$(wait_for_window "$WINDOW_CAPTION") || fail "no window appeared"
framed() { [ "$(frame_extents "$win")" != "0 0 0 0" ]; }
eventually framed || fail "the window manager gave the window no frame"
read -r cx cy _ _ < <(client_geometry "$win")
overview=$(picture_pixel "$maps/trangchu.jpg" 400 300)
overview_shown() { close_to "$(screen_pixel $((cx + MAP_LEFT + 400)) $((cy + MAP_TOP + 300)))" "$overview" 8; }
eventually overview_shown || fail "the window does not show the overview"

row=$(row_typed "$typed") || fail "no place begins with \"$typed\", which the caption says was typed"
# Typed as on a keyboard, so into the window that has the focus: the
# window manager gives it to the new window a moment after mapping it.
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$win" ]; }
eventually has_focus || fail "the window did not get the keyboard focus"
xdotool type --delay 60 "$typed"
eventually place_shown_at "$cx" "$cy" "$maps" "$row" ||
    fail "typing \"$typed\" did not show ${PLACE_LABEL[$row]} with its disc"
pass "typing \"$typed\" shows ${PLACE_LABEL[$row]}"
# The pointer, away from the window, is not in the picture.
xdotool mousemove 1279 799

# The window as the desktop shows it, frame and title bar included.
read -r left right top bottom < <(frame_extents "$win")
read -r cx cy cw ch < <(client_geometry "$win")
fw=$((left + cw + right)) fh=$((top + ch + bottom))
import -window root -crop "${fw}x$fh+$((cx - left))+$((cy - top))" +repage "$scratch/shot.png" ||
    fail "the screen could not be read"
mkdir -p "$out"
fresh=$out/$(basename "$committed")
cp "$scratch/shot.png" "$fresh"

read -r w h < <(identify -format '%w %h\n' "$committed")
if [ "$w $h" != "$fw $fh" ]; then
    failed "the README's screenshot is ${w}x$h, the framed window ${fw}x$fh; a fresh one is $fresh"
else
    map="${MAP_WIDTH}x$MAP_HEIGHT+$((left + MAP_LEFT))+$((top + MAP_TOP))"
    differ() { differing_pixels "$1" "$committed[$2]" "$scratch/shot.png[$2]"; }
    in_map=$(differ 3% "$map")
    # Text is antialiased differently by other font renderers; another row
    # or another map differs in thousands of pixels.
    whole=$(differ 25% "${fw}x$fh+0+0")
    if [ "$in_map" = 0 ] && [ "$whole" -lt 600 ]; then
        pass "the README's screenshot is the window after typing \"$typed\" ($whole pixels differ, in text)"
    else
        failed "the README's screenshot is not the window after typing \"$typed\": $in_map pixels of the map area and $whole in all differ; a fresh one is $fresh"
    fi
fi
finish
