#!/usr/bin/env bash
# The handheld's zip played with its own buttons alone: the game, started through its launcher under qemu-arm
# (the one that answers as the handheld's Linux 2.6.24, when given), hears no keyboard and finds no joystick;
# its buttons are a stand-in for the pin registers it maps from /dev/mem, a sparse file in the emulator's
# prefix that this script writes into while the game runs (the game maps it shared and reads it afresh at
# every poll, so a write is a press or a release).
#   tests/app/HandheldButtons.sh ZIP [QEMU]   (scripts/test-handheld runs it after tests/app/HandheldBundle.sh)
# From the menu into level 1 with B, B through its five help pages, nothing laid until the coolant runs out of
# the start and leaks (A hurries it), its results box confirmed with B, the map, Menu back to the main menu,
# down to "exit" and B. The program holds only SDL's framebuffer and dummy drivers, so nothing shows the
# picture here: the walk follows the emulator's trace (the menu's music, the level end's pictures read ahead
# in the laying frames, the level's end saved) and the end proves the rest: the game ends only by "exit" on
# the main menu. Then: levels.sav says level 1 was
# played (its help seen, not won), the launcher went back to a stand-in for the firmware's menu, and the trace
# shows the screen's orientation ioctl asked of /dev/fb0 once before the first picture and once after the
# last write of levels.sav.
# THERMAZE_KEEP_TRACE, when set, is a folder that receives the emulator's trace ("trace"), its log of refused
# calls ("refused"; the 2.6.24 emulator's QEMU_REFUSED_LOG) and the game's output ("out"), pass or fail.
# Exits 77 (skipped) when unzip or qemu-arm is missing.
set -uo pipefail
zip_file="$(realpath "$1")"
emulator="${2:-qemu-arm}"
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tests/support/Desktop.sh
source "$here/../support/Desktop.sh"
need_tools unzip "$emulator"
desktop_begin thermaze-buttons
game_group=""
keep_trace() {
    [ -n "${THERMAZE_KEEP_TRACE:-}" ] || return 0
    mkdir -p "$THERMAZE_KEEP_TRACE"
    touch "$work/refused"
    cp "$work/trace" "$work/refused" "$work/out" "$THERMAZE_KEEP_TRACE/" 2>/dev/null
}
trap '[ -n "$game_group" ] && kill -KILL -- "-$game_group" 2>/dev/null; keep_trace; desktop_end' EXIT

fail() {
    echo "FAIL: $*"
    echo "--- game's output ---"
    cat "$work/out" 2>/dev/null
    exit 1
}

mkdir "$work/unpacked" "$work/prefix" "$work/prefix/dev" "$work/menu"
unzip -q "$zip_file" -d "$work/unpacked" || fail "cannot unpack $zip_file"
folder="$work/unpacked/thermaze"

# ---- the pin registers ----
# shellcheck source=tests/support/HandheldPins.sh
source "$here/../support/HandheldPins.sh"
pins_begin "$work/prefix"

# ---- what the game did ----
# The handheld's program has no X11 to show a picture through, so the walk follows the emulator's trace of its
# system calls: the files it opens and the saves it makes tell which screen it has come to.
trace="$work/trace"
# How many lines of the trace hold the pattern (grep -E) PATTERN; a call's result may come on a later line,
# after another thread's call, so nothing is anchored.
trace_count() {
    local count
    count="$(grep -cE "$1" "$trace" 2>/dev/null)"
    echo "${count:-0}"
}
# The pattern for opening PATH: musl's C library calls open, glibc's openat.
opening() { echo "open(at)?\\((AT_FDCWD,)?\"$1\","; }
# Waits up to SECONDS until the trace holds TEXT at least COUNT times.
wait_for_trace() {
    local text="$1" count="$2" seconds="$3" waited=0
    until [ "$(trace_count "$text")" -ge "$count" ]; do
        [ "$waited" -ge "$seconds" ] && return 1
        sleep 1
        waited=$((waited + 1))
    done
}
saves() { trace_count 'rename\(.*levels\.sav'; }

printf '#!/bin/sh\npwd >"%s"\n' "$work/menu-started" >"$work/menu/gp2xmenu"
chmod +x "$work/menu/gp2xmenu"
# In a process group of its own: the launcher, the emulator and the stand-in menu end together on a failure.
(cd "$folder" && QEMU_LD_PREFIX="$work/prefix" QEMU_REFUSED_LOG="$work/refused" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    THERMAZE_FIRMWARE_MENU="$work/menu" THERMAZE_EMULATOR="$emulator -cpu arm926 -d strace -D $trace" \
    exec setsid sh thermaze.gpe) >"$work/out" 2>&1 &
game_group=$!
wait_for_trace "$(opening images/splash.png)" 1 60 || fail "the game never read its first splash picture"
# The music starts as the second splash picture ends and the menu comes, with "play" chosen.
wait_for_trace "$(opening 'music/[a-z-]+\.mp3')" 1 90 || fail "the menu's music never started"
sleep 2
tap B 3 # the menu chooses on the release; the map comes
tap B 3 # level 1 on the map
sleep 1.5
for page in 1 2 3 4 5; do tap B 1.5; done
# The level's end pictures are read a laying frame at a time, so reading the first means the laying has begun.
wait_for_trace "$(opening images/animations/penalty-01.png)" 1 30 ||
    fail "level 1's laying did not begin after five presses of B through its help pages"
# Nothing is laid: once the laying time is out the coolant leaves the start and leaks at once. A held from
# the start hurries it as soon as it runs; the level's end saves the progress.
before_end="$(saves)"
hold A
waited=0
until [ "$(saves)" -gt "$before_end" ]; do
    [ "$waited" -ge 180 ] && fail "level 1 did not end (no save of levels.sav after its help pages)"
    sleep 1
    waited=$((waited + 1))
done
hold
sleep 2 # the results box
tap B 4 # the box confirmed: the map again
tap Menu 3 # back to the main menu
hold down
sleep 2 # the highlight steps down to "exit" and stays there
hold
sleep 1
tap B 1
wait_for_exit "$game_group" 300 || fail "the game did not end after choosing exit with the buttons"
wait "$game_group"
status=$?
game_group=""

[ "$status" -eq 0 ] || fail "the launcher ended with status $status"
grep -q "Joysticks found: 0" "$work/out" || fail "SDL found a joystick: the buttons were not the registers alone"
[ "$(cat "$work/menu-started" 2>/dev/null)" = "$work/menu" ] || fail "the launcher did not go back to the menu"
[ -f "$folder/levels.sav" ] || fail "no levels.sav in the game's folder"
[ "$(wc -l <"$folder/levels.sav")" -eq 101 ] || fail "levels.sav does not have 101 lines"
[ "$(head -n1 "$folder/levels.sav")" = "aa" ] || fail "levels.sav does not say level 1 was played and not won: $(head -n1 "$folder/levels.sav")"

# The orientation: the ioctl _IOW('D', 90, unsigned int[2]) on /dev/fb0, asked for landscape before the video
# mode opens (before the first splash picture is read) and for portrait after the progress was saved for the last time.
grep -qE "$(opening /dev/fb0)" "$trace" || fail "/dev/fb0 was never opened"
asked="$(grep -nE '[0-9]+ ioctl\([0-9]+,0x4008445a,' "$trace" | cut -d: -f1 | xargs)"
[ "$(wc -w <<<"$asked")" -eq 2 ] || fail "the orientation was asked $(wc -w <<<"$asked") times, not twice"
read -r landscape portrait <<<"$asked"
first_picture="$(grep -nE "$(opening images/splash.png)" "$trace" | head -n1 | cut -d: -f1)"
last_save="$(grep -nE 'rename\(.*levels\.sav' "$trace" | tail -n1 | cut -d: -f1)"
if [ -z "$first_picture" ] || [ "$landscape" -gt "$first_picture" ]; then
    fail "the landscape ioctl (trace line $landscape) did not come before the first picture (line $first_picture)"
fi
if [ -z "$last_save" ] || [ "$portrait" -lt "$last_save" ]; then
    fail "the portrait ioctl (trace line $portrait) did not come after levels.sav was last saved (line $last_save)"
fi
grep -qx "ERROR: Cannot turn the screen to landscape - /dev/fb0: Function not implemented" "$work/out" ||
    fail "the refused ioctl was not logged"
[ "$(grep -c "Cannot turn the screen" "$work/out")" -eq 1 ] || fail "the refused ioctl was logged more than once"

echo "PASS: level 1 played from the zip with the handheld's buttons alone"
