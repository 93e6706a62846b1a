#!/bin/sh
# Saves a picture of the button page for each image alignment in docs/, by clicking
# the real program in a virtual X server: docs/page2-<alignment>.png.
# Usage: scripts/page2-shots.sh [build-dir]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
. scripts/lib/xserver.sh
start_xvfb
start_wm
"$build/Showcase" >/dev/null 2>&1 &
app=$!
trap 'kill $app $wm $xvfb 2>/dev/null' EXIT
win=""
for _ in $(seq 100); do
  win=$(xdotool search --name "What New in the VCL" 2>/dev/null | head -1) && [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "error: the window did not appear" >&2; exit 1; }
sleep 1
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.5; }
click 433 12 # the "TButton Enhancements" tab
# Items of "Image Alignment", 17 pixels apart, in the window's client coordinates.
y=54
for item in left right bottom top center; do
  click 426 $y
  import -window "$win" -crop 389x300+249+0 "docs/page2-$item.png"
  y=$((y + 17))
done
echo "saved docs/page2-{left,right,bottom,top,center}.png"
