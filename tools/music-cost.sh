#!/usr/bin/env bash
# What music costs the handheld's CPU (an ARM926EJ-S without a floating-point unit) per second of music,
# counted in guest instructions under qemu-arm: each track is played through SDL_mixer, opened as the game
# opens it (44.1 kHz, 16-bit stereo), as fast as the emulator allows, and a run without music is taken off.
#   tools/music-cost.sh SYSROOT WORK_DIR [TRACK...]       (default: every track in data/music)
# A track may be MP3 (its length from lame --decode) or Ogg Vorbis (from ogginfo, vorbis-tools), so that an
# older or another encoding can be measured beside the shipped one.
set -euo pipefail
sysroot="$1"
work="$2"
shift 2
here="$(cd "$(dirname "$0")" && pwd)"
tracks=("$@")
[ ${#tracks[@]} -gt 0 ] || tracks=("$here"/../data/music/*)
mkdir -p "$work"

gcc -shared -fPIC -O2 -o "$work/qemu-frame-insns.so" "$here/qemu-frame-insns.c"
arm-linux-gnueabi-gcc -mcpu=arm926ej-s -O2 --sysroot="$sysroot" -o "$work/music-cost" "$here/music-cost.c" \
    -I"$sysroot/usr/include/SDL" -lSDL_mixer -lSDL \
    -Wl,-rpath-link,"$sysroot/usr/lib/arm-linux-gnueabi:$sysroot/lib/arm-linux-gnueabi"

instructions() {
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null SDL_DISKAUDIODELAY=0 \
        qemu-arm -cpu arm926 -L "$sysroot" -plugin "$work/qemu-frame-insns.so" -d plugin -D "$work/plugin.log" \
        "$work/music-cost" "$1" 44100 2 >/dev/null 2>&1
    awk '/instructions in all/ { print $(NF - 3) }' "$work/plugin.log"
}

# The track's length in seconds.
length_of() {
    case "$1" in
        *.ogg) ogginfo "$1" | sed -n 's/.*Playback length: \([0-9]*\)m:\([0-9.]*\)s.*/\1 \2/p' |
            awk '{ print $1 * 60 + $2 }' ;;
        *) lame --quiet --decode "$1" "$work/decoded.wav" &&
            awk -v bytes="$(stat -c %s "$work/decoded.wav")" -v rate="$(file -b "$work/decoded.wav" |
                sed -n 's/.* \([0-9]*\) Hz.*/\1/p')" -v mono="$(file -b "$work/decoded.wav" | grep -c mono || true)" \
                'BEGIN { print (bytes - 44) / rate / (mono ? 2 : 4) }' ;;
    esac
}

base="$(instructions -)"
echo "M instructions per second of music, decoding and mixing (the mixer at 44.1 kHz stereo)"
for track in "${tracks[@]}"; do
    seconds="$(length_of "$track")"
    all="$(instructions "$track")"
    awk -v name="$(basename "$track")" -v all="$all" -v base="$base" -v s="$seconds" -v bytes="$(stat -c %s "$track")" \
        'BEGIN { printf "  %-22s %6.1f s %7.0f kB %8.1f M/s\n", name, s, bytes / 1024, (all - base) / s / 1e6 }'
done
