#!/usr/bin/env bash
# The browser test of the web build (BrowserTest.mjs) in Debian's chromium, headless, with playwright-core from
# npm as the lockfile beside this script pins it. Installs chromium and node when missing; exits 77 (skipped)
# with a message when chromium cannot be installed or started.
#
#   tests/web/BrowserTest.sh SITE_FOLDER      the folder scripts/web built (build/web)
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
site="${1:?usage: BrowserTest.sh SITE_FOLDER}"
# shellcheck source=scripts/lib.sh
source "$root/scripts/lib.sh"

skip() {
    echo "SKIP: the browser test: $*"
    exit 77
}

command -v node >/dev/null || install_missing_packages nodejs || { echo "FAIL: node cannot be installed"; exit 1; }
# Debian's npm, unless node came with its own.
command -v npm >/dev/null || install_missing_packages npm || { echo "FAIL: npm cannot be installed"; exit 1; }
chromium="${THERMAZE_CHROMIUM:-/usr/bin/chromium}"
[ -x "$chromium" ] || install_missing_packages chromium || skip "chromium cannot be installed here"
profile="$(mktemp -d)"
trap 'rm -rf "$profile"' EXIT
# Chromium will not start as root without giving up its sandbox; nobody else needs to.
as_root=()
[ "$(id -u)" -eq 0 ] && as_root=(--no-sandbox)
"$chromium" --headless --disable-gpu --disable-background-networking --disable-component-update --disable-sync \
    --no-first-run "${as_root[@]}" --user-data-dir="$profile" --dump-dom about:blank >/dev/null 2>&1 ||
    skip "$chromium does not start here"

(cd "$here" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
    { echo "FAIL: npm ci in $here"; exit 1; }
THERMAZE_CHROMIUM="$chromium" node "$here/BrowserTest.mjs" "$site" "$root/docs/screenshots"
