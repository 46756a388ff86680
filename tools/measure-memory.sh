#!/usr/bin/env bash
# Measures the real game's memory under Xvfb: the peak resident size (VmHWM) at the menu and after some play,
# and, in a second run under valgrind's massif, the heap's peak at the menu and after some play.
#   tools/measure-memory.sh [--binary PATH] [--screen WxHxDEPTH] [GAME OPTIONS...]
# Defaults: build/thermaze (or build/test/thermaze), a 640x480x16 screen, the game in a window at scale 1 (give
# --scale N to change it). Play is level 1 with its help pages read and 15 s of the board; under massif the
# game runs some tens of times slower, so each step there waits longer. The game ends by SIGTERM, which SDL
# turns into a quit request, so massif writes its file. Needs Xvfb, xdotool and valgrind.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
source "$here/lib.sh"
binary=""
screen="640x480x16"
game_options=()
while [ $# -gt 0 ]; do
    case "$1" in
        --binary) binary="$2"; shift 2 ;;
        --screen) screen="$2"; shift 2 ;;
        *) game_options+=("$1"); shift ;;
    esac
done
[ ${#game_options[@]} -gt 0 ] || game_options=(--windowed --scale 1)
choose_game_binary "$binary" "$root"

desktop_begin thermaze-memory
link_game_data "$root/data"
export HOME="$work/home"  # a fresh progress file: the menu, then level 1
start_display "$screen" || { echo "$desktop_error" >&2; exit 1; }

# Starts the game (after `$@`, a wrapper such as valgrind), stepping from the menu into level 1 with `pace`
# seconds per step, and calls `at_menu` and `in_play` when it is there.
play_through() {
    local pace="$1" at_menu="$2" in_play="$3"
    shift 3
    rm -rf "$HOME"
    mkdir -p "$HOME"
    (cd "$work/run" && SDL_AUDIODRIVER=dummy exec "$@" "$binary" "${game_options[@]}") >"$work/out" 2>&1 &
    game_pid=$!
    paced_sleep 8 "$pace"  # the window, two splash pictures, the menu
    kill -0 "$game_pid" 2>/dev/null || { echo "the game ended:" >&2; cat "$work/out" >&2; exit 1; }
    "$at_menu"
    walk_into_level_one "$pace"
    sleep 15
    "$in_play"
    kill -TERM "$game_pid"
    for _ in $(seq 600); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

note_menu_rss() { menu_rss="$(peak_kb)"; }
note_play_rss() { play_rss="$(peak_kb)"; }
play_through 1 note_menu_rss note_play_rss
echo "peak resident size (VmHWM): at the menu $((menu_rss / 1024)).$((menu_rss % 1024 * 10 / 1024)) MB," \
    "after 15 s of level 1 $((play_rss / 1024)).$((play_rss % 1024 * 10 / 1024)) MB"

# Massif snapshots the heap as it goes; the largest snapshot up to a moment is the peak until then.
mark_menu() { menu_time="$(date +%s%N)"; }
nothing() { :; }
start_time="$(date +%s%N)"
play_through 6 mark_menu nothing valgrind --tool=massif --time-unit=ms --massif-out-file="$work/massif.out"
menu_ms=$(((menu_time - start_time) / 1000000))
awk -v menu_ms="$menu_ms" '
    /^time=/ { time = substr($0, 6) }
    /^mem_heap_B=/ { heap = substr($0, 12) }
    /^mem_heap_extra_B=/ {
        total = heap + substr($0, 18)
        if (time <= menu_ms && total > menu) menu = total
        if (total > all) all = total
    }
    END {
        printf "heap (massif, with its allocator overhead): peak up to the menu %.2f MB, peak over the run %.2f MB\n",
            menu / 1048576, all / 1048576
    }' "$work/massif.out"
