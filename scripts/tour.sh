#!/bin/sh
# A picture tour of the program: starts the real program in a virtual X server, once
# at scale 1 and once at scale 2, clicks and types its way through every page and the
# side bar's main states, and saves a picture of the window for each into OUTDIR
# (page1.png ... page5.png, balloon.png, split-button-menu.png, sidebar-*.png, and the
# same names with @2x for scale 2). The two scales run side by side, each in a virtual
# X server of its own.
# Usage: scripts/tour.sh [OUTDIR] [BUILD_DIR] [SCALE]    (defaults: docs/tour, build,
# both scales)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/docs/tour}
build=${2:-$root/build}
. "$root/scripts/lib/title.sh"

mkdir -p "$out"
out=$(cd "$out" && pwd)
build=$(cd "$build" && pwd)
[ -x "$build/Showcase" ] || { echo "error: no program at $build/Showcase (build it first)" >&2; exit 1; }

if [ $# -lt 3 ]; then
  "$0" "$out" "$build" 1 & one=$!
  "$0" "$out" "$build" 2 & two=$!
  failed=0
  wait $one || failed=1
  wait $two || failed=1
  exit $failed
fi
scale=$3
suffix=""
[ "$scale" = 1 ] || suffix="@${scale}x"

. "$root/scripts/lib/xserver.sh"
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
xvfb="" wm="" app=""
trap 'kill $app $wm $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
# Room for the window (638 x 548 at scale 1) and its frame.
start_xvfb "$((700 * scale + 100))x$((600 * scale + 100))"
start_wm

fail() {
  echo "error: $*" >&2
  [ -s "$work/app.log" ] && sed 's/^/  program: /' "$work/app.log" >&2
  exit 1
}

# The screen, to tell when the window has come to rest: xwd takes it in a few
# milliseconds. It leaves windows of another depth than the screen's (the balloon, the
# menu) undefined, so the picture saved is taken by import, which reads each window in
# its own depth: the window's client area with the balloon or the menu over it.
grab() { xwd -root -silent >"$1"; }
save() {
  import -window "$win" -screen "$work/shot.ppm" 2>/dev/null &&
    convert "$work/shot.ppm" +repage -strip -define png:exclude-chunk=date,time "$1"
}

# The picture before an action, so that shoot can tell its effect: a fresh look, or
# (keep) the last one saved, when nothing has happened since.
before() { grab "$work/before.xwd"; }
keep() { cp "$work/now.xwd" "$work/before.xwd"; }

# The CPU time the program has used so far, in clock ticks.
cpu() { awk '{ print $14 + $15 }' "/proc/$app/stat" 2>/dev/null; }

# Waits until the window's picture differs from the one before the action and has
# come to rest, then saves it as $1.png (with the scale's suffix). At rest, three looks
# 30 ms apart are alike (an edit's caret blinks only twice a second) and the program
# used no CPU time meanwhile: a window it has yet to paint also looks the same.
# Looks for up to 12 s.
shoot() {
  rm -f "$work/last.xwd" "$work/earlier.xwd"
  busy="" last_busy=""
  for _ in $(seq 400); do
    was=$(cpu)
    grab "$work/now.xwd"
    if ! cmp -s "$work/now.xwd" "$work/before.xwd" && cmp -s "$work/now.xwd" "$work/last.xwd" &&
      cmp -s "$work/now.xwd" "$work/earlier.xwd" && [ "$was" = "$busy" ] && [ "$was" = "$last_busy" ]; then
      save "$out/$1$suffix.png"
      echo "saved $out/$1$suffix.png"
      return
    fi
    [ -e "$work/last.xwd" ] && mv "$work/last.xwd" "$work/earlier.xwd"
    mv "$work/now.xwd" "$work/last.xwd"
    last_busy=$busy busy=$was
    sleep 0.03
  done
  save "$out/$1$suffix-failed.png"
  if cmp -s "$work/last.xwd" "$work/before.xwd"; then why="kept the picture it had before"; else why="kept changing"; fi
  fail "$1 at scale $scale: the window $why (last look: $out/$1$suffix-failed.png)"
}

# Number of the program's windows on screen (the main window, a balloon, a menu).
windows() { xdotool search --onlyvisible --pid "$app" 2>/dev/null | wc -l; }
await_windows() {
  for _ in $(seq 200); do [ "$(windows)" -eq "$1" ] && return; sleep 0.05; done
  fail "expected $1 windows of the program, found $(windows)"
}

# Waits until the window stands still: the program centres it again once the window
# manager has framed it, and a pointer placed before that would miss its mark.
await_placed() {
  for _ in $(seq 200); do xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break; sleep 0.05; done
  place="" still=0
  for _ in $(seq 200); do
    now=$(xwininfo -id "$win" | grep 'Absolute upper-left')
    if [ "$now" = "$place" ]; then still=$((still + 1)); [ $still -ge 3 ] && return; else still=0; fi
    place=$now
    sleep 0.05
  done
  fail "the window did not come to rest at scale $scale"
}

# Mouse and keys in logical pixels of the window's client area (as in the definition).
at() { xdotool mousemove --window "$win" $(($1 * scale)) $(($2 * scale)); }
click() { at "$1" "$2"; xdotool click "${3:-1}"; }
away() { xdotool mousemove 0 0; }
next_page() { xdotool key --clearmodifiers ctrl+Tab; }

tour() {
  away
  QT_SCALE_FACTOR=$scale "$build/Showcase" >"$work/app.log" 2>&1 &
  app=$!
  win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$app" --name "^$title\$" | head -n 1) ||
    fail "the window did not appear at scale $scale"
  await_placed
  rm -f "$work/before.xwd"
  shoot page1

  # Button4's balloon comes half a second after the pointer rests on the button.
  keep
  at 421 296
  await_windows 2
  shoot balloon
  away
  await_windows 1

  before
  next_page
  shoot page2
  # The arrow part at the right end of Button3, the split button.
  keep
  click 477 241
  await_windows 2
  shoot split-button-menu
  xdotool key Escape
  await_windows 1

  before
  next_page
  shoot page3
  for page in page4 page5; do
    keep
    next_page
    shoot $page
  done

  # The side bar beside the list view. Headers are 24 pixels high, panels 30 when
  # collapsed, inside the group's one-pixel border.
  keep
  click 120 133 # CategoryPanel5's header
  away
  shoot sidebar-collapsed

  # "Set the CategoryPanel Colors": its body starts at y 56, its grids' cells are 25
  # pixels; the gradient runs from red (left button) to white (right button), the
  # chevrons turn navy.
  keep
  click 120 43
  click 47 150
  click 97 175 3
  click 127 125
  away
  shoot sidebar-colours

  # "Individual Panel Settings" with its chevron replaced by the house.
  keep
  click 120 43 # collapse the colour panel again
  click 120 73
  click 40 224 # CheckBox1
  away
  shoot sidebar-house

  kill "$app"
  wait "$app" 2>/dev/null || true
  app=""
}

tour
