#!/usr/bin/env bash
# The campaign's difficulty curve: the bot plays every level at 20 fixed seeds (build/test/thermaze-bot, built
# here when missing) into docs/difficulty.csv, and tools/difficulty_plot.py draws docs/difficulty.png from it:
# the win rate and the median score of the wins per level, in the order the map unlocks them, and below it the
# score five campaigns carry along the map as a player lives them (thermaze-bot --campaign into
# docs/campaign.csv).
#   tools/difficulty.sh [SEEDS]          # plays and draws
#   tools/difficulty.sh --plot-only      # draws from the CSVs that are there
# Installs Debian's python3-matplotlib when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
source scripts/lib.sh
install_missing_packages python3-matplotlib
if [ "${1:-}" != "--plot-only" ]; then
    if [ ! -x build/test/thermaze-bot ]; then
        cmake -S . -B build/test >/dev/null
        cmake --build build/test -j2 --target thermaze-bot
    fi
    build/test/thermaze-bot --level all --seeds "${1:-20}" --csv docs/difficulty.csv
    build/test/thermaze-bot --campaign --seeds 5 --csv docs/campaign.csv
fi
exec /usr/bin/python3 tools/difficulty_plot.py docs/difficulty.csv docs/difficulty.png docs/campaign.csv
