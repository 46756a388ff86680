# shellcheck shell=bash
# What the scripts that measure the real game share: the walk from the menu into level 1, the path laid there,
# the CPU and memory read from /proc, the push counter, a sort for awk, and the ARM game run under qemu-arm
# with the frame-counting plugin and its table. Sourced, in bash, after setting nothing; it sources
# tests/support/Desktop.sh (the virtual display, the game's data folder, clean-up).
#
#   source "$(dirname "$0")/lib.sh"
#   desktop_begin thermaze-measure
#   build_push_counter                                # $work/push-counter.so
#   ( cd "$work/run" && exec "$binary" ) & game_pid=$!
#   cpu_ticks; peak_kb                                # of game_pid
#   walk_into_level_one 1                             # menu -> map -> level 1, its help pages read
#   lay_path &                                        # five pipes from the start tile (PUSH_COUNTER_RAND=1)
#   play_level_one_and_leave 4                        # map -> level 1 played to its end -> the menu's exit
#
#   build_frame_plugin "$work/plugin.so"              # tools/qemu-frame-insns.c
#   marks="$(frame_marks "$binary" laying@LevelTimer::Start)"
#   start_counted_game "$binary" "$sysroot" "$work/plugin.so" "$marks" "$work/frames.txt" --demo 1
#   print_frame_table "$work/frames.txt" screen       # median, p95 and max per phase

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

# Builds tools/qemu-frame-insns.c into the qemu plugin PLUGIN.
build_frame_plugin() { gcc -shared -fPIC -O2 -o "$1" "$tools_dir/qemu-frame-insns.c"; }

# The plugin's marks for the ARM executable BINARY, one argument: the frame delay, then for each further
# argument either a phase NAME@FUNCTION or first=FUNCTION (the function whose first call ends the start-up).
frame_marks() {
    local binary="$1" mark marks
    shift
    marks="frame=$(arm_offset_of "$binary" FrameDelay)" || return 1
    for mark in "$@"; do
        case "$mark" in
            first=*) marks="$marks,first=$(arm_offset_of "$binary" "${mark#first=}")" || return 1 ;;
            *@*) marks="$marks,phase=${mark%@*}@$(arm_offset_of "$binary" "${mark#*@}")" || return 1 ;;
            *) echo "not a mark: $mark" >&2; return 1 ;;
        esac
    done
    echo "$marks"
}

# Starts the ARM executable BINARY with the game's further ARGS under qemu-arm (the handheld's CPU, the
# libraries of SYSROOT) in $work/run, the qemu plugin PLUGIN counting with MARKS and writing each frame to
# FRAMES; the game's output goes to $work/out. Sets game_pid. The dummy audio driver still runs the mixer's
# thread, so the music is decoded as on the handheld.
start_counted_game() {
    local binary="$1" sysroot="$2" plugin="$3" marks="$4" frames="$5"
    shift 5
    (cd "$work/run" && SDL_AUDIODRIVER=dummy exec qemu-arm -cpu arm926 -L "$sysroot" \
        -plugin "$plugin,$marks,out=$frames" -d plugin -D "$work/plugin.log" "$binary" "$@") >"$work/out" 2>&1 &
    game_pid=$!
}

# Prints the plugin's FRAMES as a table: for each phase in the order it first came, its frames and the median,
# p95 and max of the game thread's and all threads' M instructions per frame; HEADING names the first column.
# The start-up's line is printed on its own; the frames before the first frame delay are left out.
print_frame_table() {
    awk -v heading="${2:-screen}" "$awk_sort_numbers"'
    function stats(name, column,    n, i, p95) {
        n = count[name]
        for (i = 1; i <= n; i++) sorted[i] = values[name, column, i]
        sort_numbers(sorted, n)
        p95 = int(0.95 * n + 0.999)
        return sprintf("%9.2f %9.2f %9.2f", sorted[int((n + 1) / 2)] / 1e6, sorted[p95] / 1e6, sorted[n] / 1e6)
    }
    $1 == "startup" { printf "exec to the first splash frame (its drawing not counted): %.0f M instructions (%.0f M in all threads)\n", $2 / 1e6, $3 / 1e6; next }
    $1 == "before-first-delay" { next }  # the whole first fade-in, as long as the clock says
    NF == 2 { $0 = "unmarked " $0 }      # before the first phase mark
    {
        if (!($1 in count)) names[++phases] = $1
        n = ++count[$1]; values[$1, 1, n] = $2; values[$1, 2, n] = $3
    }
    END {
        printf "M instructions per frame   %-29s   %s\n", "game thread", "all threads (with the music)"
        printf "%-8s %7s %9s %9s %9s   %9s %9s %9s\n", heading, "frames", "median", "p95", "max", "median", "p95", "max"
        for (p = 1; p <= phases; p++)
            printf "%-8s %7d %s   %s\n", names[p], count[names[p]], stats(names[p], 1), stats(names[p], 2)
    }' "$1"
}
