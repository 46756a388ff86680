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

gcc -shared -fPIC -O2 -o "$plugin" "$here/qemu-frame-insns.c" || exit 1

marks="frame=$(arm_offset_of "$binary" FrameDelay),first=$(arm_offset_of "$binary" Fader::Run)" || exit 1
for phase in splash@Fader::Run menu@MainMenu::Run map@LevelMap::ChooseLevel help@PlayScreen::SetUpLevel \
    laying@LevelTimer::Start flowing@PlayScreen::StartFlow end@PlayScreen::EndLevel dialog@YesNoDialog::Ask; do
    marks="$marks,phase=${phase%@*}@$(arm_offset_of "$binary" "${phase#*@}")" || exit 1
done

desktop_begin thermaze-frames
link_game_data "$data"
start_display 640x480x24 || { echo "$desktop_error"; exit 1; }

# The dummy audio driver still runs the mixer's thread, so the music is decoded as on the handheld.
(cd "$work/run" && SDL_AUDIODRIVER=dummy exec qemu-arm -cpu arm926 -L "$sysroot" \
    -plugin "$plugin,$marks,out=$frames" -d plugin -D "$work/plugin.log" "$binary") >"$work/out" 2>&1 &
game_pid=$!
find_game_window 600 >/dev/null
sleep 12    # the two splash pictures, then the menu for a while
play_level_one_and_leave 4
wait_for_exit "$game_pid" 100 || kill "$game_pid" 2>/dev/null
wait "$game_pid" 2>/dev/null
game_pid=""

[ -s "$frames" ] || { echo "no frames recorded"; cat "$work/out"; exit 1; }
awk "$awk_sort_numbers"'
    function stats(name, column,    n, i, p95) {
        n = count[name]
        for (i = 1; i <= n; i++) sorted[i] = values[name, column, i]
        sort_numbers(sorted, n)
        p95 = int(0.95 * n + 0.999)
        return sprintf("%9.2f %9.2f %9.2f", sorted[int((n + 1) / 2)] / 1e6, sorted[p95] / 1e6, sorted[n] / 1e6)
    }
    $1 == "startup" { printf "exec to the first splash frame (its drawing not counted): %.0f M instructions (%.0f M in all threads)\n", $2 / 1e6, $3 / 1e6; next }
    $1 == "before-first-delay" { next }  # the whole first fade-in, as long as the clock says
    {
        if (!($1 in count)) names[++phases] = $1
        n = ++count[$1]; values[$1, 1, n] = $2; values[$1, 2, n] = $3
    }
    END {
        printf "M instructions per frame   %-29s   %s\n", "game thread", "all threads (with the music)"
        printf "%-8s %7s %9s %9s %9s   %9s %9s %9s\n", "screen", "frames", "median", "p95", "max", "median", "p95", "max"
        for (p = 1; p <= phases; p++)
            printf "%-8s %7d %s   %s\n", names[p], count[names[p]], stats(names[p], 1), stats(names[p], 2)
    }' "$frames"
