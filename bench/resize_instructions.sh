#!/bin/sh
# Instructions of the resizing that bench/footprint.sh times, the stable figure: the
# showcase and the plain Qt window (bench/plain) each widened by 200 px in 20 painted
# steps on X with a window manager, the pointer away, counted under callgrind from the
# first step to the last (the probe's drag alone, not start-up).
#   bench/resize_instructions.sh [BUILD_DIR]
set -eu
build=${1:-build}
showcase=$build/bench/showcase_probe
plain=$build/bench/plain_window
. "$(dirname "$0")/lib.sh"
require_built "$showcase" "$plain"
require_valgrind

start_session

# The drag runs in the probe's first-paint callback; collection is on within it only.
count() {
  STARTUP_PROBE_RESIZE=20 QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --callgrind-out-file="$tmp/out" \
    --toggle-collect='*QFunctorSlotObject*FirstPaint*' "$1" >"$tmp/stdout" 2>/dev/null ||
    { echo "error: $1 failed under callgrind" >&2; exit 1; }
  grep -q '^resize-cpu-us' "$tmp/stdout" || { echo "error: $1 did not resize" >&2; exit 1; }
  callgrind_annotate "$tmp/out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}
cs=$(count "$showcase")
cp=$(count "$plain")
printf '  %-34s %13s %13s %6s\n' measure showcase plain ratio
printf '  %-34s %13s %13s %6s\n' "resize instructions, 20 x 10 px" "$cs" "$cp" "$(awk -v a="$cs" -v b="$cp" 'BEGIN { printf "%.2f", a / b }')"
