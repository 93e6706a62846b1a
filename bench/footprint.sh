#!/bin/sh
# Resizing and memory of the showcase against the plain Qt window (bench/plain), on X
# with a window manager, the pointer away from the window:
#   bench/footprint.sh [BUILD_DIR] [N]
# - resize: the CPU time of the whole process while its window is widened by 200 px in
#   20 steps of 10 px, each painted before the next (a drag of the window's edge);
# - RSS: resident memory at the first paint.
# N rounds (default 9), showcase then plain in each, medians compared. Times are noisy
# on a shared machine; the memory figure is steady.
set -eu
build=${1:-build}
runs=${2:-9}
showcase=$build/bench/showcase_probe
plain=$build/bench/plain_window
. "$(dirname "$0")/lib.sh"
require_built "$showcase" "$plain"

start_session

# One run of program $1: appends its resize CPU (us) to $2.resize and its RSS to $2.rss.
one() {
  out=$(STARTUP_PROBE_RESIZE=20 QT_QPA_PLATFORM=xcb "$1" 2>/dev/null)
  r=$(echo "$out" | sed -n 's/^resize-cpu-us //p')
  m=$(echo "$out" | sed -n 's/^rss-kib //p')
  [ -n "$r" ] && [ -n "$m" ] || { echo "error: $1 reported no resize or RSS" >&2; exit 1; }
  echo "$r" >>"$2.resize"
  echo "$m" >>"$2.rss"
}
median() { sort -n "$1" | awk '{ a[NR] = $1 } END { print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2) }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

one "$showcase" "$tmp/warm"
one "$plain" "$tmp/warm"
for _ in $(seq "$runs"); do
  one "$showcase" "$tmp/showcase"
  one "$plain" "$tmp/plain"
done
sr=$(median "$tmp/showcase.resize") pr=$(median "$tmp/plain.resize")
sm=$(median "$tmp/showcase.rss") pm=$(median "$tmp/plain.rss")
echo "medians of $runs rounds"
printf '  %-34s %10s %10s %6s\n' measure showcase plain ratio
printf '  %-34s %10s %10s %6s\n' "resize CPU, 20 x 10 px (ms)" "$(awk -v v="$sr" 'BEGIN { printf "%.1f", v / 1000 }')" \
  "$(awk -v v="$pr" 'BEGIN { printf "%.1f", v / 1000 }')" "$(ratio "$sr" "$pr")"
# In KiB, the ratio to three places: the goal of 1.05 is 1.5 MiB of this window, and
# two places cannot tell a figure just under it from one just over.
printf '  %-34s %10s %10s %6s\n' "RSS at first paint (KiB)" "$sm" "$pm" "$(awk -v a="$sm" -v b="$pm" 'BEGIN { printf "%.3f", a / b }')"
