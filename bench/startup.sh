#!/bin/sh
# Time from starting a program to its first painted window, for the showcase and for
# an empty Qt window of the same size, side by side in one virtual X server with a
# window manager. Prints the median of N runs of each (default 15), and the
# instruction counts of one start-up of each under callgrind (offscreen).
#   bench/startup.sh [BUILD_DIR] [N]
set -eu
build=${1:-build}
runs=${2:-15}
. "$(dirname "$0")/../scripts/lib/xserver.sh"
export QT_QPA_PLATFORM=xcb
xvfb="" wm=""
trap 'kill $wm $xvfb 2>/dev/null; wait' EXIT
start_xvfb
start_wm

# Milliseconds from launch to first paint of program $1.
measure() {
  start=$(date +%s%N)
  painted=$("$1" 2>/dev/null | sed -n 's/^first-paint //p')
  echo $(( (painted - start) / 1000 ))
}
median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] / 1000 }'; }

for program in "$build/bench/empty_window" "$build/bench/showcase_probe"; do
  measure "$program" >/dev/null # warm the file cache
done
empty=$(for _ in $(seq "$runs"); do measure "$build/bench/empty_window"; done | median)
showcase=$(for _ in $(seq "$runs"); do measure "$build/bench/showcase_probe"; done | median)
echo "start-up to first paint, median of $runs (ms): empty window $empty, showcase $showcase"
awk -v e="$empty" -v s="$showcase" 'BEGIN { printf "showcase / empty: %.2f (extra %.1f ms, %.0f%%)\n", s / e, s - e, (s - e) * 100 / e }'

if command -v valgrind >/dev/null; then
  count() {
    out=$(mktemp)
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out" "$1" >/dev/null 2>&1
    callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
    rm -f "$out"
  }
  ce=$(count "$build/bench/empty_window")
  cs=$(count "$build/bench/showcase_probe")
  echo "instructions to first paint (callgrind, offscreen): empty window $ce, showcase $cs"
  awk -v e="$ce" -v s="$cs" 'BEGIN { printf "showcase / empty: %.3f\n", s / e }'
fi
