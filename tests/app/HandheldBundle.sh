#!/usr/bin/env bash
# The handheld's zip, run from itself alone: unpacked into an empty folder and started through its launcher
# under qemu-arm with an empty QEMU_LD_PREFIX, so that a library the bundle forgot is nowhere to be found.
#   tests/app/HandheldBundle.sh ZIP [QEMU]   (scripts/test-handheld runs it after scripts/bundle-handheld)
# QEMU is the qemu-arm to run it under (default the installed one), such as tools/qemu-enosys.sh's, which
# answers as the handheld's Linux 2.6.24.
# Checks the zip (the menu's entry thermaze.ini, naming the launcher and the icon, beside one thermaze/ folder;
# no symbolic link, lib/ exactly the libraries the game needs, nothing beyond the game, its data, the launcher,
# the icon, the README and the licences), then runs --version, the return to a stand-in for the firmware's
# menu, the failed start, and the level-one walk of RealGame.sh under Xvfb, in which the dynamic loader must
# look for nothing outside lib/ and levels.sav must be written inside the folder.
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
[ "$(ls -A "$work/unpacked" | xargs)" = "thermaze thermaze.ini" ] ||
    fail "the zip holds more than thermaze.ini and one folder thermaze/: $(ls -A "$work/unpacked" | xargs)"
links="$(find "$work/unpacked" -type l)"
[ -z "$links" ] || fail "symbolic links, which the card's FAT cannot hold: $links"
expected="README.txt fonts images lib licences music sounds thermaze thermaze.gpe thermaze.png"
[ "$(ls "$folder" | xargs)" = "$expected" ] || fail "the folder holds $(ls "$folder" | xargs), not $expected"
for data in images sounds fonts music; do
    diff -r "$here/../../data/$data" "$folder/$data" >/dev/null || fail "$data/ differs from the game's data/$data"
done
others="$(find "$folder" -type f ! -path "$folder/lib/*.so*" ! -path "$folder/licences/*" ! -path "$folder/images/*" \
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
[ -x "$folder/lib/ld-linux.so.3" ] || fail "the bundled dynamic loader is not executable"

# lib/ against what the game needs: every library the program and the libraries name (the runs below show that
# the game loads nothing else); nothing missing, nothing more.
needed_by() { arm-linux-gnueabi-readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | xargs; }
closure=""
waiting="ld-linux.so.3 $(needed_by "$folder/thermaze")"
while [ -n "${waiting// /}" ]; do
    read -r soname waiting <<<"$waiting"
    case " $closure " in *" $soname "*) continue ;; esac
    closure="$closure $soname"
    if [ -f "$folder/lib/$soname" ]; then
        waiting="$waiting $(needed_by "$folder/lib/$soname")"
    else
        fail "lib/ lacks $soname"
    fi
done
extra="$(comm -13 <(tr ' ' '\n' <<<"$closure" | sort) <(ls "$folder/lib" | sort) | xargs)"
[ -z "$extra" ] || fail "lib/ holds libraries the game does not need: $extra"
# Each library's licence: the copyright file of the Debian package it comes from, and ours.
unlicensed="$(cd "$here/../../tools" && ls "$folder/lib" | PYTHONDONTWRITEBYTECODE=1 python3 -c '
import os, sys
from handheld_libraries import package_of
for soname in sys.stdin.read().split():
    try:
        package = package_of(soname)
    except SystemExit:
        package = "no known package"
    if not os.path.isfile(os.path.join(sys.argv[1], package, "copyright")):
        print(soname, "(" + package + ")")' "$folder/licences" 2>/dev/null | xargs)"
[ -z "$unlicensed" ] || fail "libraries without their package's copyright file in licences/: $unlicensed"
[ -s "$folder/licences/thermaze/copyright" ] || fail "licences/thermaze/ lacks the game's copyright file"

# ---- run from itself alone ----
# The dynamic loader's log (LD_DEBUG=libs) in PREFIX.*: it looked for LIBRARY in lib/, and never anywhere else
# for anything, which it does only when lib/ lacks a library.
check_loader_log() {
    local tried outside
    tried="$(cat "$1".* 2>/dev/null | sed -n 's/.*trying file=//p' | sort -u)"
    grep -qxF "./lib/$2" <<<"$tried" || fail "$3: the loader did not look for $2 in lib/"
    outside="$(grep -v "^\./lib/" <<<"$tried" | sed 's|.*/||' | sort -u | xargs)"
    [ -z "$outside" ] || fail "$3: the loader looked outside lib/ for $outside"
}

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

# The failed start, with HOME unset and a handheld whose /etc/nsswitch.conf (the only file in the emulator's
# prefix) names the "compat" service: played from its folder the game needs no home, so the C library loads
# no name-service module, which would be the handheld's own.
mkdir -p "$work/nsswitch/etc"
echo "passwd: compat" >"$work/nsswitch/etc/nsswitch.conf"
(cd "$folder" && env -u HOME QEMU_LD_PREFIX="$work/nsswitch" SDL_VIDEODRIVER=no-such-driver \
    THERMAZE_EMULATOR="$emulator -E LD_DEBUG=libs -E LD_DEBUG_OUTPUT=$work/compat" sh thermaze.gpe) \
    >/dev/null 2>&1
[ $? -eq 255 ] || fail "the failed start without HOME did not end with status 255"
check_loader_log "$work/compat" libSDL-1.2.so.0 "the failed start without HOME"

THERMAZE_GAME_FOLDER="$folder" THERMAZE_LAUNCHER="sh" THERMAZE_EMULATOR="$emulator" \
    "$here/RealGame.sh" "$folder/thermaze.gpe" "$folder" no-video || fail "the failed start through the launcher"

# The walk under Xvfb, with the loader telling every place it looks for a library.
rm -f "$folder/levels.sav"
THERMAZE_GAME_FOLDER="$folder" THERMAZE_LAUNCHER="env SDL_VIDEODRIVER=x11 sh" \
    THERMAZE_EMULATOR="$emulator -E LD_DEBUG=libs -E LD_DEBUG_OUTPUT=$work/loader" \
    "$here/RealGame.sh" "$folder/thermaze.gpe" "$folder" level-one
case $? in
    0) ;;
    77) echo "SKIP: the level-one walk (no Xvfb or xdotool)" ;;
    *) fail "the level-one walk through the launcher" ;;
esac
if ls "$work"/loader.* >/dev/null 2>&1; then
    [ -f "$folder/levels.sav" ] || fail "levels.sav was not written inside the game's folder"
    check_loader_log "$work/loader" libSDL-1.2.so.0 "the level-one walk"
fi

[ "$failures" -eq 0 ] || exit 1
echo "PASS: the handheld bundle runs from itself alone ($(ls "$folder/lib" | wc -l) libraries)"
