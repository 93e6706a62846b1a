#!/bin/sh
# Instructions (callgrind) of our loader against Qt's QUiLoader, building and showing
# the same window of N controls (bench/loader: labels, buttons and edits in group boxes):
#   bench/loader_instructions.sh [BUILD_DIR] [N...]     (default N: 3000 10000)
# Each way runs once (loader_scale --reps=1), offscreen. Counted are exactly the two
# phase functions of each way and all they call: OursLoad and OursShow against QtLoad
# and QtShow. No other function's name matches, so no nested call turns the count off.
set -eu
build=${1:-build}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- 3000 10000
program=$build/bench/loader_scale
[ -x "$program" ] || { echo "error: $program is missing; build it first (scripts/build.sh loader_scale)" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "error: valgrind is missing (scripts/setup.sh installs it)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Instructions of way $1 (ours, qt) at $2 controls, within its functions $3 and $4.
count() {
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$tmp/out" \
    --collect-atstart=no --toggle-collect="*::$3(*" --toggle-collect="*::$4(*" \
    "$program" --mode="$1" --reps=1 "$2" >/dev/null 2>&1 ||
    { echo "error: $program --mode=$1 failed under callgrind" >&2; exit 1; }
  callgrind_annotate "$tmp/out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
}

printf '%7s %15s %15s %6s %14s\n' N ours qt ratio "ours/control"
for n in "$@"; do
  o=$(count ours "$n" OursLoad OursShow)
  q=$(count qt "$n" QtLoad QtShow)
  awk -v n="$n" -v o="$o" -v q="$q" 'BEGIN { printf "%7d %15d %15d %6.2f %12.1f k\n", n, o, q, o / q, o / n / 1000 }'
done
