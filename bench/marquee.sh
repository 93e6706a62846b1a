#!/bin/sh
# CPU of a visible marquee on a real X server: ours against Qt's own busy progress bar,
# 3 s each, in turn, with the idle and hidden cases beside them.
#   bench/marquee.sh [BUILD_DIR]
set -eu
build=${1:-build}
. "$(dirname "$0")/../scripts/lib/xserver.sh"
export QT_QPA_PLATFORM=xcb
xvfb="" wm=""
trap 'kill $wm $xvfb 2>/dev/null; wait' EXIT
start_xvfb
start_wm
"$build/bench/showcase_bench" --benchmark_filter='Marquee3s|Spin_Idle|Spin_MarqueeIn' \
  --benchmark_counters_tabular=true 2>/dev/null
