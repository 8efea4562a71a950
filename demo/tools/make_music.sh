#!/usr/bin/env bash
# Writes the demo's music loops, those "Maps.dat" names and the menu's: a soft chord pad each, mono Ogg
# Vorbis, the chord swelling and fading over each bar so the loop point is silent-smooth.
#   make_music.sh [DATA_DIR]   (default: the demo's Data folder)
set -euo pipefail
data=${1:-$(dirname "$0")/../Data}
mkdir -p "$data/Music"

# pad OUT SECONDS F1 F2 F3: three sines under a sin^2 swell of two seconds per bar.
pad() {
    local out=$1 seconds=$2 f1=$3 f2=$4 f3=$5
    local swell="sin(PI*t/2)*sin(PI*t/2)"
    ffmpeg -v error -nostdin -y -f lavfi \
        -i "aevalsrc=0.12*${swell}*(sin(2*PI*${f1}*t)+sin(2*PI*${f2}*t)+0.6*sin(2*PI*${f3}*t)):s=22050:d=${seconds}" \
        -ac 1 -c:a libvorbis -q:a 0 "$out"
}

pad "$data/Music/Courtyard.ogg" 8 220 277.18 329.63   # A major, open air
pad "$data/Music/Cellars.ogg" 8 196 233.08 293.66     # G minor, below ground
