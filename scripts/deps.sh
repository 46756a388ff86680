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

# shellcheck source=scripts/lib.sh
source "$(dirname "$0")/lib.sh"
install_missing_packages "${packages[@]}"
