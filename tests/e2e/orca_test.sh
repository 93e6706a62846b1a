#!/bin/sh
# What a blind user hears: the real program on Xvfb with an accessibility bus and the
# Orca screen reader beside it. orca_walk.py starts both, walks the window by keyboard
# and by accessibility actions and checks what Orca says at each step (Orca runs
# without a speech synthesizer and writes each utterance to its debug output).
#   orca_test.sh SHOWCASE [KEEP_DIR]
# With KEEP_DIR, Orca's log (orca.log) and the program's output stay there; without,
# they are kept in a temporary folder only when a step fails.
set -u
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${ORCA_TEST_SESSION:-}" ]; then
  for tool in orca dbus-run-session Xvfb xdotool openbox; do
    command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is missing (scripts/setup.sh installs it)"; exit 77; }
  done
  /usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIPPED: python3-pyatspi is missing (scripts/setup.sh installs it)"; exit 77; }
  # A session bus of its own: Orca, the accessibility bus and the program meet there only.
  ORCA_TEST_SESSION=1 exec dbus-run-session -- "$0" "$@" 2>&1
fi

app=$1
out=${2:-}
keep=1
if [ -z "$out" ]; then out=$(mktemp -d); keep=""; fi
mkdir -p "$out/home"
. "$here/../../scripts/lib/xserver.sh"

xvfb="" wm="" bus=""
cleanup() {
  for p in $wm $bus $xvfb; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  [ -n "$keep" ] || rm -rf "$out"
}
trap cleanup EXIT

start_xvfb || exit 1
# The registry reads DISPLAY when the bus starts it: the X server comes first.
launcher=""
for f in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$f" ] && launcher=$f && break
done
[ -n "$launcher" ] || { echo "FAIL: no at-spi-bus-launcher"; exit 1; }
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!
start_wm || exit 1

/usr/bin/python3 "$here/orca_walk.py" "$out" "$app" ${ORCA_WALK_DUMP:+--dump}
rc=$?
[ "$rc" = 0 ] || [ -n "$keep" ] || { keep=1; echo "Orca's log and the program's output: $out"; }
exit $rc
