#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its tools need; quiet and quick when nothing is missing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libsdl1.2-dev libsdl-image1.2-dev libsdl-mixer1.2-dev libsdl-ttf2.0-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth x11-apps x11-utils xdotool imagemagick fonts-freefont-ttf evilwm
    dpkg-dev lintian reuse desktop-file-utils appstream man-db mandoc
    clang libclang-rt-dev
    libsdl2-2.0-0
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
