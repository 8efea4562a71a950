#!/usr/bin/env bash
# Installs what is missing, builds Storey and plays the demo game from its main menu (arguments are
# passed on: "-map 0" starts straight in the first level). With a display the window opens; without
# one the game runs under Xvfb: after its credits and a little more (STOREY_RUN_SECONDS, default 10)
# a PNG screenshot of the main menu is saved as build/run/screenshot.png and its path printed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target storey

# The game keeps "Config.ini", "Saves/" and "Startup.log" in its working folder.
rundir="$root/build/run"
mkdir -p "$rundir"
cd "$rundir"
[ -f Config.ini ] || cp "$root/demo/Data/Config.ini" Config.ini

if [ -n "${DISPLAY:-}" ]; then
  exec "$root/build/storey" -data "$root/demo/Data" "$@"
fi

shot="$rundir/screenshot.png"
rm -f "$shot"
seconds=${STOREY_RUN_SECONDS:-10}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
status=0
xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bash -c '
  "$1" -data "$2" "${@:5}" & pid=$!
  window=""
  for _ in $(seq 1 150); do
    window=$(xdotool search --name "." 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.2
  done
  # The credits play for 6 s, then the menu fades in.
  sleep "$3"
  # The window itself when it is there (the game centres it on the screen), else the whole screen.
  if [ -n "$window" ]; then
    import -window "$window" "$4" || import -window root "$4"
  else
    import -window root "$4"
  fi
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid"
' run "$root/build/storey" "$root/demo/Data" "$seconds" "$shot" "$@" || status=$?
echo "No display: ran the demo under Xvfb for ${seconds}s (exit status $status)."
echo "Log: $rundir/Startup.log"
if [ -f "$shot" ]; then
  echo "Screenshot: $shot"
else
  echo "No screenshot was saved." >&2
  exit 1
fi
exit "$status"
