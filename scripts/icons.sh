#!/bin/sh
# Renders the program icon's PNG sizes from its SVG (needs rsvg-convert, librsvg2-bin).
set -eu
cd "$(dirname "$0")/../resources/icons"
for size in 16 24 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" com.zentrix.showcase.svg -o "$size.png"
done
