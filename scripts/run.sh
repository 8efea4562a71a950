#!/usr/bin/env bash
# Installs what is missing, builds Storey and plays the demo game from its main menu (arguments are
# passed on: "-map 0" starts straight in the first level). With a display the window opens; without
# one the game runs under Xvfb: after its credits and a little more (STOREY_RUN_SECONDS, default 10)
# the main menu is saved as build/run/menu.png; then "New game" is clicked, the level's title passed
# with a key, and the first level, reached from the menu, is saved as build/run/screenshot.png.
# With "-map", the game starts on that level's title instead: it is saved as build/run/title.png.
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

# "-map" skips the menu: the first picture is then the level's title.
in_level=0
for argument in "$@"; do [ "$argument" = "-map" ] && in_level=1; done
shot="$rundir/screenshot.png"
menushot="$rundir/menu.png"
[ "$in_level" = 1 ] && menushot="$rundir/title.png"
rm -f "$shot" "$rundir/menu.png" "$rundir/title.png"
export STOREY_RUN_IN_LEVEL=$in_level
seconds=${STOREY_RUN_SECONDS:-10}
export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}
status=0
xvfb-run -a -s "-screen 0 1280x720x24 -noreset" bash -c '
  "$1" -data "$2" "${@:6}" & pid=$!
  window=""
  for _ in $(seq 1 150); do
    window=$(xdotool search --name "." 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] && break
    sleep 0.2
  done
  # The window itself when it is there (the game centres it on the screen), else the whole screen.
  shoot() {
    if [ -n "$window" ]; then
      import -window "$window" "$1" || import -window root "$1"
    else
      import -window root "$1"
    fi
  }
  # Held for some frames: the game looks at its input once a frame.
  press() {
    xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true
    sleep 0.3
    xdotool "$1"down "$2" >/dev/null 2>&1 || true
    sleep 0.3
    xdotool "$1"up "$2" >/dev/null 2>&1 || true
  }
  # The credits play for 6 s, then the menu fades in.
  sleep "$3"
  shoot "$5"
  if [ -n "$window" ] && [ "$STOREY_RUN_IN_LEVEL" = 1 ]; then
    press key space
    sleep 4
  elif [ -n "$window" ]; then
    # "New game" as the demo'"'"'s menu script places it on the 1280 x 720 window; then past the
    # level'"'"'s title picture.
    xdotool mousemove --window "$window" 130 250 >/dev/null 2>&1 || true
    press mouse 1
    sleep 4
    press key space
    sleep 4
  fi
  shoot "$4"
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid"
' run "$root/build/storey" "$root/demo/Data" "$seconds" "$shot" "$menushot" "$@" || status=$?
echo "No display: ran the demo under Xvfb for ${seconds}s (exit status $status)."
echo "Log: $rundir/Startup.log"
if [ "$in_level" = 1 ]; then
  [ -f "$menushot" ] && echo "Level title: $menushot"
  [ -f "$shot" ] && echo "Screenshot (the level): $shot"
else
  [ -f "$menushot" ] && echo "Main menu: $menushot"
  [ -f "$shot" ] && echo "Screenshot (the first level, entered from the menu): $shot"
fi
if [ ! -f "$shot" ]; then
  echo "No screenshot was saved." >&2
  exit 1
fi
exit "$status"
