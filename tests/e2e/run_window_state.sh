#!/bin/sh
# End-to-end: a window state that the window manager applies at the start (a launcher's
# or the user's wish, here openbox's per-application rules) stays: centring the window
# must not undo it. Brought back, the window stands where a normal start centres it.
# A small screen with a 50-pixel margin at the top, as a panel makes.
#   run_window_state.sh SHOWCASE
set -u
app=$1
. "$(dirname "$0")/../../scripts/lib/title.sh"
. "$(dirname "$0")/lib.sh"
xvfb="" wm="" pid=""
config=$(mktemp -d)
trap 'kill $pid $wm $xvfb 2>/dev/null; wait; rm -rf "$config"' EXIT
start_xvfb 800x600 || exit 1

# The rules for the window: $1 is "maximized" or "iconic".
write_rules() {
  cat >"$config/rc.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>50</top><bottom>0</bottom><left>0</left><right>0</right></margins>
  <applications>
    <application title="$title"><$1>yes</$1></application>
  </applications>
</openbox_config>
XML
}

# The CPU time process $1 has used so far, in clock ticks (all its threads).
cpu_time() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null; }

# Waits until window $1 has its frame told (_NET_FRAME_EXTENTS) and process $2 rests:
# its CPU time stands still over three looks 50 ms apart. By then the program has
# handled every notice about its window, the frame's included, which is when it
# centres. Fails at once, returning 1, if window $1 leaves state $3 meanwhile.
await_settled() {
  told="" last="" still=0
  for _ in $(seq 200); do
    in_state "$1" "$3" || return 1
    [ -n "$told" ] || { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && told=1; }
    now=$(cpu_time "$2")
    if [ -n "$told" ] && [ "$now" = "$last" ]; then still=$((still + 1)); [ $still -ge 3 ] && return 0; else still=0; fi
    last=$now
    sleep 0.05
  done
  return 0
}

# Whether window $1 is in state $2 (maximized or iconic), as the window manager has it.
in_state() {
  case $2 in
    maximized) xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_VERT &&
               xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q MAXIMIZED_HORZ ;;
    iconic) xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic' ;;
  esac
}

# Brings window $1 back from state $2.
restore() {
  case $2 in
    maximized) wmctrl -i -r "$1" -b remove,maximized_vert,maximized_horz ;;
    iconic) wmctrl -i -a "$1" ;;
  esac
}

# Whether window $1's frame comes to stand in the middle of the work area, clamped to
# its top-left corner, as after a normal start; sets $X $Y and the expected $cx $cy.
at_centre() {
  set -- "$1" $(xprop -root _NET_WORKAREA | sed 's/.*= //; s/,//g')
  wx=$2 wy=$3 ww=$4 wh=$5
  for _ in $(seq 200); do
    info=$(xwininfo -id "$1")
    X=$(echo "$info" | sed -n 's/.*Absolute upper-left X: *//p')
    Y=$(echo "$info" | sed -n 's/.*Absolute upper-left Y: *//p')
    w=$(echo "$info" | sed -n 's/.*Width: *//p')
    h=$(echo "$info" | sed -n 's/.*Height: *//p')
    set -- "$1" $(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    fx=$(( wx + (ww - w - $2 - $3) / 2 )); [ $fx -ge $wx ] || fx=$wx
    fy=$(( wy + (wh - h - $4 - $5) / 2 )); [ $fy -ge $wy ] || fy=$wy
    cx=$((fx + $2)) cy=$((fy + $4))
    [ "$w" = 638 ] && [ "$h" = 548 ] && [ "$X" = $cx ] && [ "$Y" = $cy ] && return 0
    sleep 0.05
  done
  return 1
}

for state in maximized iconic; do
  write_rules "$state"
  if [ -n "$wm" ]; then kill $wm; wait $wm 2>/dev/null; fi
  start_wm "$config/rc.xml" || exit 1
  for run in 1 2 3; do
    "$app" 2>/dev/null &
    pid=$!
    win=$(timeout 20 xdotool search --sync --name "^$title\$" 2>/dev/null | head -n 1)
    if [ -z "$win" ]; then fail "$state run $run: no window"; kill $pid; wait $pid; continue; fi
    reached=""
    for _ in $(seq 400); do in_state "$win" "$state" && { reached=1; break; }; sleep 0.05; done
    if [ -z "$reached" ]; then fail "$state run $run: the rule never applied"; else
      # The centring runs as the window manager tells the frame, within moments of
      # the mapping; the state must outlast it. A move it asked for reaches the window
      # manager a moment after the program rests: look once more after that.
      if await_settled "$win" "$pid" "$state" && sleep 0.2 && in_state "$win" "$state"; then
        pass "$state run $run: kept"
      else
        fail "$state run $run: undone after the start"
      fi
      restore "$win" "$state"
      if at_centre "$win"; then pass "$state run $run: restored to the centre"; else
        fail "$state run $run: restored with the client at ($X, $Y), not at ($cx, $cy)"; fi
    fi
    kill $pid; wait $pid 2>/dev/null; pid=""
  done
done

[ "$failures" = 0 ]
