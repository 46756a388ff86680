#!/usr/bin/env bash
# The handheld's zip, run from itself alone: unpacked into an empty folder and started through its launcher
# under qemu-arm with an empty QEMU_LD_PREFIX, so that nothing of this machine's ARM libraries could be used.
#   tests/app/HandheldBundle.sh ZIP [QEMU]   (scripts/test-handheld runs it after scripts/bundle-handheld)
# QEMU is the qemu-arm to run it under (default the installed one), such as tools/qemu-enosys.sh's, which
# answers as the handheld's Linux 2.6.24.
# Checks the zip (the menu's entry thermaze.ini, naming the launcher and the icon, beside one thermaze/ folder;
# no symbolic link; nothing beyond the game, its data, the launcher, the icon, the README and the licences),
# the program (ARM, stripped, static: no loader and no library to find; SDL in it without X11), each library
# built into it with its Debian package's copyright file and none of the libraries the handheld does not use,
# then runs --version, the return to a stand-in for the firmware's menu and the failed start. The level-one
# walk with the handheld's buttons is tests/app/HandheldButtons.sh.
set -uo pipefail
zip_file="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d /tmp/thermaze-bundle-XXXXXX)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

mkdir "$work/unpacked" "$work/empty"
unzip -q "$zip_file" -d "$work/unpacked" || { echo "FAIL: cannot unpack $zip_file"; exit 1; }
folder="$work/unpacked/thermaze"
version="$(basename "$zip_file" .zip)"
version="${version#thermaze-handheld-}"

# ---- what the folder holds ----
# The card is small and the zip is what players download: 8 MB at most.
size="$(stat -c %s "$zip_file")"
[ "$size" -le 8000000 ] || fail "the zip is $size bytes, over 8 000 000"
[ "$(ls -A "$work/unpacked" | xargs)" = "thermaze thermaze.ini" ] ||
    fail "the zip holds more than thermaze.ini and one folder thermaze/: $(ls -A "$work/unpacked" | xargs)"
links="$(find "$work/unpacked" -type l)"
[ -z "$links" ] || fail "symbolic links, which the card's FAT cannot hold: $links"
expected="README.txt fonts images licences music sounds thermaze thermaze.gpe thermaze.png"
[ "$(ls "$folder" | xargs)" = "$expected" ] || fail "the folder holds $(ls "$folder" | xargs), not $expected"
for data in images sounds fonts music; do
    diff -r "$here/../../data/$data" "$folder/$data" >/dev/null || fail "$data/ differs from the game's data/$data"
done
others="$(find "$folder" -type f ! -path "$folder/licences/*" ! -path "$folder/images/*" \
    ! -path "$folder/sounds/*" ! -path "$folder/fonts/*" ! -path "$folder/music/*" -printf '%P\n' | sort | xargs)"
[ "$others" = "README.txt thermaze thermaze.gpe thermaze.png" ] ||
    fail "files beyond the game, its launcher, icon and README: $others"
# The menu's entry: its paths are relative to the card's game/ folder, which the zip is unpacked into.
ini="$work/unpacked/thermaze.ini"
[ "$(head -n1 "$ini")" = "[info]" ] || fail "thermaze.ini does not start with its [info] section"
ini_value() { sed -n "s/^$1=\"\(.*\)\"\r\{0,1\}$/\1/p" "$ini"; }
[ "$(ini_value name)" = "Thermaze" ] || fail "thermaze.ini names '$(ini_value name)', not Thermaze"
[ "$(ini_value path)" = "/thermaze/thermaze.gpe" ] || fail "thermaze.ini's path '$(ini_value path)' is not the launcher"
[ "$(ini_value icon)" = "/thermaze/thermaze.png" ] || fail "thermaze.ini's icon '$(ini_value icon)' is not the icon"
file -b "$folder/thermaze.png" | grep -q "^PNG image data, 32 x 32," || fail "thermaze.png is not a 32 x 32 PNG"
cmp -s "$here/../../data/icons/32x32/thermaze.png" "$folder/thermaze.png" || fail "thermaze.png is not the game's 32 x 32 icon"
arm-linux-gnueabi-readelf -h "$folder/thermaze" | grep -q "Machine:.*ARM" || fail "thermaze is not an ARM program"
arm-linux-gnueabi-readelf -S "$folder/thermaze" | grep -q "\.symtab" && fail "thermaze is not stripped"
# One static program: nothing for a loader to find, on a handheld whose own libraries are older.
arm-linux-gnueabi-readelf -l "$folder/thermaze" | grep -q "INTERP" && fail "thermaze asks for a dynamic loader"
arm-linux-gnueabi-readelf -d "$folder/thermaze" | grep -q "There is no dynamic section" ||
    fail "thermaze has a dynamic section: $(arm-linux-gnueabi-readelf -d "$folder/thermaze" | grep NEEDED | xargs)"
# The libraries built into it, each with its Debian package's copyright file, and only these: no X11, ALSA,
# PulseAudio, libcaca, FluidSynth, GLib, JACK or SDL 2.
built_in="freetype gcc-12 libmad libpng1.6 libsdl1.2 linux musl sdl-image1.2 sdl-mixer1.2 sdl-ttf2.0 thermaze zlib"
[ "$(ls "$folder/licences" | xargs)" = "$built_in" ] ||
    fail "licences/ holds $(ls "$folder/licences" | xargs), not $built_in"
for package in $built_in; do
    [ -s "$folder/licences/$package/copyright" ] || fail "licences/$package/ lacks its copyright file"
done
# SDL's drivers, by the names it knows them by: the framebuffer, OSS (dsp, dma), the disk writer and the dummy
# ones; none for X11, DGA, ALSA, PulseAudio, ESD, libcaca, AAlib or DirectFB.
drivers="$(strings -n 3 "$folder/thermaze" | grep -xiE 'x11|dga|fbcon|dummy|alsa|pulse|dsp|dma|disk|esd|arts|nas|caca|aalib|directfb|svgalib|ggi' | sort -u | xargs)"
[ "$drivers" = "disk dma dsp dummy fbcon" ] || fail "SDL's drivers in the program are $drivers"

# ---- run from itself alone ----
export QEMU_LD_PREFIX="$work/empty"
emulator="${2:-qemu-arm} -cpu arm926"
# From another folder: the launcher enters its own.
output="$(cd / && THERMAZE_EMULATOR="$emulator" sh "$folder/thermaze.gpe" --version 2>&1)"
[ "$output" = "Thermaze $version" ] || fail "--version printed '$output', not 'Thermaze $version'"

# The way back: with the firmware's menu there (a stand-in here), the launcher ends by starting it in its own
# folder, as the handheld's programs do.
mkdir "$work/menu"
printf '#!/bin/sh\npwd >"%s"\n' "$work/menu-started" >"$work/menu/gp2xmenu"
chmod +x "$work/menu/gp2xmenu"
output="$(cd / && THERMAZE_FIRMWARE_MENU="$work/menu" THERMAZE_EMULATOR="$emulator" sh "$folder/thermaze.gpe" --version 2>&1)"
[ "$output" = "Thermaze $version" ] || fail "--version before the menu printed '$output'"
[ "$(cat "$work/menu-started" 2>/dev/null)" = "$work/menu" ] || fail "the launcher did not go back to the menu in its folder"

# The failed start, with HOME unset and a handheld whose /etc/passwd (the only file in the emulator's prefix)
# has no entry for this user: played from its folder the game needs no home.
mkdir -p "$work/nohome/etc"
echo "root:x:0:0:root:/root:/bin/sh" >"$work/nohome/etc/passwd"
(cd "$folder" && env -u HOME QEMU_LD_PREFIX="$work/nohome" SDL_VIDEODRIVER=no-such-driver \
    THERMAZE_EMULATOR="$emulator" sh thermaze.gpe) >/dev/null 2>&1
[ $? -eq 255 ] || fail "the failed start without HOME did not end with status 255"

THERMAZE_GAME_FOLDER="$folder" THERMAZE_LAUNCHER="sh" THERMAZE_EMULATOR="$emulator" \
    "$here/RealGame.sh" "$folder/thermaze.gpe" "$folder" no-video || fail "the failed start through the launcher"

[ "$failures" -eq 0 ] || exit 1
echo "PASS: the handheld bundle runs from itself alone (one static program, $(stat -c %s "$folder/thermaze") bytes)"
