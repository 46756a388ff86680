#!/usr/bin/env bash
# What a music track costs the handheld's CPU (no floating-point unit: Vorbis decodes in soft-float) per
# second of music, counted in guest instructions under qemu-arm, for the shipped track (44.1 kHz stereo) and
# the same track at a lower sample rate and in mono.
#   tools/music-cost.sh SYSROOT WORK_DIR [TRACK]
set -euo pipefail
sysroot="$1"
work="$2"
here="$(cd "$(dirname "$0")" && pwd)"
track="${3:-$here/../data/music/heat-sink.ogg}"
mkdir -p "$work"

gcc -shared -fPIC -O2 -o "$work/qemu-frame-insns.so" "$here/qemu-frame-insns.c"
arm-linux-gnueabi-gcc -mcpu=arm926ej-s -O2 --sysroot="$sysroot" -o "$work/music-cost" "$here/music-cost.c" \
    -I"$sysroot/usr/include/SDL" -lSDL_mixer -lSDL \
    -Wl,-rpath-link,"$sysroot/usr/lib/arm-linux-gnueabi:$sysroot/lib/arm-linux-gnueabi"

# The same music at 22.05 kHz in stereo and in mono (oggenc at the same quality).
oggdec -Q -o "$work/track.wav" "$track"
oggenc -Q --resample 22050 -o "$work/track-22k.ogg" "$work/track.wav"
oggenc -Q --resample 22050 --downmix -o "$work/track-22k-mono.ogg" "$work/track.wav"
seconds="$(ogginfo "$track" | sed -n 's/.*Playback length: \([0-9]*\)m:\([0-9.]*\)s.*/\1 \2/p' |
    awk '{ print $1 * 60 + $2 }')"

instructions() {
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0 \
        qemu-arm -cpu arm926 -L "$sysroot" -plugin "$work/qemu-frame-insns.so" -d plugin -D "$work/plugin.log" \
        "$work/music-cost" "$@" >/dev/null 2>&1
    awk '/instructions in all/ { print $(NF - 3) }' "$work/plugin.log"
}

echo "music: $(basename "$track"), $seconds s; M instructions per second of music, decoding and mixing"
for variant in "44.1 kHz stereo file, 44.1 kHz stereo mixer|$track 44100 2" \
    "22.05 kHz stereo file, 44.1 kHz stereo mixer|$work/track-22k.ogg 44100 2" \
    "22.05 kHz mono file, 44.1 kHz stereo mixer|$work/track-22k-mono.ogg 44100 2" \
    "22.05 kHz mono file, 22.05 kHz mono mixer|$work/track-22k-mono.ogg 22050 1"; do
    read -r file rate channels <<<"${variant#*|}"
    base="$(instructions - "$rate" "$channels")"
    all="$(instructions "$file" "$rate" "$channels")"
    awk -v name="${variant%|*}" -v all="$all" -v base="$base" -v s="$seconds" \
        'BEGIN { printf "  %-45s %8.1f\n", name, (all - base) / s / 1e6 }'
done
