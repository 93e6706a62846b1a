#!/bin/sh
# Rewrites cmake/startup-order.ld, the list of code sections that run from exec to the
# first paint, which the link of the program lays out first:
#   cmake/startup-order.sh [BUILD_DIR]
# Needs BUILD_DIR's probe (scripts/build.sh showcase_probe), built as release with debug
# information, and its link map beside it. Runs it once under callgrind on X with a
# window manager (about 20 s). A list gone stale costs only memory: code missing from it
# is laid out with the rest and still runs.
set -eu
here=$(dirname "$0")
build=${1:-build}
showcase=$build/bench/showcase_probe
. "$here/../bench/lib.sh"
require_built "$showcase"
require_valgrind
[ -f "$showcase.map" ] || { echo "error: $showcase.map is missing: the probe is linked without a map" >&2; exit 1; }

start_session

# Up to the return of the probe's first-paint callback, where it reads the resident
# memory: the callback itself counts.
# (Qt 6.7 renamed the class that holds it.)
QT_QPA_PLATFORM=xcb valgrind --tool=callgrind --demangle=no --dump-instr=yes \
  --dump-after='_ZN9QtPrivate18QFunctorSlotObjectIZN12_GLOBAL__N_110FirstPaint*' \
  --dump-after='_ZN9QtPrivate15QCallableObjectIZN12_GLOBAL__N_110FirstPaint*' \
  --callgrind-out-file="$tmp/callgrind.out" "$showcase" >"$tmp/log" 2>&1 || { cat "$tmp/log" >&2; exit 1; }
[ -f "$tmp/callgrind.out.1" ] || { cat "$tmp/log" >&2; echo "error: the probe's first paint was not seen" >&2; exit 1; }
python3 "$here/startup-order.py" "$showcase.map" "$tmp/callgrind.out.1" "$showcase" >"$tmp/order.ld"
mv "$tmp/order.ld" "$here/startup-order.ld"
echo "$here/startup-order.ld: $(grep -c '^\*(' "$here/startup-order.ld") sections"
