#!/bin/sh
# Configures and builds the checked build into build-checked/: clang, our code under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzz harnesses; the program,
# the checker and the tests only (no benchmarks). It is a Debug build (-O0, Qt's and our
# assertions on), so that the tests also pass where nothing is inlined or optimised
# away; line tables only, to keep it small. Builds everything, or only the targets named.
set -eu
cd "$(dirname "$0")/.."
launcher=""
command -v ccache >/dev/null && launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
cmake -S . -B build-checked -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_CXX_FLAGS_DEBUG="-O0 -gline-tables-only" \
  -DSHOWCASE_FUZZ=ON -DSHOWCASE_BENCHMARKS=OFF $launcher >/dev/null
if [ $# -gt 0 ]; then
  for target in "$@"; do set -- "$@" --target "$target"; shift; done
fi
cmake --build build-checked -j2 "$@"
