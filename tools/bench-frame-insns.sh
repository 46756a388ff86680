#!/usr/bin/env bash
# Counts the instructions of each play frame (PlayScreen::UpdateFrame) in the play benchmark's two scenarios,
# laying on a full board and two coolant fronts flowing, with callgrind, one dump a frame.
#   tools/bench-frame-insns.sh [BENCH_BINARY]        (default build/test/thermaze_bench, else build/thermaze_bench)
# The frames counted are those of the benchmark's last run, from the first after its board was set up; the
# counts do not depend on the machine or its load, only the number of frames does. Printed per scenario: the
# mean of the first 10 and of the first 200 frames, and the median from the 26th on (when the queue's last
# piece has slid into place). Laying: one frame in five costs more, when the shields' animation turns.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# shellcheck source=tools/lib.sh
source "$root/tools/lib.sh"
bench="${1:-}"
if [ -z "$bench" ]; then
    for candidate in "$root/build/test/thermaze_bench" "$root/build/thermaze_bench"; do
        [ -x "$candidate" ] && bench="$candidate" && break
    done
fi
[ -x "$bench" ] || { echo "no benchmark binary; build it or name it" >&2; exit 2; }
work="$(mktemp -d /tmp/thermaze-frame-insns-XXXXXX)"
trap 'rm -rf "$work"' EXIT

for scenario in Laying Flowing; do
    mkdir "$work/$scenario"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy valgrind --tool=callgrind --collect-atstart=no \
        --toggle-collect='PlayScreen::UpdateFrame()' --dump-after='PlayScreen::UpdateFrame()' \
        --callgrind-out-file="$work/$scenario/frame" "$bench" --benchmark_filter="PlayFrameWhile$scenario" \
        --benchmark_min_time=0.4 >"$work/$scenario/log" 2>&1
    for dump in $(ls -v "$work/$scenario"/frame.*); do
        awk '/^(summary|totals):/ { print $2; exit }' "$dump"
    done >"$work/$scenario/counts"
    # A set-up draws the whole screen, several hundred thousand instructions; the benchmark's runs each set up.
    awk -v scenario="$scenario" "$awk_sort_numbers"'
        { count[NR] = $1; if ($1 > 200000) last = NR }
        function mean(from, to,    i, sum) { for (i = from; i <= to; i++) sum += count[i]; return sum / (to - from + 1) }
        END {
            first = last + 1; frames = NR - last
            if (frames < 30) { printf "%s: only %d frames after the set-up\n", scenario, frames; exit 1 }
            upto = frames < 200 ? NR : last + 200
            n = 0; for (i = first + 25; i <= NR; i++) later[++n] = count[i]
            sort_numbers(later, n)
            printf "%-8s %4d frames: mean of the first 10 %6.1f k, of the first %d %6.1f k; median from the 26th %6.1f k\n",
                scenario, frames, mean(first, first + 9) / 1000, upto - last, mean(first, upto) / 1000,
                later[int((n + 1) / 2)] / 1000
        }' "$work/$scenario/counts"
done
