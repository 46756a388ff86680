#!/usr/bin/env bash
# Plays the bot's demo of a level (`thermaze --demo N`) in the real ARM game under qemu-arm in Xvfb and prints
# how many guest instructions each frame of the game's thread takes while the bot lays its pieces and while
# the coolant flows (the bot still laying ahead of it, or hurrying it on), and at the level's end.
#   tools/demo-insns.sh [--keep DIR] BINARY SYSROOT DATA_DIR [LEVEL...]    level 1 when none is given
#   scripts/test-handheld --demo[=LEVEL,...] runs it on the handheld build (levels 1, 76 and 100 by default)
# --keep DIR keeps each level's frames there as demo-LEVEL.txt, one line "PHASE GAME ALL" per frame, and the
# game's output as demo-LEVEL.log.
# The game's clock is the wall clock and the emulator is slower than the handheld, so a frame that thinks long
# lets more game time pass here than there: the bot may take fewer actions in a level's 25 s than it would on
# the handheld, and the share of its thinking frames comes out somewhat larger. The count of each frame is
# the handheld's own.
set -uo pipefail
keep=""
if [ "${1:-}" = --keep ]; then
    keep="$(realpath "$2")"
    shift 2
fi
[ $# -ge 3 ] || { echo "usage: $0 [--keep DIR] BINARY SYSROOT DATA_DIR [LEVEL...]" >&2; exit 2; }
binary="$(realpath "$1")"
sysroot="$2"
data="$(realpath "$3")"
shift 3
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1)
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tools/lib.sh
source "$here/lib.sh"

desktop_begin thermaze-demo
build_frame_plugin "$work/qemu-frame-insns.so" || exit 1
# A level the bot loses by overheating ends in a picture without passing through the level's end; every
# picture waits for a key.
marks="$(frame_marks "$binary" start@Application::RunDemo laying@LevelTimer::Start \
    flowing@PlayScreen::StartFlow end@PlayScreen::EndLevel picture@Fader::Run)" || exit 1
link_game_data "$data"
start_display 640x480x24 || { echo "$desktop_error"; exit 1; }
[ -z "$keep" ] || mkdir -p "$keep" || exit 1

# The phase of the last frame written to FRAMES.
last_phase() { tail -n1 "$1" 2>/dev/null | awk '{ print $1 }'; }

# Plays level LEVEL's demo to its end, counting into FRAMES; the pictures at the end are confirmed with
# Return. Returns 1 when the game does not end within TENTHS tenths of a second.
play_demo() {
    local level="$1" frames="$2" tenths="$3" waited=0
    rm -f "$work/run/levels.sav"
    start_counted_game "$binary" "$sysroot" "$work/qemu-frame-insns.so" "$marks" "$frames" --demo "$level"
    while kill -0 "$game_pid" 2>/dev/null && [ $waited -lt "$tenths" ]; do
        sleep 1
        waited=$((waited + 10))
        [ "$(last_phase "$frames")" = picture ] && xdotool key --clearmodifiers Return 2>/dev/null
    done
    local status=0
    if kill -0 "$game_pid" 2>/dev/null; then
        kill -KILL "$game_pid" 2>/dev/null
        status=1
    fi
    wait "$game_pid" 2>/dev/null
    game_pid=""
    return $status
}

status=0
for level in "${levels[@]}"; do
    case "$level" in
        '' | *[!0-9]*) echo "not a level number: $level" >&2; exit 2 ;;
    esac
    frames="$work/demo-$level.txt"
    echo "== level $level's demo =="
    # Ten minutes: the longest level lays for 25 s and flows for about a minute, several times slower here.
    if ! play_demo "$level" "$frames" 6000; then
        echo "the demo did not end in 10 minutes; its frames so far:"
        status=1
    fi
    if [ ! -s "$frames" ]; then
        echo "no frames recorded"
        cat "$work/out"
        status=1
        continue
    fi
    print_frame_table "$frames" phase
    if [ -n "$keep" ]; then
        cp "$frames" "$keep/demo-$level.txt"
        cp "$work/out" "$keep/demo-$level.log"
    fi
done
exit "$status"
