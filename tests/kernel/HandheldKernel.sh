#!/usr/bin/env bash
# The emulator that stands in for the handheld's Linux 2.6.24 (tools/qemu-enosys.sh): KernelProbe.c, built
# static for armel, asks it and a stock qemu-arm (which passes everything on to the PC's new kernel) the same
# questions. Under the handheld's emulator the calls and futex operations newer than 2.6.24 must be refused as
# 2.6.24 refuses them and the older ones must work; under the stock one the newer ones must work, so that the
# probe is shown to reach them and cannot pass by asking for nothing.
#   tests/kernel/HandheldKernel.sh QEMU_2_6_24 [STOCK_QEMU]      (scripts/test-handheld runs it)
set -uo pipefail
handheld_qemu="$1"
stock_qemu="${2:-qemu-arm}"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d /tmp/thermaze-kernel-XXXXXX)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

arm-linux-gnueabi-gcc -std=gnu11 -O2 -Wall -Wextra -Werror -static -o "$work/probe" "$here/KernelProbe.c" ||
    { echo "FAIL: cannot build the probe"; exit 1; }

# probe, its answer on 2.6.24, its answer on a new kernel ("!E" is any answer but E, "*" any answer).
expected="
futex-wait-mismatched           EAGAIN      EAGAIN
futex-wait-private-mismatched   EAGAIN      EAGAIN
futex-wait-timeout              ETIMEDOUT   ETIMEDOUT
futex-wake                      ok          ok
futex-wait-bitset               ENOSYS      EAGAIN
futex-wait-bitset-realtime      ENOSYS      EAGAIN
futex-wake-bitset               ENOSYS      ok
futex-cmp-requeue-pi            ENOSYS      !ENOSYS
pipe                            ok          ok
pipe2                           ENOSYS      ok
pselect6                        ENOSYS      ok
ppoll                           ENOSYS      ok
select                          ok          ok
eventfd                         ok          ok
eventfd2                        ENOSYS      ok
clock-monotonic                 ok          ok
clock-monotonic-raw             EINVAL      ok
clock-gettime64                 ENOSYS      ok
prctl-get-name                  ok          ok
prctl-capbset-read              EINVAL      ok
arm-get-tls                     ENOSYS      ok
release                         2.6.24      !2.6.24
kuser-helper-version            3           !3
"

# Compares the probe's lines in FILE with column COLUMN (2: 2.6.24, 3: a new kernel) of the table.
check_answers() {
    local file="$1" column="$2" kernel="$3" probe want got
    while read -r probe want; do
        [ -n "$probe" ] || continue
        got="$(sed -n "s/^$probe //p" "$file")"
        case "$want" in
            '*') [ -n "$got" ] || fail "$kernel: $probe gave no answer" ;;
            '!'*) { [ -z "$got" ] || [ "$got" = "${want#!}" ]; } && fail "$kernel: $probe answered '${got:-nothing}'" ;;
            *) [ "$got" = "$want" ] || fail "$kernel: $probe answered '${got:-nothing}', not $want" ;;
        esac
    done < <(awk -v c="$column" 'NF { print $1, $c }' <<<"$expected")
    local unknown
    unknown="$(awk 'NR == FNR { known[$1] = 1; next } !($1 in known) { print $1 }' <(echo "$expected") "$file" | xargs)"
    [ -z "$unknown" ] || fail "$kernel: probes the table lacks: $unknown"
}

QEMU_REFUSED_LOG="$work/refused" "$handheld_qemu" -cpu arm926 "$work/probe" >"$work/handheld" 2>&1 ||
    fail "the probe failed under $handheld_qemu: $(cat "$work/handheld")"
check_answers "$work/handheld" 2 "2.6.24"
"$stock_qemu" -cpu arm926 "$work/probe" >"$work/stock" 2>&1 || fail "the probe failed under $stock_qemu: $(cat "$work/stock")"
check_answers "$work/stock" 3 "new kernel"

# The log names what was refused, and only that: pipe (42) and the plain waits (0, 128) went through.
for refusal in "syscall 359: ENOSYS" "syscall 335: ENOSYS" "futex op 0x89: ENOSYS" "futex op 0x109: ENOSYS" \
    "prctl option 23: EINVAL" "ARM syscall 0xf0006: ENOSYS"; do
    grep -qF "$refusal" "$work/refused" 2>/dev/null || fail "the refusal log lacks '$refusal'"
done
grep -E "syscall 42:|futex op 0x(0|80|1|81):" "$work/refused" 2>/dev/null && fail "the log shows refusals of calls 2.6.24 has"

# QEMU_ENOSYS refuses further calls by number: here pipe.
QEMU_ENOSYS=42 "$handheld_qemu" -cpu arm926 "$work/probe" >"$work/extra" 2>&1
grep -qx "pipe ENOSYS" "$work/extra" || fail "QEMU_ENOSYS=42: pipe answered '$(sed -n 's/^pipe //p' "$work/extra")'"
QEMU_UNAME=2.6.39 "$handheld_qemu" -cpu arm926 "$work/probe" >"$work/named" 2>&1
grep -qx "release 2.6.39" "$work/named" || fail "QEMU_UNAME does not name the release"

# 2.6.24's helpers end at version 3: a call of the 64-bit compare-and-swap helper dies of SIGSEGV there.
"$stock_qemu" -cpu arm926 "$work/probe" cmpxchg64 >"$work/cmpxchg64" 2>&1
grep -qx "kuser-cmpxchg64 ok" "$work/cmpxchg64" || fail "new kernel: the 64-bit helper failed: $(cat "$work/cmpxchg64")"
# (In a shell of its own, whose report of the signal goes nowhere.)
bash -c '"$0" -cpu arm926 "$1" cmpxchg64 >/dev/null 2>&1' "$handheld_qemu" "$work/probe" 2>/dev/null
status=$?
[ "$status" -eq $((128 + 11)) ] || fail "2.6.24: the 64-bit helper's call ended with status $status, not SIGSEGV's"

if [ "$failures" -gt 0 ]; then
    echo "HandheldKernel: $failures failures"
    exit 1
fi
echo "HandheldKernel: the emulator answers as Linux 2.6.24 ($(grep -c . <<<"$expected") probes, and the stock emulator as a newer kernel)"
