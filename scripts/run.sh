#!/usr/bin/env bash
# Installs what is missing, builds Storey and plays the demo game.
# With a display the window opens; without one the game runs under Xvfb for a few seconds
# and a screenshot of its window is saved.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target storey

rundir="$root/build/run"
mkdir -p "$rundir"
cd "$rundir"
if [ -n "${DISPLAY:-}" ]; then
  exec "$root/build/storey" -data "$root/demo/Data" "$@"
fi

shot="$rundir/screenshot.png"
seconds=${STOREY_RUN_SECONDS:-6}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bash -c '
  "$1" -data "$2" "${@:5}" & pid=$!
  sleep "$3"
  import -window root "$4"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid"
' run "$root/build/storey" "$root/demo/Data" "$seconds" "$shot" "$@"
echo "No display: ran the demo under Xvfb for ${seconds}s."
echo "Screenshot: $shot"
echo "Log: $rundir/Startup.log"
