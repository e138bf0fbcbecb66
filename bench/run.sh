#!/usr/bin/env bash
# Runs the benchmark on a virtual X screen and prints its figures beside
# their floors and a peer image viewer (feh), all measured in this run.
#   bench/run.sh BUILD_DIR
# BENCH_RUNS sets the rounds of each timing (31: a start on a shared virtual
# machine takes anything from 40 to 200 ms, and the median of fewer rounds
# moves by a tenth from one run to the next); BENCH_CALLGRIND=0 leaves
# out the instruction counts.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
. tests/xvfb/lib.sh
if [ -z "${DISPLAY:-}" ]; then
    cmake --build "$build" --target bench_tools >/dev/null
    # The virtual screen keeps running without clients (-noreset), as a
    # desktop's server does: a server that starts over would make the next
    # start timed wait for it.
    on_virtual_screen 1280x800 "$0" "$@"
    exit
fi
# The window's layout, caption and places, as the build wrote them.
. "$build/window_facts.sh"
runs=${BENCH_RUNS:-31}
maps=assets/maps
watch=$build/bench/screen_watch
export QT_QPA_PLATFORM=xcb

pixel() { picture_pixel "$@"; }
median() { sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }
# Ends a process this script started, by its id, and waits until it is gone.
stop() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.05
    done
    kill -9 "$1" 2>/dev/null || true
}
# Runs screen_watch launch, ends what it started, prints the milliseconds.
launch() {
    local ms pid
    read -r ms pid < <($watch launch "$@")
    [ -n "${pid:-}" ] && stop "$pid"
    echo "$ms"
}

# Instructions from exec until the process is idle, counted by callgrind:
# figures that do not move with the machine's load. Idle: the expected
# pixel has reached the screen and after that the process has used no
# processor time for a whole second. The process is then ended; callgrind
# writes its counts as it ends. Prints millions: all threads together, and
# the main thread alone (the path to the first frame, for work that other
# threads do meanwhile). Threads take turns in short slices, as they run
# side by side on a machine with more than one core.
#   instructions X Y R G B -- COMMAND...
counts=$(mktemp -d)
trap 'rm -rf "$counts"' EXIT
instructions() {
    local out ms pid cpu last=-1 still=0 polls=0
    out=$(mktemp -d "$counts/callgrind.XXXXXX")/out
    read -r ms pid < <(WATCH_TIMEOUT_MS=600000 $watch launch "${@:1:6}" \
        valgrind --tool=callgrind --separate-threads=yes --fair-sched=yes \
        "--callgrind-out-file=$out" "${@:7}")
    [ -n "${pid:-}" ] || { echo "failed failed"; return; }
    # Processor time in clock ticks, polled every 0.1 s for at most a minute.
    while cpu=$(awk '{print $14 + $15}' "/proc/$pid/stat" 2>/dev/null); do
        [ "$cpu" = "$last" ] && still=$((still + 1)) || still=0
        last=$cpu polls=$((polls + 1))
        [ "$still" -ge 10 ] && break
        [ "$polls" -ge 600 ] && { ms=busy; break; }
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 600); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ "$ms" = timeout ] || [ "$ms" = busy ]; then
        echo "$ms $ms"
    else
        # One file per thread; the main thread's is the first.
        awk '$1 == "totals:" {all += $2; if (FILENAME ~ /-01$/) main = $2}
             END {printf "%.1f %.1f\n", all / 1e6, main / 1e6}' "$out"-*
    fi
}

# Without a window manager the program's client area opens centred on the
# 1280 x 800 screen, and feh's at the origin.
ox=$(((1280 - CLIENT_WIDTH) / 2)) oy=$(((800 - CLIENT_HEIGHT) / 2))
read -r r g b < <(pixel $maps/trangchu.jpg 400 300)

# Each start is watched at one pixel of what it shows: for the program and
# the plain Qt window with the same contents (both centred) a pixel of the
# overview map.
map_px=("$((ox + MAP_LEFT + 400))" "$((oy + MAP_TOP + 300))" "$r" "$g" "$b" --)
feh_px=(400 300 "$r" "$g" "$b" --)
bare_px=(500 300 239 239 239 --)
feh_geometry=${MAP_WIDTH}x$MAP_HEIGHT+0+0
feh_cmd=(feh -g "$feh_geometry" --no-menus "$maps/trangchu.jpg")
start_ours=() start_plain=() start_feh=() start_bare=() start_text=()
for _ in $(seq "$runs"); do
    start_ours+=("$(launch "${map_px[@]}" "$build/app/tracuu")")
    start_plain+=("$(launch "${map_px[@]}" "$build/bench/bench_window" plain --wait)")
    start_feh+=("$(launch "${feh_px[@]}" "${feh_cmd[@]}")")
    start_bare+=("$(launch "${bare_px[@]}" "$build/bench/bench_window" bare --wait)")
    start_text+=("$(launch "${bare_px[@]}" "$build/bench/bench_window" text --wait)")
done
if [ "${BENCH_CALLGRIND:-1}" != 0 ]; then
    read -r ir_ours ir_ours_main < <(instructions "${map_px[@]}" "$build/app/tracuu")
    read -r ir_plain ir_plain_main < <(instructions "${map_px[@]}" "$build/bench/bench_window" plain --wait)
    read -r ir_bare _ < <(instructions "${bare_px[@]}" "$build/bench/bench_window" bare --wait)
    read -r ir_feh _ < <(instructions "${feh_px[@]}" "${feh_cmd[@]}")
fi

# Switching between two maps shown before: rows 3 (dongtong) and 4 (taytong).
px=100 py=450
read -r dr dg db < <(pixel $maps/dongtong.jpg $px $py)
read -r tr tg tb < <(pixel $maps/taytong.jpg $px $py)
shows() { close_to "$(screen_pixel "$1" "$2")" "$3 $4 $5" 8; }
"$build/app/tracuu" &
ours=$!
win=$(wait_for_window "$WINDOW_CAPTION") || { echo "the program's window did not appear" >&2; exit 1; }
eventually shows "${map_px[@]:0:5}" || { echo "the program did not show its overview" >&2; exit 1; }
xdotool key --window "$win" End Home Down Down Down Down Up
eventually shows $((ox + MAP_LEFT + px)) $((oy + MAP_TOP + py)) $dr $dg $db ||
    { echo "the program did not show row 3's map" >&2; exit 1; }
# Times each switch to taytong (key $2) and back to dongtong (key $3) of
# window $1, watching the screen pixel ($4, $5).
flips() {
    for _ in $(seq "$runs"); do
        $watch key "$1" "$2" "$4" "$5" $tr $tg $tb
        $watch key "$1" "$3" "$4" "$5" $dr $dg $db
    done
}
switch_ours=($(flips "$win" Down Up $((ox + MAP_LEFT + px)) $((oy + MAP_TOP + py))))
stop "$ours"
feh -g "$feh_geometry" --no-menus "$maps/dongtong.jpg" "$maps/taytong.jpg" &
viewer=$!
fwin=$(xdotool search --sync --onlyvisible --class feh | head -n 1)
eventually shows $px $py $dr $dg $db || { echo "feh did not show its first picture" >&2; exit 1; }
switch_feh=($(flips "$fwin" Right Left $px $py))
stop "$viewer"

inproc=$("$build/bench/bench_window" inprocess)
mem=$("$build/bench/bench_window" memory)
bare=$("$build/bench/bench_window" bare)
plain=$("$build/bench/bench_window" plain)
val() { awk -v k="$1" '$1 == k {print $2}' <<<"$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "n/a"}'; }

m_ours=$(printf '%s\n' "${start_ours[@]}" | median)
m_plain=$(printf '%s\n' "${start_plain[@]}" | median)
m_feh=$(printf '%s\n' "${start_feh[@]}" | median)
printf '%-48s %10s\n' "measure" "value"
printf '%-48s %10s\n' "start to first painted map, ours (ms)" "$m_ours"
printf '%-48s %10s\n' "start to first painted map, plain Qt window (ms)" "$m_plain"
printf '%-48s %10s\n' "  ours / plain Qt window (goal: 0.85 at most)" "$(ratio "$m_ours" "$m_plain")"
# The same ratio round by round (each start beside the other program's in
# that round): its quartiles show how far one run's figure can be trusted.
read -r q1 q3 < <(paste -d ' ' <(printf '%s\n' "${start_ours[@]}") <(printf '%s\n' "${start_plain[@]}") |
    awk '$1 + 0 > 0 && $2 + 0 > 0 {print $1 / $2}' | sort -g | awk '{v[NR]=$1} END {printf "%.2f %.2f\n", v[int((NR+3)/4)], v[int((3*NR+1)/4)]}')
printf '%-48s %10s\n' "  the same round by round, quartiles" "$q1-$q3"
printf '%-48s %10s\n' "start to first painted picture, feh (ms)" "$m_feh"
printf '%-48s %10s\n' "  ours / feh" "$(ratio "$m_ours" "$m_feh")"
printf '%-48s %10s\n' "start to painted bare Qt window (ms)" "$(printf '%s\n' "${start_bare[@]}" | median)"
printf '%-48s %10s\n' "  the same with one line of text (ms)" "$(printf '%s\n' "${start_text[@]}" | median)"
if [ "${BENCH_CALLGRIND:-1}" != 0 ]; then
    printf '%-48s %10s\n' "instructions, exec to idle, ours (M)" "$ir_ours"
    printf '%-48s %10s\n' "  of which on the main thread (M)" "$ir_ours_main"
    printf '%-48s %10s\n' "instructions, exec to idle, plain Qt window (M)" "$ir_plain"
    printf '%-48s %10s\n' "  of which on the main thread (M)" "$ir_plain_main"
    printf '%-48s %10s\n' "  ours / plain Qt window, all threads" "$(ratio "$ir_ours" "$ir_plain")"
    printf '%-48s %10s\n' "  ours / plain Qt window, main threads" "$(ratio "$ir_ours_main" "$ir_plain_main")"
    printf '%-48s %10s\n' "instructions, exec to idle, bare Qt window (M)" "$ir_bare"
    printf '%-48s %10s\n' "instructions, exec to idle, feh (M)" "$ir_feh"
fi
printf '%-48s %10s\n' "first showing of a region map, in process (ms)" "$(val first_showing_ms "$inproc")"
printf '%-48s %10s\n' "floor: one libjpeg decode of that map (ms)" "$(val decode_floor_ms "$inproc")"
printf '%-48s %10s\n' "switch between two shown maps, in process (ms)" "$(val switch_ms "$inproc")"
printf '%-48s %10s\n' "floor: one copy of $MAP_WIDTH x $MAP_HEIGHT pixels (ms)" "$(val copy_floor_ms "$inproc")"
m_switch=$(printf '%s\n' "${switch_ours[@]}" | median)
m_flip=$(printf '%s\n' "${switch_feh[@]}" | median)
printf '%-48s %10s\n' "switch on screen after a key, ours (ms)" "$m_switch"
printf '%-48s %10s\n' "flip on screen after a key, feh (ms)" "$m_flip"
printf '%-48s %10s\n' "  ours / feh (goal: 0.5 at most)" "$(ratio "$m_switch" "$m_flip")"
mb() { awk -v k="$1" 'BEGIN {printf "%.1f", k / 1024}'; }
mb_diff() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", (a - b) / 1024}'; }
ours_kb=$(val peak_rss_kb "$mem") plain_kb=$(val peak_rss_kb "$plain") bare_kb=$(val peak_rss_kb "$bare")
printf '%-48s %10s\n' "peak memory, all six maps shown (MB)" "$(mb "$ours_kb")"
printf '%-48s %10s\n' "peak memory, plain Qt window (MB)" "$(mb "$plain_kb")"
printf '%-48s %10s\n' "  difference (goal: 12 at most) (MB)" "$(mb_diff "$ours_kb" "$plain_kb")"
ours_anon=$(val anon_kb "$mem") plain_anon=$(val anon_kb "$plain") bare_anon=$(val anon_kb "$bare")
printf '%-48s %10s\n' "  of which heap and other anonymous memory (MB)" "$(mb_diff "$ours_anon" "$plain_anon")"
printf '%-48s %10s\n' "peak memory, bare Qt window (MB)" "$(mb "$bare_kb")"
printf '%-48s %10s\n' "  difference (MB)" "$(mb_diff "$ours_kb" "$bare_kb")"
printf '%-48s %10s\n' "  of which heap and other anonymous memory (MB)" "$(mb_diff "$ours_anon" "$bare_anon")"
