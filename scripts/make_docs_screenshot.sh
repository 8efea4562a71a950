#!/usr/bin/env bash
# Makes docs/demo.png, the README's picture of the demo: plays the demo from its main menu under Xvfb
# (scripts/run.sh without a display: the credits, "New game", past the level's title) and keeps the
# first level's screenshot at half size. Run it after a change that alters what the demo shows.
set -euo pipefail
cd "$(dirname "$0")/.."
env -u DISPLAY scripts/run.sh
convert build/run/screenshot.png -resize 50% -strip docs/demo.png
echo "Wrote docs/demo.png"
