#!/bin/sh
# End-to-end on Wayland: the real executable on Qt's Wayland platform, in a headless
# sway, driven by a virtual pointer and keyboard and read from the compositor's
# pictures (grim): the start, a page switch, the balloon's shape and fade, the split
# button's menu, and a clean exit with nothing on standard error.
#   run_wayland.sh SHOWCASE VIRTUAL_POINTER
set -u
app=$1
pointer_tool=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
for tool in sway grim wtype swaymsg convert compare; do
  command -v $tool >/dev/null || { echo "FAIL: $tool is not installed (scripts/setup.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
chmod 755 "$work"
sway_pid="" pointer_pid="" pid=""
trap 'exec 3>&-; kill $pid $pointer_pid $sway_pid 2>/dev/null; wait; rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK

# The compositor refuses to run as root: as root it runs as nobody, and the clients
# reach its socket by its full path, each in a runtime folder of its own.
mkdir -m 700 "$work/compositor" "$work/client"
as_compositor=""
if [ "$(id -u)" = 0 ]; then
  chown nobody "$work/compositor"
  as_compositor="setpriv --reuid=nobody --regid=nogroup --clear-groups"
fi
cat >"$work/sway.conf" <<'EOF'
output HEADLESS-1 resolution 1024x768 position 0 0 background #306080 solid_color
default_border none
default_floating_border none
xwayland disable
for_window [app_id=".*"] floating enable
EOF
chmod 644 "$work/sway.conf"
$as_compositor env -i PATH="$PATH" HOME="$work/compositor" XDG_RUNTIME_DIR="$work/compositor" \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
for _ in $(seq 200); do [ -S "$work/compositor/wayland-1" ] && ls "$work"/compositor/sway-ipc.* >/dev/null 2>&1 && break; sleep 0.1; done
[ -S "$work/compositor/wayland-1" ] || { fail "sway did not start: $(tail -n 3 "$work/sway.log")"; exit 1; }
export XDG_RUNTIME_DIR="$work/client" WAYLAND_DISPLAY="$work/compositor/wayland-1"
SWAYSOCK=$(ls "$work"/compositor/sway-ipc.* | head -n 1)
export SWAYSOCK

# The pointer lives as long as its input stays open; each command is answered "ok".
mkfifo "$work/pointer"
"$pointer_tool" 1024 768 <"$work/pointer" >"$work/pointer.out" 2>&1 &
pointer_pid=$!
exec 3>"$work/pointer"
answers=0
pointer() {
  echo "$*" >&3
  answers=$((answers + 1))
  for _ in $(seq 100); do [ "$(grep -c '^ok' "$work/pointer.out")" -ge $answers ] && return; sleep 0.05; done
  fail "the virtual pointer did not answer \"$*\": $(cat "$work/pointer.out")"
}
for _ in $(seq 100); do grep -q ready "$work/pointer.out" && break; sleep 0.05; done
grep -q ready "$work/pointer.out" || { fail "no virtual pointer: $(cat "$work/pointer.out")"; exit 1; }
pointer move 1000 750

QT_QPA_PLATFORM=wayland "$app" >"$work/app.out" 2>"$work/app.err" &
pid=$!

# The window's rectangle on the output, once sway has placed it: "x y width height".
window_rect() {
  swaymsg -t get_tree -r 2>/dev/null | python3 -c '
import json, sys
def walk(n):
    if n.get("pid") == int(sys.argv[1]):
        r = n["rect"]; print(r["x"], r["y"], r["width"], r["height"]); sys.exit()
    for c in n.get("nodes", []) + n.get("floating_nodes", []): walk(c)
walk(json.load(sys.stdin))' "$pid"
}
rect=""
for _ in $(seq 200); do rect=$(window_rect); [ -n "$rect" ] && break; sleep 0.1; done
[ -n "$rect" ] || { fail "no window within 20 s"; exit 1; }
set -- $rect
wx=$1 wy=$2
[ "$3 x $4" = "638 x 548" ] && pass "a window of 638 x 548" || fail "the window is $3 x $4"

# Pictures of the output, and of a part of it in window coordinates.
shoot() { grim -t ppm "$work/$1.ppm" 2>/dev/null; }
region() { echo "$3x$4+$((wx + $1))+$((wy + $2))"; }
# Mean brightness, 0 to 255, of a region of a picture.
mean() { convert "$work/$1.ppm" -crop "$2" +repage -colorspace gray -format '%[fx:int(255*mean)]' info:; }
# Pixels of a region that differ between two pictures.
differ() { compare -metric AE -fuzz 3% "$work/$1.ppm[$3]" "$work/$2.ppm[$3]" null: 2>&1 | cut -d' ' -f1; }
at() { pointer move $((wx + $1)) $((wy + $2)); }
click() { at "$1" "$2"; pointer press; pointer release; }

# --- The first page: its tab, selected, is drawn lighter than the second.
for _ in $(seq 100); do
  shoot start
  [ "$(mean start "$(region 258 5 90 1)")" -gt "$(mean start "$(region 368 5 90 1)")" ] && break
  sleep 0.1
done
[ "$(mean start "$(region 258 5 90 1)")" -gt "$(mean start "$(region 368 5 90 1)")" ] &&
  pass "first page shown" || fail "the first tab is not the selected one"

# --- The balloon at Button4: its rectangle from a first showing, then its fade.
at 10 10
shoot before
at 421 296
box=""
for _ in $(seq 100); do
  shoot balloon
  # The balloon lies above the pointer (the lower half of the window): the changes
  # between the group box's top and the pointer.
  box=$(convert "$work/before.ppm" "$work/balloon.ppm" -compose difference -composite -crop "$(region 200 200 438 96)" +repage \
    -colorspace gray -threshold 3% -format '%@' info: 2>/dev/null | tr 'x+' '  ')
  set -- $box 0 0 0 0
  [ "${1:-0}" -gt 100 ] && [ "${2:-0}" -gt 40 ] && break
  sleep 0.1
done
set -- $box 0 0 0 0
bw=$1 bh=$2 bx=$((200 + $3)) by=$((200 + $4))
if [ "$bw" -gt 100 ] && [ "$bh" -gt 40 ]; then
  pass "a balloon of $bw x $bh at ($bx, $by) in the window"
  [ $((by + bh)) -le 297 ] && [ $((by + bh)) -ge 290 ] && pass "above the pointer, its stem at it" ||
    fail "the balloon ends at y $((by + bh)), the pointer is at 296"
  # Its stem strip, away from the stem, and its corners show what lies beneath.
  strip_l=$(differ before balloon "$(region "$bx" $((by + bh - 8)) 30 6)")
  strip_r=$(differ before balloon "$(region $((bx + bw - 30)) $((by + bh - 8)) 30 6)")
  corner=$(differ before balloon "$(region "$bx" "$by" 1 1)")
  [ "$strip_l" = 0 ] && [ "$strip_r" = 0 ] && [ "$corner" = 0 ] &&
    pass "the balloon's shape: stem strip and corners show the window beneath" ||
    fail "the stem strip (left $strip_l, right $strip_r of 180 pixels) or its corner covers the window"
else
  fail "no balloon within 10 s of resting on Button4"
fi

# The balloon at rest: two pictures alike.
for _ in $(seq 50); do
  shoot balloon2
  [ "$(differ balloon balloon2 "$(region 0 0 638 548)")" = 0 ] && break
  mv "$work/balloon2.ppm" "$work/balloon.ppm"
  sleep 0.1
done

# The balloon's body, pictured as fast as the compositor gives pictures while it
# fades: a fade shows at least one picture clearly between the window beneath and the
# balloon. How far a picture is from the window beneath grows with the balloon's
# alpha, whatever the body shows. A loaded machine may give too few pictures in the
# 200 ms of a fade: up to five tries.
body="$((bw - 20))x$((bh - 14))+$((wx + bx + 10))+$((wy + by + 2))"
grab_body() { grim -t ppm -g "$(echo "$body" | sed 's/\(.*\)x\(.*\)+\(.*\)+\(.*\)/\3,\4 \1x\2/')" "$work/$1.ppm" 2>/dev/null; }
# How far picture $1 is from the body's place without the balloon, 0 to 1000.
distance() { compare -metric RMSE "$work/under.ppm" "$work/$1.ppm" null: 2>&1 | sed 's/.*(\(.*\))/\1/' | awk '{ print int($1 * 1000 + 0.5) }'; }
convert "$work/before.ppm" -crop "$body" +repage "$work/under.ppm"
convert "$work/balloon.ppm" -crop "$body" +repage "$work/full.ppm"
full=$(distance full)
# Pictures until one is at $1 (0: nothing, else the full balloon), after at least two.
watch_fade() {
  : >"$work/distances"
  for _ in $(seq 80); do
    grab_body frame
    d=$(distance frame)
    echo "$d" >>"$work/distances"
    [ "$(wc -l <"$work/distances")" -gt 2 ] || continue
    if [ "$1" = 0 ]; then [ "$d" -le $((full / 20)) ] && return; else [ "$d" -ge $((full * 19 / 20)) ] && return; fi
  done
}
# Whether a distance read lies clearly between nothing and the full balloon.
between() { awk -v f="$full" '$1 > f / 8 && $1 < f * 7 / 8 { found = 1 } END { exit !found }' "$work/distances"; }
faded_in="" faded_out=""
for try in 1 2 3 4 5; do
  at 10 10
  watch_fade 0
  [ -n "$faded_out" ] || { between && faded_out="try $try: $(tr '\n' ' ' <"$work/distances")"; }
  at 421 296
  watch_fade "$full"
  [ -n "$faded_in" ] || { between && faded_in="try $try: $(tr '\n' ' ' <"$work/distances")"; }
  [ -n "$faded_in" ] && [ -n "$faded_out" ] && break
done
echo "the balloon's body, in thousandths of its distance from the window beneath:"
[ -n "$faded_in" ] && pass "the balloon fades in ($faded_in)" || fail "no picture between nothing and the balloon while it came"
[ -n "$faded_out" ] && pass "the balloon fades out ($faded_out)" || fail "no picture between the balloon and nothing while it went"
at 10 10
watch_fade 0

# --- Page switch: a click on the second tab selects it.
click 430 12
for _ in $(seq 100); do
  shoot page2
  [ "$(mean page2 "$(region 368 5 90 1)")" -gt "$(mean page2 "$(region 258 5 90 1)")" ] && break
  sleep 0.1
done
[ "$(mean page2 "$(region 368 5 90 1)")" -gt "$(mean page2 "$(region 258 5 90 1)")" ] &&
  pass "a click on the second tab shows its page" || fail "the second tab did not become the selected one"

# --- The split button's arrow opens its menu below the button; Esc closes it. The
# pictures show the pointer: the area looked at lies below it.
menu_area=$(region 200 268 260 80)
click 477 241
opened=0
for _ in $(seq 100); do
  shoot menu
  [ "$(differ page2 menu "$menu_area")" -gt 2000 ] && { opened=1; break; }
  sleep 0.1
done
[ $opened = 1 ] && pass "the split button's arrow opens a menu" || fail "no menu below the split button"
wtype -k Escape
closed=0
for _ in $(seq 100); do
  shoot closed
  [ "$(differ page2 closed "$menu_area")" -lt 50 ] && { closed=1; break; }
  sleep 0.1
done
[ $closed = 1 ] && pass "Esc closes the menu" || fail "the menu stayed after Esc"

# --- Closed by the compositor: exit 0, and nothing on standard error.
swaymsg "[pid=$pid] kill" >/dev/null
for _ in $(seq 200); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
wait "$pid"
code=$?
pid=""
[ "$code" = 0 ] && pass "closing the window exits with 0" || fail "exit code $code after closing"
# Now and then, as the program exits, Qt 6.4's Wayland platform reports its own event
# thread racing its teardown (after the window has gone): that is Qt's, not the
# program's; anything else counts.
grep -v -e '^QMutex: destroying locked mutex$' -e '^QWaitCondition::wakeAll(): mutex \(un\)\{0,1\}lock failure (Invalid argument)$' \
  "$work/app.err" >"$work/app.err.own"
if [ -s "$work/app.err.own" ]; then fail "standard error: $(head -c 600 "$work/app.err.own")"; else pass "nothing on standard error"; fi

[ "$failures" = 0 ]
