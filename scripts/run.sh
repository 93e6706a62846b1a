#!/bin/sh
# Sets up, builds and starts the program. Without a display it starts the program
# in a virtual X server, saves a screenshot and says where.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh Showcase
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/Showcase
fi

echo "run: no display; starting the program in a virtual X server"
. scripts/lib/xserver.sh
. scripts/lib/title.sh
program="" xvfb=""
trap 'kill $program $xvfb 2>/dev/null || true' EXIT
start_xvfb
QT_QPA_PLATFORM=xcb build/Showcase &
program=$!
xdotool search --sync --name "^$title\$" >/dev/null
sleep 1 # let the first paint settle before the picture is taken
mkdir -p shots
import -window root shots/showcase.png
echo "run: screenshot saved to $(pwd)/shots/showcase.png"
