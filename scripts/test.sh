#!/bin/sh
# Sets up, builds and runs every test (unit, behaviour, definition check, end-to-end),
# then the same suite once more in the checked build (AddressSanitizer and
# UndefinedBehaviorSanitizer, any report fails), with each fuzz harness replaying its
# corpus and running briefly.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh
ctest --test-dir build --output-on-failure -j2
scripts/build-checked.sh
. scripts/checked-env.sh
ctest --test-dir build-checked --output-on-failure -j2
