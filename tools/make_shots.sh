#!/usr/bin/env bash
# Pictures of every screen and every kind of track object of the shipped levels, at 540 x 960
# and 1080 x 1920, for looking at: game_shots (bench/ui/GameShots.cpp) plays the game off screen
# from a fresh save and writes the full-size pictures to build/shots/<size>/; this script then
# keeps a small copy of each (a third of 1080 wide) and one contact sheet per size in docs/shots/.
#   tools/make_shots.sh [PRESET=debug]
# Needs the build's dependencies and ImageMagick (apt-get install -y imagemagick).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
for tool in convert montage; do
  command -v "$tool" >/dev/null || { echo "make_shots: missing $tool: apt-get install -y imagemagick" >&2; exit 2; }
done
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j 4 --target game_shots
for size in 540x960 1080x1920; do
  full=build/shots/$size small=docs/shots/$size
  rm -rf "$full" "$small"
  mkdir -p "$full" "$small"
  "build/$preset/bench/ui/game_shots" --out "$full" --size "${size%x*}" "${size#*x}"
  for shot in "$full"/*.png; do
    convert "$shot" -resize 360x640 -strip -colors 200 "$small/$(basename "$shot")"
  done
  montage -label '%t' -font DejaVu-Sans -pointsize 11 "$small"/*.png -tile 8x -geometry 180x320+3+3 \
    "build/shots/sheet-$size.png"
  convert "build/shots/sheet-$size.png" -strip -depth 8 -colors 200 "docs/shots/sheet-$size.png"
done
echo "make_shots: docs/shots/ (full size in build/shots/)"
