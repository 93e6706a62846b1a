#!/bin/sh
# End-to-end: Button4's balloon fades in and out with the pointer resting, under a
# real compositor (xcompmgr), which draws a window as its _NET_WM_WINDOW_OPACITY says.
# Each step of the fade must reach the X server as it happens: with the pointer still,
# the opacity passes values between nothing and full, comes to full, and the screen
# shows the balloon; after one move away it fades through steps before it goes.
#   run_balloon_fade.sh SHOWCASE OPACITY_WATCH
set -u
app=$1
watch=$2
. "$(dirname "$0")/../../scripts/lib/title.sh"
. "$(dirname "$0")/lib.sh"
xvfb="" wm="" compositor="" watcher="" pid=""
work=$(mktemp -d)
trap 'kill $pid $watcher $compositor $wm $xvfb 2>/dev/null; wait; rm -rf "$work"' EXIT
start_xvfb 1024x768 || exit 1
start_wm || exit 1
xcompmgr >/dev/null 2>&1 &
compositor=$!
for _ in $(seq 200); do xprop -root | grep -q '^_NET_WM_CM_S0' && break; sleep 0.05; done
xdotool mousemove 0 0

"$app" 2>/dev/null &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" --name "^$title\$" 2>/dev/null | head -n 1)
[ -n "$win" ] || { fail "no window"; exit 1; }
# At rest: framed, and placed where it stays (the program centres it once more then).
for _ in $(seq 200); do xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | grep -q = && break; sleep 0.05; done
place="" still=0
for _ in $(seq 200); do
  now=$(xwininfo -id "$win" | grep 'Absolute upper-left')
  if [ "$now" = "$place" ]; then still=$((still + 1)); [ $still -ge 3 ] && break; else still=0; fi
  place=$now
  sleep 0.05
done

# Every opacity the server gets from now on, on windows made from now on.
"$watch" >"$work/opacity" &
watcher=$!
for _ in $(seq 100); do grep -q watching "$work/opacity" && break; sleep 0.02; done
# The program's other window on the screen, the balloon; empty while there is none.
balloon() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$win" | head -n 1; }
# The balloon's opacities so far, in thousandths, in order and once each.
values() { awk -v w="$(printf '0x%x' "$b")" '$2 == w && $3 ~ /^[0-9]+$/ { print $3 }' "$work/opacity" | uniq; }
# How many values of $1 lie strictly between nothing and full.
between() { echo "$1" | awk '$1 > 0 && $1 < 1000' | sort -un | wc -l; }

# The screen as it is before the balloon, to tell whether the balloon shows on it.
import -window root "$work/before.png"
# One move onto Button4, then the pointer rests.
xdotool mousemove --window "$win" 421 296
b=""
for _ in $(seq 200); do b=$(balloon); [ -n "$b" ] && break; sleep 0.02; done
[ -n "$b" ] || { fail "no balloon within 4 s of resting on Button4"; exit 1; }

for _ in $(seq 150); do values | grep -qx 1000 && break; sleep 0.02; done
fade_in=$(values)
echo "fade-in, opacity in thousandths:" $fade_in
if echo "$fade_in" | grep -qx 1000; then pass "the balloon comes to full opacity with the pointer resting"; else
  fail "the balloon's opacity stayed at $(echo "$fade_in" | tail -n 1) while the pointer rested"; fi
[ "$(between "$fade_in")" -ge 3 ] && pass "the fade-in reaches the X server in steps" ||
  fail "the fade-in reached the X server in $(between "$fade_in") steps between nothing and full"

# On the screen, as the compositor draws it: most of a patch in the balloon's middle
# is the balloon's, not what was there before.
eval "$(xwininfo -id "$b" | sed -n 's/.*Absolute upper-left X: */bx=/p; s/.*Absolute upper-left Y: */by=/p; s/.*Width: */bw=/p; s/.*Height: */bh=/p')"
patch="40x6+$((bx + bw / 2 - 20))+$((by + bh / 2 - 3))"
import -window root -crop "$patch" +repage "$work/shown.png"
convert "$work/before.png" -crop "$patch" +repage "$work/under.png"
changed=$(compare -metric AE -fuzz 5% "$work/under.png" "$work/shown.png" null: 2>&1)
[ "${changed:-0}" -ge 120 ] 2>/dev/null && pass "the screen shows the balloon ($changed of 240 pixels changed)" ||
  fail "the screen does not show the balloon: $changed of 240 pixels changed at $patch"

# The pointer leaves the button, once; the balloon fades out through steps, and goes.
xdotool mousemove 0 0
for _ in $(seq 150); do grep -q "$(printf '0x%x' "$b") gone" "$work/opacity" && break; sleep 0.02; done
fade_out=$(values | awk 'seen; $1 == 1000 { seen = 1 }')
echo "fade-out, opacity in thousandths:" $fade_out
grep -q "$(printf '0x%x' "$b") gone" "$work/opacity" && pass "the balloon goes after leaving" ||
  fail "the balloon stayed after leaving"
[ "$(between "$fade_out")" -ge 3 ] && pass "the fade-out reaches the X server in steps" ||
  fail "the fade-out reached the X server in $(between "$fade_out") steps between full and nothing"

[ "$failures" = 0 ]
