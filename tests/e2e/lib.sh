# Sourced by the end-to-end scripts: the verdict of each check, the virtual X server,
# and the real program on it, whatever the caller's platform is. A script ends with
# `[ "$failures" = 0 ]`.
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

. "$(dirname "$0")/../../scripts/lib/xserver.sh"
export QT_QPA_PLATFORM=xcb

# Waits up to 20 s for a visible window whose name is exactly $1; prints its id.
find_window() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
