#!/bin/sh
# Sets up, builds and starts the program. Without a display it starts the program
# in a virtual X server, saves a screenshot and says where.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/Showcase
fi

echo "run: no display; starting the program in a virtual X server"
display=":$(( 90 + $$ % 100 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $program $xvfb 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
build/Showcase &
program=$!
xdotool search --sync --name "What New in the VCL" >/dev/null
sleep 1 # let the first paint settle before the picture is taken
mkdir -p shots
import -window root shots/showcase.png
echo "run: screenshot saved to $(pwd)/shots/showcase.png"
