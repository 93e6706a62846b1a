#!/bin/sh
# Configures and builds the checked build into build-checked/: clang, our code under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz harnesses; the program,
# the checker and the tests only (no benchmarks), at -O1 to keep CI time modest.
# Builds everything, or only the targets named.
set -eu
cd "$(dirname "$0")/.."
launcher=""
command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S . -B build-checked -G Ninja -DCMAKE_BUILD_TYPE=Checked \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_CHECKED="-O1 -gline-tables-only" \
  -DSHOWCASE_FUZZ=ON -DSHOWCASE_BENCHMARKS=OFF $launcher >/dev/null
if [ $# -gt 0 ]; then
  for target in "$@"; do set -- "$@" --target "$target"; shift; done
fi
cmake --build build-checked -j2 "$@"
