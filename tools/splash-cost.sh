#!/usr/bin/env bash
# What the start-up's two splash pictures cost, for one game binary or several side by side (say, before and
# after a change), round after round so that a busy machine weighs on all alike.
#   tools/splash-cost.sh [--rounds N] BINARY...                     the desktop: CPU seconds under Xvfb
#   tools/splash-cost.sh --qemu SYSROOT [--rounds N] ARM_BINARY...  the handheld's CPU: guest instructions
# On the desktop each game starts in a 640x480 window (--windowed --scale 2) on a 1024x768x16 screen and its
# CPU (utime + stime) is read 1 s and 4 s after exec: the two splashes (a fade in, a second's hold and a fade
# out each) take about 4 s from the start-up's end, well before the menu and its music. Under qemu-arm the plugin tools/qemu-frame-insns.c
# counts the game thread's instructions from the first splash's start to the menu's; the fades run on the
# clock, so a fade that never pauses costs whatever the (emulated) CPU can do in its time.
# Needs Xvfb and xdotool; with --qemu also qemu-user and binutils-arm-linux-gnueabi (scripts/test-handheld).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(dirname "$here")"
# shellcheck source=tools/lib.sh
source "$here/lib.sh"
sysroot=""
rounds=3
binaries=()
while [ $# -gt 0 ]; do
    case "$1" in
        --qemu) sysroot="$2"; shift 2 ;;
        --rounds) rounds="$2"; shift 2 ;;
        *) binaries+=("$(realpath "$1")"); shift ;;
    esac
done
[ ${#binaries[@]} -gt 0 ] || { echo "usage: $0 [--qemu SYSROOT] [--rounds N] BINARY..." >&2; exit 2; }

desktop_begin thermaze-splash
link_game_data "$root/data"
export HOME="$work/home"
start_display 1024x768x16 || { echo "$desktop_error" >&2; exit 1; }

# The desktop: CPU seconds from 1 s to 4 s after exec.
desktop_splash() {
    local before
    (cd "$work/run" && SDL_AUDIODRIVER=dummy exec "$1" --windowed --scale 2) >/dev/null 2>&1 &
    game_pid=$!
    sleep 1
    before="$(cpu_ticks)"
    sleep 3
    awk -v cpu=$(($(cpu_ticks) - before)) -v tck="$ticks_per_second" 'BEGIN { printf "%.2f", cpu / tck }'
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}

# Under qemu-arm: the game thread's M instructions from the first splash's start until the menu's first frame.
qemu_splash() {
    local binary="$1" frames="$work/frames" marks
    marks="frame=$(arm_offset_of "$binary" FrameDelay),first=$(arm_offset_of "$binary" Fader::Run)"
    marks="$marks,phase=splash@$(arm_offset_of "$binary" Fader::Run),phase=menu@$(arm_offset_of "$binary" MainMenu::Run)"
    rm -f "$frames"
    (cd "$work/run" && SDL_AUDIODRIVER=dummy exec qemu-arm -cpu arm926 -L "$sysroot" \
        -plugin "$work/qemu-frame-insns.so,$marks,out=$frames" "$binary") >/dev/null 2>&1 &
    game_pid=$!
    for _ in $(seq 1200); do grep -q '^menu ' "$frames" 2>/dev/null && break; sleep 0.1; done
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    # The first frame counts from exec; the start-up line says how much of it came before the splash.
    awk '$1 == "startup" { startup = $2 }
        $1 == "before-first-delay" || $1 == "splash" { splash += $2 }
        $1 == "menu" { splash += $2; exit }
        END { printf "%.1f", (splash - startup) / 1e6 }' "$frames"
}

if [ -n "$sysroot" ]; then
    gcc -shared -fPIC -O2 -o "$work/qemu-frame-insns.so" "$here/qemu-frame-insns.c"
    echo "M instructions of the game thread from the first splash to the menu, under qemu-arm, per round"
else
    echo "CPU seconds from 1 s to 4 s after exec (the two splashes), per round"
fi
for binary in "${binaries[@]}"; do : >"$work/$(echo "$binary" | md5sum | cut -c1-8)"; done
for _ in $(seq "$rounds"); do
    for binary in "${binaries[@]}"; do
        if [ -n "$sysroot" ]; then figure="$(qemu_splash "$binary")"; else figure="$(desktop_splash "$binary")"; fi
        echo "$figure" >>"$work/$(echo "$binary" | md5sum | cut -c1-8)"
    done
done
for binary in "${binaries[@]}"; do
    printf '%-60s %s\n' "$binary" "$(paste -sd' ' "$work/$(echo "$binary" | md5sum | cut -c1-8)")"
done
