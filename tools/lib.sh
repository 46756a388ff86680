# shellcheck shell=bash
# What the scripts that measure the real game share: the walk from the menu into level 1, the path laid there,
# the CPU and memory read from /proc, the push counter and a sort for awk. Sourced, in bash, after setting
# nothing; it sources tests/support/Desktop.sh (the virtual display, the game's data folder, clean-up).
#
#   source "$(dirname "$0")/lib.sh"
#   desktop_begin thermaze-measure
#   build_push_counter                                # $work/push-counter.so
#   ( cd "$work/run" && exec "$binary" ) & game_pid=$!
#   cpu_ticks; peak_kb                                # of game_pid
#   walk_into_level_one 1                             # menu -> map -> level 1, its help pages read
#   lay_path &                                        # five pipes from the start tile (PUSH_COUNTER_RAND=1)
#   play_level_one_and_leave 4                        # map -> level 1 played to its end -> the menu's exit

tools_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=tests/support/Desktop.sh
source "$tools_dir/../tests/support/Desktop.sh"

# The CPU the game has used so far (user + system), in clock ticks of ticks_per_second.
# shellcheck disable=SC2034 # for the scripts that source this
ticks_per_second="$(getconf CLK_TCK)"
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }

# The game's peak resident size so far (VmHWM), in kB.
peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status"; }

# Builds tools/push-counter.c into $work/push-counter.so, for LD_PRELOAD.
build_push_counter() {
    # shellcheck disable=SC2046 # pkg-config's flags are words
    cc -O2 -shared -fPIC -o "$work/push-counter.so" "$tools_dir/push-counter.c" $(pkg-config --cflags sdl) -ldl
}

# Sleeps SECONDS times PACE (1 at full speed; more under valgrind or an emulator).
paced_sleep() { sleep "$(awk -v s="$1" -v p="$2" 'BEGIN { print s * p }')"; }

# From the main menu into level 1 of a fresh campaign: p opens the map with level 1 chosen, Return starts it
# and five presses of space read its help pages. The level's 25 s timer starts as the last page closes.
walk_into_level_one() {
    local pace="${1:-1}"
    xdotool key p
    paced_sleep 1.5 "$pace"
    xdotool key Return
    paced_sleep 1 "$pace"
    for _ in 1 2 3 4 5; do
        xdotool key space
        paced_sleep 0.4 "$pace"
    done
}

# From the main menu through level 1 of a fresh campaign to the game's exit, by keys, at a pace the game keeps
# up with under an emulator: p opens the map (MAP_SECONDS to draw it), Return starts level 1, six presses of
# space read its help pages; pieces are laid while wandering over the board, the timer runs out and the coolant
# flows until it leaks; the level's end and the map are left and the menu's e exits.
play_level_one_and_leave() {
    press p "$1"
    press Return 1.5
    for _ in 1 2 3 4 5 6; do press space 1; done
    for direction in Right Down Right Down Left Down Right Right Up Right; do
        press "$direction" 0.3
        press space 0.7
    done
    sleep 35
    for key in Return Escape Escape; do press "$key" 2; done
    press e 3
}

# Holds KEY for a few frames in one xdotool call: a press and release within one frame would not move the
# cursor, and a hold shorter than 150 ms does not repeat.
hold() { xdotool keydown "$1" sleep 0.06 keyup "$1"; }

# With every rand() at 1 (push-counter.c's PUSH_COUNTER_RAND=1) level 1 has its start tile at column 2, row 2,
# pointing right, and only horizontal pipes in its queue. From the cursor's start at column 0, row 0 this lays
# five of them at columns 3 to 7 of row 2, each cooling the coolant by 100 of its 500 degrees: the level is won.
lay_path() {
    for key in Right Right Right Down Down space Right space Right space Right space Right space; do
        if [ "$key" = space ]; then xdotool key space; else hold "$key"; fi
        sleep 0.4
    done
}

# Seconds, from the level's start at LEVEL_START (date +%s%N), until its timer has let the coolant out.
seconds_until_flow() {
    awk -v start="$1" -v now="$(date +%s%N)" 'BEGIN { left = 25.5 - (now - start) / 1e9; print (left > 0 ? left : 0) }'
}

# An awk function to put before a program: sort_numbers(values, n) sorts values[1..n] in place, ascending.
# shellcheck disable=SC2016,SC2034 # awk's text, not the shell's; for the scripts that source this
awk_sort_numbers='
function sort_numbers(values, n,    i, j, v) {
    for (i = 2; i <= n; i++) {
        v = values[i]
        for (j = i - 1; j >= 1 && values[j] > v; j--) values[j + 1] = values[j]
        values[j + 1] = v
    }
}
'

# The offset of the function NAME in the ARM executable BINARY from the start of its executable segment, as
# tools/qemu-frame-insns.c takes it (so that a position-independent executable works wherever it is loaded).
arm_offset_of() {
    local text_start address
    text_start="$(arm-linux-gnueabi-readelf -lW "$1" | awk '$1 == "LOAD" && $7 ~ /E/ { print $3; exit }')"
    address="$(arm-linux-gnueabi-nm -C --defined-only "$1" |
        awk -v name="$2" 'index($0, " " name "(") { print $1; exit }')"
    [ -n "$address" ] || { echo "no symbol $2 in $1" >&2; return 1; }
    printf '0x%x' $((0x$address - text_start))
}
