#!/usr/bin/env bash
# The handheld game's resident memory as the handheld would hold it: the static ARM program of the musl build
# under qemu-arm (by default the one that answers as the handheld's Linux 2.6.24, tools/qemu-enosys.sh), run from
# a scratch folder that holds it and the data, as it plays from its own folder, with SDL's dummy drivers and its
# buttons pressed through a stand-in for the pin registers it maps from /dev/mem (as tests/app/HandheldButtons.sh
# does). What is counted is the guest's memory alone: qemu-arm runs with a fixed guest base, so the guest's
# 4 GB sit at one known range of the emulator's address space, and the Rss of the /proc/PID/smaps entries in that
# range is the guest's resident size (qemu's code cache, its heap and its own libraries lie outside it). It is
# sampled ten times a second; the table has each phase's peak, beside the emulator's whole VmHWM.
#   tools/handheld-memory.sh [--qemu QEMU] GAME [DATA]    the walk: the splash, the menu, B into the map and
#                                                         into level 1, B through its five help pages, 25 s of
#                                                         laying, the coolant out and the level's end; then the
#                                                         bot's demo of level 1 (--demo 1), whose coolant runs
#                                                         through its pipes; DATA defaults to data/
#   tools/handheld-memory.sh [--qemu QEMU] --self-check   only the check of the count, which the walk runs first
#   tools/handheld-memory.sh ... --keep DIR               keeps the samples, the game's output and the smaps of
#                                                         each phase's peak in DIR
# The self-check runs tools/touch-memory.c (static armel, built here) touching nothing, then 8 MiB as one block
# and 8 MiB in 32 KiB pieces: each must read 8 MiB (within 3%) more than nothing, and nothing must read 64 KiB to
# 2 MiB while the emulator holds more, its mappings covering the guest's range without a gap. The tool exits 1
# when the count does not hold, and when the walk did not reach level 1 (levels.sav must say its help was seen).
# Needs arm-linux-gnueabi-gcc.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
usage() {
    echo "usage: $0 [--qemu QEMU] [--keep DIR] (--self-check | GAME [DATA])" >&2
    exit 2
}
qemu=""
keep=""
self_check_only=no
arguments=()
while [ $# -gt 0 ]; do
    case "$1" in
        --qemu) [ $# -ge 2 ] || usage; qemu="$2"; shift 2 ;;
        --keep) [ $# -ge 2 ] || usage; keep="$2"; shift 2 ;;
        --self-check) self_check_only=yes; shift ;;
        -*) usage ;;
        *) arguments+=("$1"); shift ;;
    esac
done
if [ "$self_check_only" = yes ]; then
    [ ${#arguments[@]} -eq 0 ] || usage
else
    if [ ${#arguments[@]} -lt 1 ] || [ ${#arguments[@]} -gt 2 ]; then usage; fi
    game="$(realpath "${arguments[0]}")"
    data="$(realpath "${arguments[1]:-$root/data}")"
    [ -f "$game" ] || { echo "no game program $game" >&2; exit 2; }
    [ -d "$data/images" ] || { echo "no game data in $data" >&2; exit 2; }
fi
if [ -z "$qemu" ]; then
    cache="${THERMAZE_ARMEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/thermaze/armel}"
    qemu="$("$here/qemu-enosys.sh" "$cache/qemu-2.6.24")" || exit 1
fi

work="$(mktemp -d /tmp/thermaze-handheld-memory-XXXXXX)"
emulator_pid=""
trap '[ -n "$emulator_pid" ] && kill -KILL "$emulator_pid" 2>/dev/null; rm -rf "$work"' EXIT

# The guest's address space starts here in the emulator's; qemu-arm reserves the whole 4 GB of it at start.
guest_base=0x100000000
guest_end=0x200000000

# The guest's resident KiB in the smaps text on standard input: "TOTAL ANONYMOUS".
guest_resident() {
    awk -v low="${guest_base#0x}" -v high="${guest_end#0x}" '
        function padded(hex) { hex = sprintf("%16s", hex); gsub(/ /, "0", hex); return hex }
        BEGIN { low = padded(low); high = padded(high) }
        /^[0-9a-f]+-[0-9a-f]+ / { split($1, range, "-"); inside = padded(range[1]) >= low && padded(range[2]) <= high }
        inside && $1 == "Rss:" { total += $2 }
        inside && $1 == "Anonymous:" { anonymous += $2 }
        END { print total + 0, anonymous + 0 }'
}

# The emulator's own figure from /proc/PID/status: FIELD (VmHWM, VmRSS) in KiB.
emulator_field() { awk -v field="$2:" '$1 == field { print $2 }' "/proc/$1/status" 2>/dev/null; }

# Whether the emulator holds the guest's whole range as it should: one run of mappings from the guest base with
# no gap, so that none of its own allocations can lie inside.
guest_range_reserved() {
    awk -v low="${guest_base#0x}" '
        function padded(hex) { hex = sprintf("%16s", hex); gsub(/ /, "0", hex); return hex }
        BEGIN { low = padded(low); next_start = low; reaches = padded("1ffff0000") }
        { split($1, range, "-"); start = padded(range[1]); end = padded(range[2]) }
        start < low { next }
        start != next_start { exit }
        { next_start = end; covered += 1 }
        END { exit !(covered > 0 && next_start >= reaches) }' "/proc/$1/maps"
}

# ---- the self-check ----
# The guest's resident KiB and the emulator's VmRSS while touch-memory holds MIB MiB touched as MODE:
# "GUEST EMULATOR_RSS RESERVED" (RESERVED yes or no).
probe_reading() {
    local output="$work/probe-$1-$2.out" waited
    "$qemu" -cpu arm926 -B "$guest_base" "$work/touch-memory" "$1" "$2" >"$output" 2>&1 &
    emulator_pid=$!
    for waited in $(seq 300); do
        grep -qx ready "$output" && break
        kill -0 "$emulator_pid" 2>/dev/null || break
        sleep 0.1
    done
    if ! grep -qx ready "$output"; then
        echo "touch-memory $1 $2 did not get ready under $qemu ($waited tenths of a second): $(cat "$output")" >&2
        kill -KILL "$emulator_pid" 2>/dev/null
        emulator_pid=""
        return 1
    fi
    local guest rss reserved=no
    guest_range_reserved "$emulator_pid" && reserved=yes
    guest="$(guest_resident <"/proc/$emulator_pid/smaps" | cut -d' ' -f1)"
    rss="$(emulator_field "$emulator_pid" VmRSS)"
    kill -KILL "$emulator_pid" 2>/dev/null
    wait "$emulator_pid" 2>/dev/null
    emulator_pid=""
    echo "$guest $rss $reserved"
}

self_check() {
    arm-linux-gnueabi-gcc -std=gnu11 -O2 -Wall -Wextra -Werror -static -o "$work/touch-memory" \
        "$here/touch-memory.c" || { echo "FAIL: cannot build touch-memory"; return 1; }
    local nothing block pieces failures=0 touched=$((8 * 1024))
    if ! nothing="$(probe_reading 0 block)" || ! block="$(probe_reading 8 block)" ||
        ! pieces="$(probe_reading 8 pieces)"; then
        echo "FAIL: the self-check's probe did not run"
        return 1
    fi
    local nothing_guest nothing_rss reserved
    read -r nothing_guest nothing_rss reserved <<<"$nothing"
    if [ "$reserved" != yes ]; then
        echo "FAIL: the emulator's mappings from $guest_base do not cover the guest's 4 GB without a gap"
        failures=$((failures + 1))
    fi
    echo "self-check: touching nothing the guest holds $nothing_guest KiB (the emulator's VmRSS $nothing_rss KiB)"
    # Its own image at least, and far less than the emulator around it.
    if [ "$nothing_guest" -lt 64 ] || [ "$nothing_guest" -ge 2048 ] || [ "$nothing_rss" -le "$nothing_guest" ]; then
        echo "FAIL: the count of a guest that touches nothing is not its own small figure"
        failures=$((failures + 1))
    fi
    local reading mode guest rss more
    for reading in "block $block" "pieces $pieces"; do
        read -r mode guest rss reserved <<<"$reading"
        more=$((guest - nothing_guest))
        echo "self-check: 8 MiB touched as $mode: the guest holds $guest KiB, $more KiB more (the emulator's VmRSS $rss KiB)"
        if [ $((more > touched ? more - touched : touched - more)) -gt $((touched * 3 / 100)) ]; then
            echo "FAIL: 8 MiB touched as $mode read $more KiB more, not $touched KiB within 3%"
            failures=$((failures + 1))
        fi
    done
    [ "$failures" -eq 0 ] || return 1
    echo "self-check: passed"
}

self_check || exit 1
[ "$self_check_only" = yes ] && exit 0

# ---- the game ----
# The folder it plays from: the program and its data, as the zip's folder holds them.
folder="$work/game"
mkdir -p "$folder" "$work/prefix/dev"
cp "$game" "$folder/thermaze"
for part in images sounds fonts music; do ln -s "$data/$part" "$folder/$part"; done
# shellcheck source=tests/support/HandheldPins.sh
source "$here/../tests/support/HandheldPins.sh"
pins_begin "$work/prefix"

# Samples the emulator EMULATOR ten times a second while it runs, into $work/samples, one line a sample:
# "PHASE GUEST ANONYMOUS VMRSS VMHWM" (KiB), PHASE being what $work/phase says then; each phase's largest
# sample keeps its smaps as $work/peak-PHASE.smaps.
sample() {
    local emulator="$1" phase guest anonymous rss hwm
    declare -A peak=()
    while kill -0 "$emulator" 2>/dev/null; do
        phase="$(cat "$work/phase")"
        cat "/proc/$emulator/smaps" >"$work/smaps" 2>/dev/null || break
        rss="$(emulator_field "$emulator" VmRSS)"
        hwm="$(emulator_field "$emulator" VmHWM)"
        if [ -z "$rss" ] || [ -z "$hwm" ]; then break; fi
        read -r guest anonymous < <(guest_resident <"$work/smaps")
        echo "$phase $guest $anonymous $rss $hwm" >>"$work/samples"
        if [ "$guest" -gt "${peak[$phase]:-0}" ]; then
            peak[$phase]="$guest"
            mv "$work/smaps" "$work/peak-$phase.smaps"
        fi
        sleep 0.1
    done
}

# Starts the game with ARGS from its folder under the emulator and the sampler beside it, in phase PHASE.
start_game() {
    echo "$1" >"$work/phase"
    shift
    (cd "$folder" && QEMU_LD_PREFIX="$work/prefix" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        exec "$qemu" -cpu arm926 -B "$guest_base" ./thermaze "$@") >>"$work/out" 2>&1 &
    emulator_pid=$!
    sample "$emulator_pid" &
    sampler_pid=$!
}
phase() { echo "$1" >"$work/phase"; }

# Ends the game (SIGTERM: SDL's quit request; SIGKILL when it does not end in 20 s) and its sampler.
end_game() {
    kill -TERM "$emulator_pid" 2>/dev/null
    for _ in $(seq 200); do kill -0 "$emulator_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$emulator_pid" 2>/dev/null
    wait "$emulator_pid" 2>/dev/null
    emulator_pid=""
    wait "$sampler_pid" 2>/dev/null
}

fail() {
    echo "FAIL: $*"
    echo "--- the game's output ---"
    cat "$work/out"
    [ -n "$keep" ] && mkdir -p "$keep" && cp "$work"/samples "$work"/out "$keep"/ 2>/dev/null
    exit 1
}

# Waits up to SECONDS for FILE to appear while the game runs.
wait_for_file() {
    local waited
    for waited in $(seq "$(($2 * 4))"); do
        [ -e "$1" ] && return 0
        kill -0 "$emulator_pid" 2>/dev/null || return 1
        sleep 0.25
    done
    return 1
}

hold
start_game splash
sleep 8 # the two splash pictures, then the menu with "play" chosen
kill -0 "$emulator_pid" 2>/dev/null || fail "the game ended during its splash"
guest_range_reserved "$emulator_pid" || fail "the emulator's mappings from $guest_base do not cover the guest's 4 GB"
phase menu
sleep 6 # the buttons swing out of step
[ -e "$folder/levels.sav" ] && fail "levels.sav was there before level 1 was played: its writing cannot mark the level's end"
phase map
tap B 3 # the menu chooses on the release; the map comes
phase help-pages
tap B 3 # level 1 on the map
for _ in 1 2 3 4 5; do tap B 1.5; done
# The level's 25 s timer runs from the last page: the cursor wanders and pieces are laid where it stops.
phase laying
for key in right down B right B down B left B down B right B right B up B right B down B; do
    if [ "$key" = B ]; then tap B 0.6; else tap "$key" 0.3; fi
done
sleep 8
# The coolant leaves the start and the level ends: the progress is saved before its results box (A hurries).
phase level-end
hold A
wait_for_file "$folder/levels.sav" 180 || fail "level 1 did not end: no levels.sav in the game's folder"
hold
sleep 4 # the results box
end_game
# Its first letter says whether level 1's help is still to be shown: "a", it was shown, so the walk got there.
[ "$(head -c1 "$folder/levels.sav")" = a ] ||
    fail "levels.sav does not say level 1's help pages were seen: $(head -n1 "$folder/levels.sav")"

# The bot's demo of level 1: it lays a way for the coolant, which flows through its pipes to the level's end.
start_game demo --demo 1
for _ in $(seq 600); do kill -0 "$emulator_pid" 2>/dev/null || break; sleep 0.5; done
kill -0 "$emulator_pid" 2>/dev/null && fail "the demo of level 1 did not end in 5 minutes"
wait "$emulator_pid" 2>/dev/null
emulator_pid=""
wait "$sampler_pid" 2>/dev/null

[ -n "$keep" ] && mkdir -p "$keep" && cp "$work"/samples "$work"/out "$work"/peak-*.smaps "$folder/levels.sav" "$keep"/

# ---- the figures ----
# Each phase's largest sample of the guest (and what of it is anonymous memory, what the pages of files: the
# program's own and the pin registers'), and the emulator's VmHWM at the phase's end; then the whole run's.
echo
printf '%-50s %22s %11s %11s   %s\n' "phase" "guest peak resident" "anonymous" "files" \
    "the emulator's own: qemu-arm's whole VmHWM"
awk '
    function line(title, guest, anonymous, hwm) {
        printf "%-50s %10d KiB %5.1f MiB %7d KiB %7d KiB   %d KiB (%.1f MiB)\n", title, guest, guest / 1024,
            anonymous, guest - anonymous, hwm, hwm / 1024
    }
    { if (!($1 in peak)) order[++phases] = $1 }
    $2 >= peak[$1] { peak[$1] = $2; anonymous[$1] = $3 }
    $5 > hwm[$1] { hwm[$1] = $5 }
    $2 >= all { all = $2; all_anonymous = $3 }
    $5 > all_hwm { all_hwm = $5 }
    END {
        name["splash"] = "start-up and the splash"
        name["menu"] = "the main menu"
        name["map"] = "B: the map"
        name["help-pages"] = "B: level 1 and its five help pages"
        name["laying"] = "laying, 25 s"
        name["level-end"] = "the coolant out, the level'"'"'s end, its results box"
        name["demo"] = "the bot'"'"'s demo of level 1 (--demo 1)"
        for (p = 1; p <= phases; p++) line(name[order[p]], peak[order[p]], anonymous[order[p]], hwm[order[p]])
        line("the whole run", all, all_anonymous, all_hwm)
        printf "\nthe target, at most 12 MB (12288 KiB) resident: %s\n", all <= 12288 ? "met" : "NOT met"
    }' "$work/samples"

# Where the guest's memory is at a phase's peak: the largest of its mappings with 64 KiB or more resident,
# largest first, by guest address (the emulator's address less the guest base).
where_it_goes() {
    echo
    echo "the guest's mappings at the peak of $1 (the 16 largest of those with 64 KiB or more resident):"
    awk -v low="${guest_base#0x}" -v high="${guest_end#0x}" '
        function padded(hex) { hex = sprintf("%16s", hex); gsub(/ /, "0", hex); return hex }
        function guest(hex) { hex = padded(hex); return "0x" substr(hex, 9) }
        BEGIN { low = padded(low); high = padded(high) }
        /^[0-9a-f]+-[0-9a-f]+ / {
            split($1, range, "-")
            inside = padded(range[1]) >= low && padded(range[2]) <= high
            if (inside) { entry = guest(range[1]) "-" guest(range[2]) " " $2; file = NF >= 6 ? $6 : "(anonymous)" }
        }
        inside && $1 == "Size:" { size = $2 }
        inside && $1 == "Rss:" { rss = $2 }
        inside && $1 == "Anonymous:" && rss >= 64 {
            sub(".*/", "", file)
            printf "%9d KiB  %s  %7d KiB mapped, %7d KiB anonymous  %s\n", rss, entry, size, $2, file
        }' "$2" | sort -rn | head -n 16
}
for phase in menu level-end demo; do
    [ -f "$work/peak-$phase.smaps" ] && where_it_goes "$phase" "$work/peak-$phase.smaps"
done
