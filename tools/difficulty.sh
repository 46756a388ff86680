#!/bin/sh
# The campaign's difficulty curve: the bot plays every level at 20 fixed seeds (build/test/thermaze-bot, built
# here when missing) into docs/difficulty.csv, and tools/difficulty_plot.py draws docs/difficulty.png from it:
# the win rate and the median score of the wins per level, in the order the map unlocks them.
#   tools/difficulty.sh [SEEDS]          # plays and draws
#   tools/difficulty.sh --plot-only      # draws from the CSV that is there
# Installs Debian's python3-matplotlib when it is missing.
set -e
cd "$(dirname "$0")/.."
if ! dpkg -s python3-matplotlib >/dev/null 2>&1; then
    echo "installing: python3-matplotlib"
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get install -y -qq --no-install-recommends python3-matplotlib >/dev/null ||
        { $sudo apt-get update -qq && $sudo apt-get install -y -qq --no-install-recommends python3-matplotlib >/dev/null; }
fi
if [ "${1:-}" != "--plot-only" ]; then
    if [ ! -x build/test/thermaze-bot ]; then
        cmake -S . -B build/test >/dev/null
        cmake --build build/test -j2 --target thermaze-bot
    fi
    build/test/thermaze-bot --level all --seeds "${1:-20}" --csv docs/difficulty.csv
fi
exec /usr/bin/python3 tools/difficulty_plot.py docs/difficulty.csv docs/difficulty.png
