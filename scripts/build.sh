#!/bin/sh
# Configures and builds into build/ (Release with debug information): everything, or
# only the targets named, e.g. `scripts/build.sh Showcase`.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if [ $# -gt 0 ]; then
  for target in "$@"; do set -- "$@" --target "$target"; shift; done
fi
cmake --build build "$@"
