#!/usr/bin/env bash
# Re-makes everything under data/ (pictures, sounds, music, fonts) from the generator in tools/datagen.
# Needs Debian's python3-pil, python3-numpy, lame, fonts-freefont-ttf, fonts-dotgothic16 and
# fonts-spleen, and installs whichever is missing.
#   tools/make-data.sh [STEP...]    steps: fonts pipes instruments animations screens icons help sounds music
# scripts/lib.sh is bash: started as `sh tools/make-data.sh`, go on in bash.
[ -n "${BASH_VERSION:-}" ] || exec bash "$0" "$@"
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/lib.sh
source scripts/lib.sh
install_missing_packages python3-pil python3-numpy lame fonts-freefont-ttf fonts-dotgothic16 fonts-spleen
exec /usr/bin/python3 tools/make_data.py "$@"
