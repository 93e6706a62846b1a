#!/bin/sh
# Sets up, builds and runs every test (unit, behaviour, definition check, end-to-end).
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j2
