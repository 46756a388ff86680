#!/bin/sh
# Finds each campaign level's first winning seed again and rewrites kFirstWinningSeed in
# tests/support/FirstWinningSeeds.h: the bot plays every level at seeds 1 to 20, then the levels it has not won
# at further seeds, 60 at a time, up to 600. The last level is played with 100,000 points on the panel, as the
# test plays it. Run it after a change to the rules, the deals or the bot; a level not won at any seed keeps
# a 0 in the table and is named at the end.
#   tools/record-seeds.sh [JOBS]        # JOBS worker processes (default 6)
set -eu
cd "$(dirname "$0")/.."
jobs=${1:-6}
bot=build/test/thermaze-bot
if [ ! -x "$bot" ]; then
    cmake -S . -B build/test >/dev/null
    cmake --build build/test -j"$jobs" --target thermaze-bot
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
last=100

# "level seed" lines, one per level won, in $work/found.
play() {  # first-level last-level first-seed seeds score
    if [ "$1" = "$2" ]; then level="--level $1"; else level="--level all"; fi
    "$bot" $level --first-seed "$3" --seeds "$4" --score "$5" --jobs "$jobs" --csv "$work/part.csv" 2>>"$work/log"
    awk -F, -v first="$1" -v last="$2" 'NR > 1 && $1 >= first && $1 <= last && $9 != "" { print $1, $9 }' \
        "$work/part.csv" >>"$work/found"
}
: >"$work/found"
"$bot" --level all --seeds 20 --jobs "$jobs" --csv "$work/part.csv" 2>>"$work/log"
awk -F, -v last="$last" 'NR > 1 && $1 < last && $9 != "" { print $1, $9 }' "$work/part.csv" >>"$work/found"
play "$last" "$last" 1 20 100000
seed=21
while [ "$seed" -le 600 ]; do
    missing=$(awk -v last="$last" '{ won[$1] = 1 } END { for (l = 1; l <= last; ++l) if (!(l in won)) print l }' \
        "$work/found")
    [ -n "$missing" ] || break
    for level in $missing; do
        score=0
        [ "$level" = "$last" ] && score=100000
        play "$level" "$level" "$seed" 60 "$score"
    done
    seed=$((seed + 60))
done

/usr/bin/python3 - "$work/found" tests/support/FirstWinningSeeds.h <<'PY'
import re, sys
found = {}
for line in open(sys.argv[1]):
    level, seed = map(int, line.split())
    found[level] = min(seed, found.get(level, seed))
seeds = [found.get(level, 0) for level in range(1, 101)]
path = sys.argv[2]
text = open(path).read()
widths = [max(len(str(seeds[row * 10 + col])) for row in range(10)) for col in range(10)]
lines = []
for row in range(10):
    cells = [str(seeds[row * 10 + col]) + ',' for col in range(10)]
    lines.append('    ' + ' '.join(cell.ljust(widths[col] + 1) for col, cell in enumerate(cells)).rstrip())
longest = max(len(line) for line in lines)
rows = [f'{line.ljust(longest)}  // levels {row * 10 + 1} to {row * 10 + 10}' for row, line in enumerate(lines)]
table = 'inline constexpr int kFirstWinningSeed[kCampaignLevels] = {\n' + '\n'.join(rows) + '\n};'
text, count = re.subn(r'inline constexpr int kFirstWinningSeed\[kCampaignLevels\] = \{.*?\n\};', table, text, flags=re.S)
if count != 1:
    sys.exit('record-seeds: no kFirstWinningSeed table in ' + path)
open(path, 'w').write(text)
lost = [str(level) for level in range(1, 101) if level not in found]
print('first winning seeds written to ' + path + ('; never won: ' + ' '.join(lost) if lost else ''))
PY
