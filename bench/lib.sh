# Sourced by the benchmarks that compare the showcase with the plain Qt window on X.

# Stops unless each program named is built.
require_built() {
  for program in "$@"; do
    [ -x "$program" ] || { echo "error: $program is missing; build it first (scripts/build.sh showcase_probe plain_window)" >&2; exit 1; }
  done
}

require_valgrind() {
  command -v valgrind >/dev/null || { echo "error: valgrind is missing (scripts/setup.sh installs it)" >&2; exit 1; }
}

# A virtual X server with a window manager, the pointer in a corner away from the
# centred window (no control is entered or highlighted), and a scratch folder $tmp;
# all go when the script exits.
start_session() {
  . "$(dirname "$0")/../scripts/lib/xserver.sh"
  xvfb="" wm=""
  tmp=$(mktemp -d)
  trap 'kill $wm $xvfb 2>/dev/null; wait; rm -rf "$tmp"' EXIT
  start_xvfb
  start_wm
  xdotool mousemove 0 0
}
