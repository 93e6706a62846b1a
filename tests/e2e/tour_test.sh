#!/bin/sh
# The picture tour as a smoke test: it runs into a temporary folder, and every picture
# must be there at both scales, none empty or of one colour, each of the window's
# client size (638 x 548) and twice that at scale 2.
#   tour_test.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
out=$(mktemp -d)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$src/scripts/tour.sh" "$out" "$build" || { echo "FAIL: the tour stopped (its pictures: $out)"; exit 1; }

for name in page1 page2 page3 page4 page5 balloon split-button-menu \
  sidebar-collapsed sidebar-colours sidebar-house; do
  for scale in 1 2; do
    file=$out/$name.png size=638x548
    [ "$scale" = 2 ] && file=$out/$name@2x.png size=1276x1096
    if [ ! -s "$file" ]; then fail "no picture $(basename "$file")"; continue; fi
    info=$(identify -format '%k %wx%h' "$file" 2>/dev/null)
    colours=${info%% *}
    [ "${colours:-0}" -gt 1 ] || fail "$(basename "$file") has ${colours:-no} colours"
    [ "${info#* }" = "$size" ] || fail "$(basename "$file") is ${info#* }, not $size"
  done
done

if [ "$failures" = 0 ]; then
  echo "ok: every picture of the tour taken"
  rm -rf "$out"
else
  echo "(the pictures: $out)"
  exit 1
fi
