#!/usr/bin/env bash
# Makes a ".vid" clip holding one MPEG-1 program stream of ffmpeg's generated test pattern.
#   make_clip.sh OUT.vid [SECONDS] [WIDTHxHEIGHT] [RATE]
# The container: "IMGS", version 0, 16 unused bytes, frame count, frame rate (float), codec 1,
# then one index entry (offset, size as 64-bit numbers) naming the stream, all little-endian.
set -euo pipefail
out=${1:?usage: make_clip.sh OUT.vid [SECONDS] [WIDTHxHEIGHT] [RATE]}
seconds=${2:-2}
size=${3:-320x240}
rate=${4:-25}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ffmpeg -v error -nostdin -y -f lavfi -i "testsrc=size=${size}:rate=${rate}" -t "$seconds" \
  -c:v mpeg1video -q:v 4 -f mpeg "$work/clip.mpg"

mkdir -p "$(dirname "$out")"
size_bytes=$(stat -c %s "$work/clip.mpg")
perl -e 'my ($seconds, $rate, $size) = @ARGV;
  print pack("a4 l< x16 l< f< l< Q< Q<", "IMGS", 0, int($seconds * $rate), $rate, 1, 52, $size);' \
  "$seconds" "$rate" "$size_bytes" > "$out"
cat "$work/clip.mpg" >> "$out"
