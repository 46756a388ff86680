#!/bin/sh
# Records the replay corpus under tests/replays again: the bot plays each of the fixed plays below with
# `thermaze-bot --record`, and its replay replaces the file of that name. Run it after a deliberate change
# to the rules or the deals, when `ctest -R ReplayCorpus` shows plays that no longer end as recorded; then
# read `git diff tests/replays` (each file's last line is the outcome) and check that each file still is what
# its name says (the test checks the won or lost in it, and the overheating of a "-lost-overheated" play).
# The player "bot" is thermaze-bot's own; "reckless" is its --reckless HeatSeeker, which heats a front until it
# overheats, for the plays lost that way.
#   tools/record-replays.sh
set -eu
cd "$(dirname "$0")/.."
bot=build/test/thermaze-bot
cmake -S . -B build/test >/dev/null
cmake --build build/test -j4 --target thermaze-bot >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name                                level seed score player
while read -r name level seed score player; do
    reckless=
    [ "$player" = reckless ] && reckless=--reckless
    "$bot" --level "$level" --first-seed "$seed" --seeds 1 --score "$score" --jobs 1 --record "$work" \
        $reckless >/dev/null 2>>"$work/log"
    mv "$work/level-$level-seed-$seed.replay" "tests/replays/$name.replay"
    echo "$name: $(tail -n 1 "tests/replays/$name.replay")"
done <<'PLAYS'
level-001-won                         1    1    0      bot
level-003-won                         3    1    0      bot
level-008-won                         8    1    0      bot
level-030-red-pipes-won               30   1    0      bot
level-060-won-below-zero              60   4    0      bot
level-026-lost-warm                   26   18   0      bot
level-060-lost-warm                   60   5    0      bot
level-015-two-fronts-won              15   4    0      bot
level-015-two-fronts-lost-warm        15   3    0      bot
level-018-two-fronts-won              18   1    0      bot
level-064-two-fronts-lost-warm        64   1    0      bot
level-076-two-fronts-won              76   7    0      bot
level-100-two-fronts-won-paid         100  33   100000 bot
level-099-two-fronts-lost-overheated  99   1    0      reckless
level-100-two-fronts-lost-overheated  100  5    0      reckless
PLAYS
