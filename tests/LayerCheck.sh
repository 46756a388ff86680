#!/bin/sh
# Checks every `#include "…"` under src/ against the layers written in the "Source layout" table of
# docs/DEVELOPING.md, whose third column says what each folder may include: folder names, or single headers
# for a named exception.
# A folder may always include its own headers.
#
#   tests/LayerCheck.sh ROOT         checks ROOT/src against ROOT/docs/DEVELOPING.md; exit 1 and one line per
#                                    offending include
#   tests/LayerCheck.sh --self-test  shows that the check catches an upward include and an unlisted folder,
#                                    reading the table from docs/DEVELOPING.md alone
set -eu

check() {
    root=$1
    layout=$root/docs/DEVELOPING.md
    [ -f "$layout" ] || { echo "LayerCheck: no $layout"; return 2; }
    [ -d "$root/src" ] || { echo "LayerCheck: no $root/src"; return 2; }
    # The quoted includes, one "file:include" line each; system headers (<…>) are not layers.
    (cd "$root" && grep -rH --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src) |
        sed 's/^\([^:]*\):[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1 \2/' |
        awk -v layout="$layout" '
            function trim(text) { gsub(/^[ \t]+|[ \t]+$/, "", text); return text }
            BEGIN {
                while ((getline line < layout) > 0) {
                    if (line ~ /^## /) inLayout = (line == "## Source layout")
                    if (!inLayout || line !~ /^\| `src\//) continue
                    split(line, cell, "|")
                    key = trim(cell[2]); gsub(/`/, "", key); sub(/^src\//, "", key)
                    allowedText[key] = trim(cell[4]); gsub(/`/, "", allowedText[key])
                    count = split(allowedText[key], names, ",")
                    for (i = 1; i <= count; ++i) allowed[key, trim(names[i])] = 1
                    ++rows
                }
                if (rows == 0) { print "LayerCheck: no src/ rows in the Source layout table of " layout; exit 2 }
            }
            {
                file = $1; target = $2
                key = file; sub(/^src\//, "", key)
                if (key ~ /\//) sub(/\/.*/, "", key)
                if (!(key in allowedText)) {
                    if (!(key in reported)) print file ": `src/" key "` has no row in the Source layout table of docs/DEVELOPING.md"
                    reported[key] = 1; ++offences; next
                }
                if (target !~ /\//) next  # a header beside the file
                folder = target; sub(/\/.*/, "", folder)
                if (folder == key || (key, folder) in allowed || (key, target) in allowed) next
                print file ": #include \"" target "\" goes against the layers: " key " may include " \
                      (allowedText[key] == "" ? "only its own headers" : allowedText[key]) " (docs/DEVELOPING.md, Source layout)"
                ++offences
            }
            END {
                if (rows == 0) exit 2
                if (offences > 0) { print offences " include(s) against the layers"; exit 1 }
                print "every include in src/ keeps to the layers"
            }'
}

self_test() {
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p "$scratch/src/low" "$scratch/src/high" "$scratch/src/stray" "$scratch/docs"
    cat > "$scratch/docs/DEVELOPING.md" <<'TABLE'
## Source layout

| folder | what is there | may include |
|---|---|---|
| `src/low` | the bottom | `high/Shared.h` |
| `src/high` | the top | `low` |

## Next section
| `src/stray` | not part of the layout | `low`, `high` |
TABLE
    # The README once held the table; a row left there must not count.
    cat > "$scratch/README.md" <<'STALE'
## Source layout

| `src/stray` | a stale row | `low` |
STALE
    printf '#include "high/Shared.h"\n#include "low/Own.h"\n#include <vector>\n' > "$scratch/src/low/Own.h"
    printf '#include "low/Own.h"\n#include "Beside.h"\n' > "$scratch/src/high/Shared.h"
    printf '#include "high/Shared.h"\n' > "$scratch/src/high/Top.h"
    printf '#include "low/Own.h"\n' > "$scratch/src/stray/Lost.h"
    printf '  #include "high/Top.h"  // an upward include\n' > "$scratch/src/low/Sneaky.cpp"

    status=0
    output=$(check "$scratch") || status=$?
    # shellcheck disable=SC2016  # the backticks are the message's own
    expected='src/low/Sneaky.cpp: #include "high/Top.h" goes against the layers: low may include high/Shared.h (docs/DEVELOPING.md, Source layout)
src/stray/Lost.h: `src/stray` has no row in the Source layout table of docs/DEVELOPING.md
2 include(s) against the layers'
    sorted=$(printf '%s\n' "$output" | sort)
    wanted=$(printf '%s\n' "$expected" | sort)
    if [ "$status" -ne 1 ] || [ "$sorted" != "$wanted" ]; then
        printf 'LayerCheck self-test failed (exit %s). Got:\n%s\nWanted:\n%s\n' "$status" "$output" "$expected"
        return 1
    fi
    echo "LayerCheck self-test: both offences reported, nothing else"
}

if [ "${1:-}" = "--self-test" ]; then
    self_test
else
    check "${1:?usage: LayerCheck.sh ROOT | --self-test}"
fi
