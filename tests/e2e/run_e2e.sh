#!/bin/sh
# End-to-end: the real executable in a real X server with a window manager, driven
# by xdotool and read from outside (window properties, pixels, exit codes).
#   run_e2e.sh SHOWCASE SHOWCASE_WITH_A_BROKEN_DEFINITION
set -u
app=$1
broken=$2
. "$(dirname "$0")/../../scripts/lib/title.sh"
. "$(dirname "$0")/lib.sh"
xvfb="" wm=""
trap 'kill $wm $xvfb 2>/dev/null; wait' EXIT
start_xvfb || exit 1
start_wm || exit 1
xdotool mousemove 0 0

# Waits up to 20 s for process $1 to end; sets $code to its exit code.
await_exit() {
  for _ in $(seq 200); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$1" 2>/dev/null && kill -9 "$1"
  wait "$1"; code=$?
}
# --- 1. It starts: title, client size, centred, first page shown; closing exits 0.
"$app" 2>"${TMPDIR:-/tmp}/showcase-e2e.log" &
pid=$!
win=$(find_window "$title")
if [ -z "$win" ]; then
  fail "no window titled \"$title\""
  kill "$pid" 2>/dev/null
else
  pass "window titled \"$title\""
  # xwininfo, not xdotool: under a reparenting window manager xdotool adds the
  # frame's offset to the position it reports.
  client_geometry() {
    info=$(xwininfo -id "$win")
    X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    WIDTH=$(echo "$info" | sed -n 's/.*Width: *//p')
    HEIGHT=$(echo "$info" | sed -n 's/.*Height: *//p')
  }
  client_geometry
  [ "$WIDTH" = 638 ] && [ "$HEIGHT" = 548 ] && pass "client area 638 x 548" || fail "client area ${WIDTH} x ${HEIGHT}"

  extents=""
  for _ in $(seq 100); do
    extents=$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | grep '=' | sed 's/.*= //; s/,//g')
    [ -n "$extents" ] && break; sleep 0.05
  done
  set -- $extents
  left=${1:-0} right=${2:-0} top=${3:-0} bottom=${4:-0}
  eval "$(xdotool getdisplaygeometry --shell)"
  screen_w=$WIDTH screen_h=$HEIGHT
  # The window is centred again once the window manager has told the frame's size.
  for _ in $(seq 60); do
    client_geometry
    frame_cx=$(( (X - left) * 2 + left + WIDTH + right ))   # twice the frame's centre
    frame_cy=$(( (Y - top) * 2 + top + HEIGHT + bottom ))
    dx=$(( frame_cx - screen_w )); dy=$(( frame_cy - screen_h ))
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] && break
    sleep 0.05
  done
  WIDTH=$screen_w HEIGHT=$screen_h
  if [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]; then pass "centred on the screen"; else
    fail "not centred: frame centre x2 = ($frame_cx, $frame_cy), screen ${WIDTH} x ${HEIGHT}"; fi

  # The selected tab is drawn lighter than the others: the first tab must be it. A strip
  # across each tab above its caption, so that where a letter falls does not matter.
  first=$(import -window "$win" -crop 90x1+258+5 +repage -format '%[fx:int(255*mean)]' info: 2>/dev/null)
  second=$(import -window "$win" -crop 90x1+368+5 +repage -format '%[fx:int(255*mean)]' info: 2>/dev/null)
  [ "${first:-0}" -gt "${second:-0}" ] && pass "first page shown" || fail "first tab ($first) not lighter than the second ($second)"

  # The buttoned edit's search button: a modal box titled with the application's
  # title, centred on the screen; Esc closes it and the program goes on.
  client_geometry
  xdotool mousemove $((X + 300)) $((Y + 78)) click 1
  box=$(find_window "Showcase")
  if [ -z "$box" ]; then fail "no message box after a click on the search button"; else
    # Its frame is centred, up and down as well as across, once the window manager
    # has told the frame's size.
    for _ in $(seq 60); do
      set -- $(xprop -id "$box" _NET_FRAME_EXTENTS 2>/dev/null | grep '=' | sed 's/.*= //; s/,//g') 0 0 0 0
      info=$(xwininfo -id "$box")
      bx=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
      by=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
      bw=$(echo "$info" | sed -n 's/.*Width: *//p')
      bh=$(echo "$info" | sed -n 's/.*Height: *//p')
      dx=$(( (bx - $1) * 2 + $1 + bw + $2 - screen_w ))   # twice the frame's centre, less the screen
      dy=$(( (by - $3) * 2 + $3 + bh + $4 - screen_h ))
      [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] && break
      sleep 0.05
    done
    [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ] && pass "search button's box centred on the screen, frame and all" ||
      fail "box not centred: client at ($bx, $by), $bw x $bh, frame extents $1 $2 $3 $4"
    xdotool key --clearmodifiers Escape
    for _ in $(seq 40); do xdotool search --onlyvisible --name "^Showcase\$" >/dev/null 2>&1 || break; sleep 0.05; done
    if xdotool search --onlyvisible --name "^Showcase\$" >/dev/null 2>&1; then fail "Esc left the box open"; else
      pass "Esc closed the box"; fi
  fi

  # The window manager's close request, as its close button sends it; asked again
  # should the window manager still be busy with the window's first showing.
  for _ in $(seq 10); do
    wmctrl -i -c "$win" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null || break
  done
  await_exit "$pid"
  [ "$code" = 0 ] && pass "closing the window exits with 0" || fail "exit code $code after closing"
fi

# --- 2. A definition naming a missing handler: an error box, never the window, exit 1.
"$broken" 2>/dev/null &
pid=$!
box=$(find_window "Application Error")
if [ -z "$box" ]; then
  fail "no \"Application Error\" box"
else
  pass "\"Application Error\" box shown"
  if xdotool search --onlyvisible --name "^$title\$" >/dev/null 2>&1; then fail "the main window was shown"; else
    pass "the main window was never shown"; fi
  xdotool windowactivate --sync "$box" >/dev/null 2>&1
  xdotool key --clearmodifiers Return
fi
await_exit "$pid"
[ "$code" = 1 ] && pass "exit code 1" || fail "exit code $code for a broken definition"

# --- 3. The same in German, as the desktop's language asks: the box's title and the
# wording around the error are translated, the error's own place is not.
LANG=de_DE.UTF-8 LC_ALL= LC_MESSAGES= LANGUAGE= "$broken" 2>"${TMPDIR:-/tmp}/showcase-e2e-de.log" &
pid=$!
box=$(find_window "Anwendungsfehler")
if [ -z "$box" ]; then fail "no \"Anwendungsfehler\" box in German"; else
  pass "\"Anwendungsfehler\" box in German"
  xdotool windowactivate --sync "$box" >/dev/null 2>&1
  xdotool key --clearmodifiers Return
fi
await_exit "$pid"
[ "$code" = 1 ] && pass "exit code 1 in German" || fail "exit code $code for a broken definition in German"
grep -q "^Ausnahme EReadError im Modul .*:" "${TMPDIR:-/tmp}/showcase-e2e-de.log" &&
  grep -q "^Formulardefinition Zeile [0-9]*, Spalte [0-9]*\." "${TMPDIR:-/tmp}/showcase-e2e-de.log" &&
  pass "the error's wording in German" || fail "not in German: $(head -c 300 "${TMPDIR:-/tmp}/showcase-e2e-de.log")"

[ "$failures" = 0 ]
