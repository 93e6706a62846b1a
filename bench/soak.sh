#!/bin/sh
# Resident memory of the program over many cycles of keyboard use, on a virtual X server
# with a window manager. A cycle visits every page (Ctrl+Tab) and, on each, moves through
# its controls with Tab; what it types there depends on the mode:
#   tab    nothing: only the focus moves
#   type   "abc" after each Tab: edits grow by the typed text
#   clear  "abc" and three BackSpaces after each Tab: the texts stay as they were, but
#          every key goes through the edits' editing (and their undo)
# Prints the resident memory after each cycle and, at the end, the growth per cycle over
# the second half of the run, when the program's caches have settled.
#   bench/soak.sh [BUILD_DIR] [SECONDS] [MODE]
set -eu
build=${1:-build}
seconds=${2:-120}
mode=${3:-type}
program=$build/Showcase
[ -x "$program" ] || { echo "error: $program is missing; build it first" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "error: xdotool is missing (scripts/setup.sh installs it)" >&2; exit 1; }

. "$(dirname "$0")/../scripts/lib/xserver.sh"
xvfb="" wm="" pid=""
trap 'kill $pid $wm $xvfb 2>/dev/null; wait' EXIT
start_xvfb
start_wm
"$program" &
pid=$!
window=""
for _ in $(seq 200); do
  window=$(xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -1) && [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || { echo "error: no window" >&2; exit 1; }
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 1

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status"; }
keys() {
  for _ in $(seq 12); do
    case $mode in
    tab) xdotool key --delay 5 Tab ;;
    type) xdotool key --delay 5 Tab; xdotool type --delay 5 abc ;;
    clear) xdotool key --delay 5 Tab; xdotool type --delay 5 abc; xdotool key --delay 5 BackSpace BackSpace BackSpace ;;
    esac
  done
}
end=$(($(date +%s) + seconds))
cycle=0
: >"${TMPDIR:-/tmp}/soak.$$"
while [ "$(date +%s)" -lt "$end" ]; do
  for _ in 1 2 3 4 5; do
    keys
    # The next page, where the focus is inside the page control (in the side bar the
    # key does nothing and the cycle stays on the page).
    xdotool key --delay 5 ctrl+Tab
  done
  cycle=$((cycle + 1))
  echo "$cycle $(rss)" | tee -a "${TMPDIR:-/tmp}/soak.$$"
done
awk -v n="$cycle" 'NR == int(n / 2) { a = $2; c = $1 } END { if (n > 3) printf "growth per cycle over the second half: %.1f kB (%d cycles, mode %s)\n", ($2 - a) / ($1 - c), n, "'"$mode"'" }' "${TMPDIR:-/tmp}/soak.$$"
rm -f "${TMPDIR:-/tmp}/soak.$$"
