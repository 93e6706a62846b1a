#!/bin/sh
# Sets up, builds and runs every test (unit, behaviour, definition check, end-to-end),
# then the same suite once more in the checked build (AddressSanitizer and
# UndefinedBehaviorSanitizer, any report fails), with each fuzz harness replaying its
# corpus and running briefly.
set -eu
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/format.sh --check
scripts/build.sh
ctest --test-dir build -C system --output-on-failure -j2 -LE orca
# What a screen reader says, with Orca beside the real program: on its own, as it is the
# slowest of the end-to-end tests and must not share the machine with the others.
ctest --test-dir build -C system --output-on-failure -L orca
scripts/build-checked.sh
. scripts/checked-env.sh
# The real program on a real X server ends with a 1 kB leak inside libdbus, the D-Bus
# client Qt's X platform loads, and on Wayland with one inside libwayland-client, which
# Qt's Wayland platform leaves; the one suppression allowed is fontconfig's, so the
# tests that judge the real program's exit code run in the normal build only. So do the
# ones that race a window manager with the program's timing, which the unoptimised
# build does not keep.
ctest --test-dir build-checked -C system --output-on-failure -j2 -LE orca \
  -E '^(e2e_window|e2e_window_state|e2e_formview|e2e_balloon_fade|e2e_wayland|package_install|tour)$'
