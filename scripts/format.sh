#!/bin/sh
# Formats the C++ sources after .clang-format; with --check, changes nothing and fails
# when a file is not formatted (the test command runs it so).
set -eu
cd "$(dirname "$0")/.."
if [ "${1:-}" = "--check" ]; then
  git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
else
  git ls-files '*.cpp' '*.h' | xargs clang-format -i
fi
