#!/bin/sh
# Re-makes everything under data/ (pictures, sounds, music, fonts) from the generator in tools/datagen.
# Needs Debian's python3-pil, python3-numpy, lame, fonts-freefont-ttf, fonts-dotgothic16
# and fonts-spleen.
# Optional arguments pick steps: fonts pipes instruments animations screens icons help sounds music.
set -e
cd "$(dirname "$0")/.."
missing=""
for pkg in python3-pil python3-numpy lame fonts-freefont-ttf fonts-dotgothic16 fonts-spleen; do
    dpkg -s "$pkg" >/dev/null 2>&1 || missing="$missing $pkg"
done
if [ -n "$missing" ]; then
    echo "installing:$missing"
    apt-get install -y $missing >/dev/null || { apt-get update >/dev/null && apt-get install -y $missing >/dev/null; }
fi
exec /usr/bin/python3 tools/make_data.py "$@"
