#!/bin/sh
# Runs each fuzz harness for the given number of seconds (default 180), one after the
# other, at the lowest priority, and prints its figures. New inputs and findings go to
# build-checked/fuzz-runs/; the seed corpora in fuzz/corpus/ are left as they are.
# Usage: scripts/fuzz.sh [seconds] [harness...]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-180}
[ $# -gt 0 ] && shift
harnesses=${*:-"ReaderFuzz LoaderFuzz SpinEditValueFuzz LinkCaptionFuzz HintSplitFuzz PictureFuzz FormViewFuzz FormCheckFuzz"}
scripts/build-checked.sh $harnesses
. scripts/checked-env.sh
status=0
for h in $harnesses; do
  dir=$(echo "$h" | tr 'A-Z' 'a-z' | sed 's/fuzz$//')
  work=build-checked/fuzz-runs/$dir
  mkdir -p "$work/corpus" "$work/findings"
  echo "== $h: $seconds s"
  nice -n 19 "build-checked/fuzz/$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -dict="fuzz/$dir.dict" -artifact_prefix="$work/findings/" "$work/corpus" "fuzz/corpus/$dir" \
    >"$work/log" 2>&1 || status=1
  grep -E "stat::number_of_executed_units|stat::slowest_unit_time|stat::peak_rss|cov:" "$work/log" | tail -4
  echo "findings: $(ls "$work/findings" | wc -l) (in $work/findings)"
done
exit $status
