#!/bin/sh
# Renders the program icon's PNG sizes from its SVG drawings: 16, 24 and 48 pixels from
# drawings of their own on the pixel grid, the larger sizes from the 32-unit one.
set -eu
command -v rsvg-convert >/dev/null || { echo "icons.sh: needs rsvg-convert (scripts/setup.sh installs librsvg2-bin)" >&2; exit 1; }
cd "$(dirname "$0")/../resources/icons"
for size in 16 24 32 48 64 128 256; do
  source=com.zentrix.showcase.svg
  [ -f "com.zentrix.showcase-$size.svg" ] && source=com.zentrix.showcase-$size.svg
  rsvg-convert -w "$size" -h "$size" "$source" -o "$size.png"
done
