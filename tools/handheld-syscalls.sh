#!/usr/bin/env bash
# Lists the system calls the handheld's zip makes on the handheld's kernel: tests/app/HandheldButtons.sh plays
# it (start-up, the two splash pictures, the menu, the map, level 1's help pages, the coolant leaking, the
# results box, back to the menu's exit) under QEMU, by default the qemu-arm that answers as Linux 2.6.24
# (tools/qemu-enosys.sh), and this prints each call with how often it was made and how often the emulator
# answered it ENOSYS, then the emulator's own log of what it refused (the newer operations of older calls
# included: futex operations, prctl options, clocks).
#   tools/handheld-syscalls.sh ZIP [QEMU]
# STRACE_LOG names a file to keep qemu's whole trace in.
set -uo pipefail
zip_file="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
cache="${THERMAZE_ARMEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/thermaze/armel}"
qemu="${2:-$("$here/qemu-enosys.sh" "$cache/qemu-2.6.24")}" || exit 1
work="$(mktemp -d /tmp/thermaze-syscalls-XXXXXX)"
trap 'rm -rf "$work"' EXIT

THERMAZE_KEEP_TRACE="$work/kept" "$here/../tests/app/HandheldButtons.sh" "$zip_file" "$qemu" ||
    { echo "FAIL: the walk did not pass"; exit 1; }
[ -z "${STRACE_LOG:-}" ] || cp "$work/kept/trace" "$STRACE_LOG"
# Threads write into one log, so a call may begin in the middle of another's line: each call gets a line of its
# own. qemu names the calls it does not know by number ("Unknown syscall 398"), and answers them ENOSYS.
pid="$(head -n1 "$work/kept/trace" | cut -d' ' -f1)"
printf "%-24s %8s %8s\n" call made ENOSYS
printf '#include <asm/unistd.h>\n' | arm-linux-gnueabi-gcc -E -dM - |
    sed -n 's/^#define __NR_\([a-z0-9_]*\) (__NR_SYSCALL_BASE *+ *\([0-9]*\))$/\2 \1/p' >"$work/names"
sed -E "s/(.)($pid ([a-z_0-9]+\(|Unknown syscall))/\1\n\2/g" "$work/kept/trace" | awk -v pid="$pid" '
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
echo
echo "the emulator's refusals (count, refusal):"
sed -E 's/^[0-9]+ //' "$work/kept/refused" | sort | uniq -c | sort -rn
echo "PASS: the walk ended at the menu's exit with status 0"
