#!/usr/bin/env bash
# The handheld's zip played with its own buttons alone: the game, started through its launcher under qemu-arm,
# hears no keyboard and finds no joystick; its buttons are a stand-in for the pin registers it maps from
# /dev/mem, a sparse file in the emulator's prefix that this script writes into while the game runs (the game
# maps it shared and reads it afresh at every poll, so a write is a press or a release).
#   tests/app/HandheldButtons.sh ZIP          (scripts/test-handheld runs it after tests/app/HandheldBundle.sh)
# From the menu into level 1 with B, B through its five help pages, nothing laid until the coolant runs out of
# the start and leaks (A hurries it), its results box seen on the screen and confirmed with B, the map,
# Menu back to the main menu, down to "exit" and B. Then: levels.sav says level 1 was played (its help seen,
# not won), the launcher went back to a stand-in for the firmware's menu, and the emulator's trace shows the
# screen's orientation ioctl asked of /dev/fb0 once before the first picture and once after the last write of
# levels.sav. The picture is SDL's X11 driver under Xvfb, which is only looked at: no key, no pointer.
# Exits 77 (skipped) when Xvfb, xdotool (which only finds the window) or ImageMagick is missing.
set -uo pipefail
zip_file="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
data="$here/../../data"
# shellcheck source=tests/support/Desktop.sh
source "$here/../support/Desktop.sh"
need_tools Xvfb xdotool import convert compare identify unzip qemu-arm
desktop_begin thermaze-buttons
game_group=""
trap '[ -n "$game_group" ] && kill -KILL -- "-$game_group" 2>/dev/null; desktop_end' EXIT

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
registers="$work/prefix/dev/mem"
truncate -s $((0xC0000000 + 0x20000)) "$registers"
# The handheld's framebuffer as a plain file: the ioctl reaches the emulator, which answers it with a failure.
: >"$work/prefix/dev/fb0"
# Key bits as the key word numbers them: 0-15 the pins at 0xC000A058, 16-31 those at 0xC000A098.
declare -A key_bit=([left]=16 [right]=17 [up]=18 [down]=19 [A]=20 [B]=21 [X]=22 [Y]=23 [L]=7 [R]=6
    [Menu]=9 [Select]=8)
write_pins() {
    printf '%b' "\\x$(printf %02x $(($2 & 0xFF)))\\x$(printf %02x $(($2 >> 8)))" |
        dd of="$registers" bs=1 seek=$(($1)) conv=notrunc status=none
}
# Holds the given keys and no other (none: every key released). A pin reads 0 while its key is held.
hold() {
    local word=0 key
    for key in "$@"; do word=$((word | 1 << ${key_bit[$key]})); done
    write_pins 0xC000A058 $((~word & 0xFFFF))
    write_pins 0xC000A098 $((~word >> 16 & 0xFFFF))
}
# Presses KEY for a few frames and lets it go, then gives the game SECONDS (1 when not given) to answer.
tap() {
    hold "$1"
    sleep 0.4
    hold
    sleep "${2:-1}"
}
hold

# ---- the screen ----
# The game's 320 x 240 picture, sampled back from its fullscreen enlargement in the middle of the display.
shot() {
    local width height scale
    read -r width height < <(xdotool getdisplaygeometry 2>/dev/null || echo 640 480)
    scale=$((width / 320 < height / 240 ? width / 320 : height / 240))
    import -window root png:- 2>/dev/null |
        convert - -crop "$((320 * scale))x$((240 * scale))+$(((width - 320 * scale) / 2))+$(((height - 240 * scale) / 2))" \
            +repage -sample 320x240 "$1" 2>/dev/null
}
# Whether the middle of the screen shows the picture PNG (centred, as the game shows its pictures) now; the
# screen's 16-bit colours differ from the file's a little.
shows() {
    local size width height differing
    size="$(identify -format '%w %h' "$1")" || return 1
    read -r width height <<<"$size"
    shot "$work/screen.png" || return 1
    convert "$work/screen.png" -crop "${width}x${height}+$(((320 - width) / 2))+$(((240 - height) / 2))" +repage \
        "$work/middle.png" 2>/dev/null || return 1
    differing="$(compare -fuzz 6% -metric AE "$work/middle.png" "$1" null: 2>&1 | cut -d' ' -f1)"
    [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le $((width * height / 100)) ]
}
# Whether the results box that ends a level stands over the instruments' strip: its title, at the strip's top,
# is the only yellow there.
shows_results() {
    local yellow
    shot "$work/screen.png" || return 1
    yellow="$(convert "$work/screen.png" -crop 80x18+0+0 +repage -fuzz 12% -fill black +opaque '#FFDC00' \
        -fill white -opaque '#FFDC00' -format '%[fx:round(mean*w*h)]' info: 2>/dev/null)"
    [[ "$yellow" =~ ^[0-9]+$ ]] && [ "$yellow" -ge 40 ]
}
# Waits up to SECONDS for the picture PNG (or, for "results", the results box); keeps the last screen when it
# never comes.
wait_for_picture() {
    local waited=0
    until if [ "$1" = results ]; then shows_results; else shows "$1"; fi; do
        [ "$waited" -ge "$2" ] && { cp "$work/screen.png" "$work/last-screen.png" 2>/dev/null; return 1; }
        sleep 1
        waited=$((waited + 1))
    done
}

# shellcheck disable=SC2119 # the default screen size
start_display || fail "$desktop_error"
printf '#!/bin/sh\npwd >"%s"\n' "$work/menu-started" >"$work/menu/gp2xmenu"
chmod +x "$work/menu/gp2xmenu"
# In a process group of its own: the launcher, the emulator and the stand-in menu end together on a failure.
(cd "$folder" && QEMU_LD_PREFIX="$work/prefix" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
    THERMAZE_FIRMWARE_MENU="$work/menu" THERMAZE_EMULATOR="qemu-arm -cpu arm926 -d strace -D $work/trace" \
    exec setsid sh thermaze.gpe) >"$work/out" 2>&1 &
game_group=$!
find_game_window 600 >/dev/null || fail "no game window"
sleep 8 # the two splash pictures, then the menu with "play" chosen
tap B 3 # the menu chooses on the release; the map comes
tap B 3 # level 1 on the map
for page in 1 2 3 4 5; do
    wait_for_picture "$data/images/help/level1-$page.png" 30 || fail "help page $page of level 1 did not show"
    tap B 1.5
done
# Nothing is laid: once the laying time is out the coolant leaves the start and leaks at once. A held from
# the start hurries it as soon as it runs.
hold A
wait_for_picture results 180 || fail "level 1 did not end in its results box"
hold
sleep 0.5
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
trace="$work/trace"
fb_fds="$(grep -E '^[0-9]+ openat\(AT_FDCWD,"/dev/fb0",' "$trace" | sed 's/.* = //' | sort -u | xargs)"
[ -n "$fb_fds" ] || fail "/dev/fb0 was never opened"
asked="$(grep -nE '^[0-9]+ ioctl\([0-9]+,0x4008445a,' "$trace" | cut -d: -f1 | xargs)"
[ "$(wc -w <<<"$asked")" -eq 2 ] || fail "the orientation was asked $(wc -w <<<"$asked") times, not twice"
read -r landscape portrait <<<"$asked"
first_picture="$(grep -nF 'openat(AT_FDCWD,"images/splash.png"' "$trace" | head -n1 | cut -d: -f1)"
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
