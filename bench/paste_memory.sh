#!/bin/sh
# Memory an edit spends on 1.3 million pasted characters: a plain edit, one masked with
# "X" and one masked with the desktop's own glyph, and for comparison Qt's bare line
# edit plain, masked, and masked with a validator; each in a process of its own.
# Usage: bench/paste_memory.sh [BUILD_DIR] [CHARACTERS]
set -eu
build=${1:-build}
count=${2:-1300000}
for kind in plain masked star qtplain qt qtvalid; do
  QT_QPA_PLATFORM=offscreen "$build/bench/paste_memory" "$kind" "$count"
done
