#!/usr/bin/env bash
# The floor under the race with the peer: what a loop of SDL 1.2 costs on this machine at the game's pauses
# before it draws anything (tools/loop-floor.c), under Xvfb at 16 bits, all cases at the same time so a busy
# machine weighs on each alike. Prints, for each, the CPU seconds per 30 s.
#   tools/loop-floor.sh [--seconds N]        (default 20)
# The cases: the menu's 5 ms pause alone, with a pump a refresh, and with a pump and a push a refresh; the play
# screen's 10 ms pause alone and with a pump and a push a refresh; a 100 ms pause with a pump and a push each
# wake (the pace of the peer's title screen, 10 pushes a second). Needs Xvfb and a C compiler.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/lib.sh"
seconds=20
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2"; shift 2 ;;
        *) echo "unknown option $1" >&2; exit 2 ;;
    esac
done
desktop_begin thermaze-floor
# shellcheck disable=SC2046 # pkg-config's flags are words
cc -O2 -o "$work/loop-floor" "$here/loop-floor.c" $(pkg-config --cflags --libs sdl)
start_display 1024x768x16 || { echo "$desktop_error" >&2; exit 1; }
runs=()
for case in "5 sleep" "5 pump" "5 push" "10 sleep" "10 push" "100 push"; do
    read -r pause mode <<<"$case"
    "$work/loop-floor" "$pause" "$seconds" "$mode" >"$work/floor-$pause-$mode" &
    runs+=($!)
done
for run in "${runs[@]}"; do wait "$run"; done
echo "pause  case    wakes  pushes  CPU s per 30 s"
for case in "5 sleep" "5 pump" "5 push" "10 sleep" "10 push" "100 push"; do
    read -r pause mode <<<"$case"
    cat "$work/floor-$pause-$mode"
done
