#!/bin/sh
# The picture tour as a test of the window's look: it runs into a temporary folder, and
# every picture, at both scales, must match the one checked in under docs/tour/. A
# pixel counts as changed when it differs by more than $FUZZ of the full range (the
# anti-aliasing of an edge varies by less); a picture fails when more than $AREA
# pixels per scale squared change, which an edit's caret caught in the other phase of
# its blinking stays below (a pixel wide and a line high: 18 pixels at scale 1, 70 at
# scale 2) and a changed word, colour or box does not. For each failed picture the
# difference (changed pixels in red) goes to BUILD_DIR/Testing/tour/.
# After a deliberate change of look, `scripts/tour.sh` takes the pictures afresh into
# docs/tour/; review and commit them with the change.
#   tour_test.sh SOURCE_DIR BUILD_DIR
set -u
src=$1
build=$2
FUZZ=${FUZZ:-12%}
AREA=${AREA:-24}
out=$(mktemp -d)
diffs=$build/Testing/tour
rm -rf "$diffs"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$src/scripts/tour.sh" "$out" "$build" || { echo "FAIL: the tour stopped (its pictures: $out)"; exit 1; }

for name in page1 page2 page3 page4 page5 balloon split-button-menu \
  sidebar-collapsed sidebar-colours sidebar-house; do
  for scale in 1 2; do
    file=$name.png
    [ "$scale" = 2 ] && file=$name@2x.png
    if [ ! -s "$out/$file" ]; then fail "no picture $file"; continue; fi
    want=$src/docs/tour/$file
    if [ ! -s "$want" ]; then fail "no picture $file under docs/tour/ to compare with"; continue; fi
    size=$(identify -format '%wx%h' "$want")
    got=$(identify -format '%wx%h' "$out/$file")
    if [ "$got" != "$size" ]; then fail "$file is $got, not $size as in docs/tour/"; continue; fi
    # compare prints the number of changed pixels, and exits 1 when there are any.
    changed=$(compare -metric AE -fuzz "$FUZZ" "$want" "$out/$file" null: 2>&1)
    case $changed in
      '' | *[!0-9]*) fail "$file: compare failed: $changed"; continue ;;
    esac
    if [ "$changed" -gt $((AREA * scale * scale)) ]; then
      mkdir -p "$diffs"
      compare -fuzz "$FUZZ" -highlight-color red -lowlight-color none "$want" "$out/$file" "$diffs/$file" 2>/dev/null
      cp "$out/$file" "$diffs/${file%.png}-taken.png"
      fail "$file: $changed pixels changed (difference: $diffs/$file, picture taken: $diffs/${file%.png}-taken.png)"
    elif [ "$changed" -gt 0 ]; then
      echo "ok: $file ($changed pixels within the tolerance)"
    fi
  done
done

rm -rf "$out"
if [ "$failures" = 0 ]; then
  echo "ok: every picture of the tour matches docs/tour/"
else
  echo "(after a deliberate change of look: scripts/tour.sh, then review and commit docs/tour/)"
  exit 1
fi
