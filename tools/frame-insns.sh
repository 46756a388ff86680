#!/usr/bin/env bash
# Plays the real ARM game under qemu-arm in Xvfb, driven by keys, and prints how many guest instructions each
# frame takes on each screen: the splash, the menu, the map, level 1's help pages, laying pieces, the coolant
# flowing, the level's end; and the instructions from exec to the first splash frame.
#   tools/frame-insns.sh BINARY SYSROOT DATA_DIR     (scripts/test-handheld --frames runs it)
# The counts are the emulated CPU's instructions, not time: the ARM926EJ-S runs about one per cycle at best,
# so at 533 MHz a 10 ms frame has room for some 5 M. The game thread's count is the frame's own work; the mixer's
# thread decodes music in real time, and a frame lasts far longer under the emulator, so the all-threads count
# overstates the music's share of a frame.
set -uo pipefail
binary="$(realpath "$1")"
sysroot="$2"
data="$(realpath "$3")"
here="$(cd "$(dirname "$0")" && pwd)"
out_dir="$(dirname "$binary")"
plugin="$out_dir/qemu-frame-insns.so"
frames="$out_dir/frames.txt"
# shellcheck source=tools/lib.sh
source "$here/lib.sh"

build_frame_plugin "$plugin" || exit 1
marks="$(frame_marks "$binary" first=Fader::Run splash@Fader::Run menu@MainMenu::Run map@LevelMap::ChooseLevel \
    help@PlayScreen::SetUpLevel laying@LevelTimer::Start flowing@PlayScreen::StartFlow end@PlayScreen::EndLevel \
    dialog@YesNoDialog::Ask)" || exit 1

desktop_begin thermaze-frames
link_game_data "$data"
start_display 640x480x24 || { echo "$desktop_error"; exit 1; }
start_counted_game "$binary" "$sysroot" "$plugin" "$marks" "$frames"
find_game_window 600 >/dev/null
sleep 12    # the two splash pictures, then the menu for a while
play_level_one_and_leave 4
wait_for_exit "$game_pid" 100 || kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""

[ -s "$frames" ] || { echo "no frames recorded"; cat "$work/out"; exit 1; }
print_frame_table "$frames" screen
