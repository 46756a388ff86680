#!/usr/bin/env bash
# What the main menu costs the handheld's CPU with the music playing and with the music at volume 0, counted
# under qemu-arm with the plugin tools/qemu-frame-insns.c: guest instructions per second of the game's thread
# and of all threads (the mixer's thread decodes the music in real time).
#   tools/muted-cost.sh HANDHELD_BINARY SYSROOT [SECONDS]      (default 20 s each way)
# The handheld build reads its volume keys from /dev/mem, which qemu-arm looks up in the sysroot first; this
# script gives the game a sysroot of its own (links to SYSROOT's folders beside a /dev/mem of its own), so it
# can hold the volume-down key, as a player would, until the volume has reached 0: the key registers read as
# a sparse file whose bits are 1 for a released key.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
# shellcheck source=tools/lib.sh
source "$here/lib.sh"
binary="$(realpath "$1")"
sysroot="$(realpath "$2")"
seconds="${3:-20}"

desktop_begin thermaze-muted
link_game_data "$root/data"
export HOME="$work/home"
mkdir -p "$work/sysroot/dev"
for entry in "$sysroot"/*; do [ "$(basename "$entry")" = dev ] || ln -s "$entry" "$work/sysroot/"; done
registers="$work/sysroot/dev/mem"
truncate -s $((0xC0000000 + 0x20000)) "$registers"
# The low pins (volume keys at bits 10 and 11) at 0xC000A058, the high pins at 0xC000A098.
set_pins() { printf '%b' "$1" | dd of="$registers" bs=1 seek=$((0xC000A058)) conv=notrunc status=none; }
printf '\377\377' | dd of="$registers" bs=1 seek=$((0xC000A098)) conv=notrunc status=none
set_pins '\377\377'

gcc -shared -fPIC -O2 -o "$work/qemu-frame-insns.so" "$here/qemu-frame-insns.c"
frames="$work/frames"
marks="frame=$(arm_offset_of "$binary" FrameDelay),phase=menu@$(arm_offset_of "$binary" MainMenu::Run)"
start_display 640x480x16 || { echo "$desktop_error" >&2; exit 1; }
(cd "$work/run" && SDL_AUDIODRIVER=dummy exec qemu-arm -cpu arm926 -L "$work/sysroot" \
    -plugin "$work/qemu-frame-insns.so,$marks,out=$frames" "$binary") >"$work/out" 2>&1 &
game_pid=$!
for _ in $(seq 1200); do grep -q '^menu ' "$frames" 2>/dev/null && break; sleep 0.1; done
grep -q '^menu ' "$frames" || { echo "the menu never came:" >&2; cat "$work/out" >&2; exit 1; }
sleep 3  # the music's fade-in

# Sums the menu frames written during the next SECONDS: "M/s of the game thread, M/s of all threads".
measure() {
    local from to
    from="$(wc -l <"$frames")"
    sleep "$seconds"
    to="$(wc -l <"$frames")"
    awk -v from="$from" -v to="$to" -v s="$seconds" 'NR > from && NR <= to && $1 == "menu" { game += $2; all += $3 }
        END { printf "%8.1f %8.1f %8.1f", game / s / 1e6, all / s / 1e6, (all - game) / s / 1e6 }' "$frames"
}

playing="$(measure)"
# Volume down held (bit 11 low) until the volume, one step a frame from 64, has surely reached 0.
set_pins '\377\367'
before_key="$(wc -l <"$frames")"
for _ in $(seq 600); do [ $(($(wc -l <"$frames") - before_key)) -gt 100 ] && break; sleep 0.1; done
set_pins '\377\377'
sleep 1
muted="$(measure)"
echo "main menu, M guest instructions per second: game thread, all threads, the other threads (the mixer's)"
echo "music playing $playing"
echo "music at 0    $muted"
