#!/usr/bin/env bash
# Runs each fuzz target for a bounded time, starting from its seeds and the
# corpus earlier runs have grown, and prints what it did. Any finding (a
# crash, a sanitizer report, a leak, a time-out or running out of memory)
# fails the run; libFuzzer leaves the input that shows it in
# BUILD_DIR/tests/fuzz/findings/TARGET/.
#   tests/fuzz/run.sh BUILD_DIR [SECONDS]     SECONDS per target, 60 by default
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$1
seconds=${2:-60}
dir=$build/tests/fuzz
# Readable stack traces, where the symbolizer is installed.
for s in /usr/lib/llvm-14/bin/llvm-symbolizer "$(command -v llvm-symbolizer || true)"; do
    [ -x "$s" ] && { export ASAN_SYMBOLIZER_PATH=$s; break; }
done
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
summary=()
for target in fuzz_picture_record fuzz_jpeg; do
    case $target in
    fuzz_picture_record) seeds=record max_len=65536 ;;
    fuzz_jpeg) seeds=jpeg max_len=16384 ;;
    esac
    corpus=$dir/corpus/$target findings=$dir/findings/$target log=$dir/$target.log
    mkdir -p "$corpus" "$findings"
    started=$(mktemp)
    echo "== $target for ${seconds}s (log: $log)"
    "$dir/$target" "$corpus" "$dir/seeds/$seeds" -dict="$here/jpeg.dict" -max_len=$max_len \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$findings/" \
        -print_final_stats=1 >"$log" 2>&1
    rc=$?
    new=$(find "$findings" -type f -newer "$started" | sort)
    rm -f "$started"
    execs=$(awk '/^stat::number_of_executed_units/ {print $2}' "$log")
    rate=$(awk '/^stat::average_exec_per_sec/ {print $2}' "$log")
    units=$(find "$corpus" -type f | wc -l)
    if [ "$rc" -ne 0 ] || [ -n "$new" ]; then
        status=1
        grep -v '^#[0-9]' "$log" | tail -n 60
        echo "FINDING in $target (exit code $rc). Reproducer:"
        for f in $new; do echo "  $f    rerun: $dir/$target $f"; done
        summary+=("$(printf '%-20s FINDING, see %s' "$target" "$findings")")
    else
        summary+=("$(printf '%-20s %10s inputs  %6s inputs/s  corpus %s' "$target" "$execs" "$rate" "$units")")
        # The JPEG target is meant to run thousands of inputs a second.
        [ "$target" != fuzz_jpeg ] || [ "${rate:-0}" -ge 1000 ] ||
            summary+=("  note: fuzz_jpeg ran below 1,000 inputs/s; is the machine busy?")
    fi
done
echo "== fuzz summary (${seconds}s per target)"
printf '%s\n' "${summary[@]}"
exit $status
