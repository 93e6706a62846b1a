#!/bin/sh
# Memory an edit spends on 1.3 million pasted characters: a plain edit, one masked with
# "X" and one masked with the desktop's own glyph, each in a process of its own.
# Usage: bench/paste_memory.sh [BUILD_DIR] [CHARACTERS]
set -eu
build=${1:-build}
count=${2:-1300000}
for kind in plain masked star; do
  QT_QPA_PLATFORM=offscreen "$build/bench/paste_memory" "$kind" "$count"
done
