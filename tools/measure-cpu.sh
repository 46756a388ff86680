#!/usr/bin/env bash
# Runs the real game under Xvfb through its menu, laying and flowing phases and prints, for each, the CPU
# seconds the game takes per 30 s and what it pushes to the display per frame.
#   tools/measure-cpu.sh [--binary PATH] [--screen WxHxDEPTH] [--seconds N] [GAME OPTIONS...]
# Defaults: build/thermaze (or build/test/thermaze), a 1920x1080x24 screen, 20 s a phase (laying at most 16 s, as
# the level's timer runs 25 s; flowing at most 15 s). Game options such as --windowed or --scale 1 are passed on.
# Needs Xvfb, xdotool and a C compiler (for tools/push-counter.c, preloaded to count the pushes).
# Every rand() call of the game returns 1 (see tools/push-counter.c), so level 1 always has its start tile at
# column 2, row 2, pointing right, and a queue of horizontal pipes only. While the laying phase is measured the
# script lays five of them in a row from the start tile; the flowing phase (at most 15 s) is measured from when
# the timer lets the coolant out, as it runs through them for 16.5 s until it has cooled to 0.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
source "$here/lib.sh"
binary=""
screen="1920x1080x24"
seconds=20
game_options=()
while [ $# -gt 0 ]; do
    case "$1" in
        --binary) binary="$2"; shift 2 ;;
        --screen) screen="$2"; shift 2 ;;
        --seconds) seconds="$2"; shift 2 ;;
        *) game_options+=("$1"); shift ;;
    esac
done
choose_game_binary "$binary" "$root"

desktop_begin thermaze-measure
build_push_counter
link_game_data "$root/data"
start_display "$screen" || { echo "$desktop_error" >&2; exit 1; }

(cd "$work/run" && SDL_AUDIODRIVER=dummy PUSH_COUNTER_FILE="$work/pushes" PUSH_COUNTER_RAND=1 \
    LD_PRELOAD="$work/push-counter.so" \
    exec "$binary" "${game_options[@]}") >/dev/null 2>"$work/err" &
game_pid=$!
sleep 8  # the window, two splash pictures
kill -0 "$game_pid" 2>/dev/null || { echo "the game ended:" >&2; cat "$work/err" >&2; exit 1; }

counters() { cat "$work/pushes" 2>/dev/null || echo "0 0 0 0"; }

printf '%-8s %12s %14s %16s %14s\n' phase "CPU s/30 s" "updates/frame" "pixels/frame" "% of display"
measure() {
    local phase="$1" span="$2"
    local cpu0 cpu1 d0 u0 p0 d1 u1 p1 area
    cpu0="$(cpu_ticks)"
    read -r d0 u0 p0 area < <(counters)
    sleep "$span"
    cpu1="$(cpu_ticks)"
    read -r d1 u1 p1 area < <(counters)
    awk -v phase="$phase" -v cpu=$((cpu1 - cpu0)) -v tck="$ticks_per_second" -v span="$span" -v frames=$((d1 - d0)) \
        -v updates=$((u1 - u0)) -v pixels=$((p1 - p0)) -v area="$area" 'BEGIN {
            if (frames == 0) frames = 1
            if (area == 0) area = 1
            printf "%-8s %12.3f %14.2f %16.0f %14.2f\n", phase, cpu / tck * 30 / span, updates / frames,
                pixels / frames, pixels / frames / area * 100
        }'
}

measure menu "$seconds"
walk_into_level_one 1
level_start="$(date +%s%N)"
sleep 1
laying=$((seconds < 16 ? seconds : 16))
lay_path &
layer=$!
measure laying "$laying"
wait "$layer"
# The coolant comes out when the timer runs out, and 16.5 s later it has cooled to 0 and the level is won.
sleep "$(seconds_until_flow "$level_start")"
measure flowing $((seconds < 15 ? seconds : 15))
