#!/usr/bin/env bash
# Lists the system calls the handheld's bundle makes: the zip of scripts/bundle-handheld, unpacked and played
# through its launcher under qemu-arm -strace in Xvfb, from start-up through the menu and the campaign map into
# level 1 (help pages, laying pieces, the coolant flowing until it leaks, the level's end) and back to the
# menu's exit. Prints each call with how often it was made, and how often it failed with ENOSYS.
#   tools/handheld-syscalls.sh ZIP [CALL,CALL,...]
# The calls named in the second argument are answered ENOSYS, as an older kernel lacking them would; that needs
# a qemu-arm that honours QEMU_ENOSYS, named by the QEMU variable: tools/qemu-enosys.sh builds one, which also
# answers as Linux 2.6.24 throughout. The walk
# must still end at the menu's exit with status 0 and level 1 recorded in levels.sav. STRACE_LOG names a file
# to keep qemu's whole log in.
set -uo pipefail
zip_file="$(realpath "$1")"
refused="${2:-}"
qemu="${QEMU:-qemu-arm}"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tools/lib.sh
source "$here/lib.sh"

# A system call's number on ARM EABI, from the cross compiler's kernel headers.
call_number() {
    printf '#include <asm/unistd.h>\n__NR_%s\n' "$1" | arm-linux-gnueabi-gcc -E -P - | tail -n1
}

desktop_begin thermaze-syscalls
need_tools Xvfb xdotool unzip
mkdir "$work/unpacked" "$work/empty"
unzip -q "$zip_file" -d "$work/unpacked" || exit 1
folder="$work/unpacked/thermaze"
numbers=""
if [ -n "$refused" ]; then
    for call in ${refused//,/ }; do
        number="$(call_number "$call")"
        [[ "$number" =~ ^[0-9+\ \(\)]+$ ]] || { echo "no ARM system call $call" >&2; exit 2; }
        numbers="$numbers${numbers:+,}$((number))"
    done
fi
# shellcheck disable=SC2119 # the default screen size
start_display || { echo "$desktop_error"; exit 1; }

(cd "$folder" && QEMU_LD_PREFIX="$work/empty" QEMU_ENOSYS="$numbers" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    THERMAZE_EMULATOR="$qemu -cpu arm926 -d strace -D $work/strace" exec sh thermaze.gpe) >"$work/out" 2>&1 &
game_pid=$!
find_game_window 600 >/dev/null || { echo "no game window"; cat "$work/out"; exit 1; }
sleep 10   # the two splash pictures, then the menu
play_level_one_and_leave 3
wait_for_exit "$game_pid" 200
wait "$game_pid"
status=$?
game_pid=""

[ -z "${STRACE_LOG:-}" ] || cp "$work/strace" "$STRACE_LOG"
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; cat "$work/out"; exit 1; }
[ "$(head -n1 "$folder/levels.sav" 2>/dev/null | cut -c1)" = "a" ] || { echo "FAIL: level 1 not in levels.sav"; exit 1; }
# Threads write into one log, so a call may begin in the middle of another's line: each call gets a line of its
# own. qemu names the calls it does not know by number ("Unknown syscall 398"), and answers them ENOSYS.
pid="$(head -n1 "$work/strace" | cut -d' ' -f1)"
printf "%-24s %8s %8s\n" call made ENOSYS
printf '#include <asm/unistd.h>\n' | arm-linux-gnueabi-gcc -E -dM - |
    sed -n 's/^#define __NR_\([a-z0-9_]*\) (__NR_SYSCALL_BASE *+ *\([0-9]*\))$/\2 \1/p' >"$work/names"
sed -E "s/(.)($pid ([a-z_0-9]+\(|Unknown syscall))/\1\n\2/g" "$work/strace" | awk -v pid="$pid" '
    FILENAME == ARGV[1] { name[$1] = $2; next }
    $1 != pid { next }
    $2 == "Unknown" { call = ($4 in name) ? name[$4] : "#" $4; count[call]++; refused[call]++; next }
    match($0, /^[0-9]+ [a-z_0-9]+\(/) {
        call = substr($0, RSTART, RLENGTH - 1); sub(/^[0-9]+ /, "", call)
        count[call]++
        if ($0 ~ /errno=38 /) refused[call]++
    }
    END {
        for (call in count) printf "%-24s %8d %8d\n", call, count[call], refused[call]
    }' "$work/names" - | sort
echo "PASS: the walk ended at the menu's exit with status 0${refused:+, with $refused answered ENOSYS}"
