#!/bin/sh
# Start-up cost of the showcase against a plain Qt window of the same size with tabs,
# labels and buttons (bench/plain), both built here with the same compiler and flags.
#   bench/startup.sh [BUILD_DIR] [N]
# 1. Wall time from launch to first paint, in one virtual X server with a window
#    manager: warm-up runs, then N rounds (default 15; 0 skips this) taking turns, showcase then
#    plain, so that a change in the machine's load falls on both alike.
# 2. Instructions under callgrind, the stable figure, which a loaded machine does not
#    move, counted two ways, showcase and plain taking turns:
#    - to the first pass of the event loop (offscreen and on X);
#    - the whole cycle: from exec through the first paint to a polite close, asked of
#      the window manager as a taskbar does, and on to the program's exit (on X, with
#      the pointer away from the window; and offscreen, closed directly).
# FLOOR=/path/to/qt-floor also counts the instructions to the first loop pass of that
# separately built plain window, a check on our copy (it cannot take part in the close
# cycle: it has no probe). Ends with a Markdown table to paste into a note.
set -eu
build=${1:-build}
runs=${2:-15}
warmup=2
floor=${FLOOR:-}
showcase=$build/bench/showcase_probe
plain=$build/bench/plain_window

. "$(dirname "$0")/lib.sh"
require_built "$showcase" "$plain" ${floor:+"$floor"}
require_valgrind

start_session

# Microseconds from launch to first paint of program $1 on X.
wall() {
  start=$(date +%s%N)
  painted=$(QT_QPA_PLATFORM=xcb "$1" 2>/dev/null | sed -n 's/^first-paint //p')
  [ -n "$painted" ] || { echo "error: $1 reported no first paint" >&2; exit 1; }
  echo $(( (painted - start) / 1000 ))
}

# Of microsecond figures on standard input: "median q1 q3 min max" in milliseconds,
# quartiles interpolated between neighbours.
summary() {
  sort -n | awk '
    function at(p,  i, f) { i = int(1 + (NR - 1) * p); f = 1 + (NR - 1) * p - i
                           return (i < NR ? a[i] + f * (a[i + 1] - a[i]) : a[i]) / 1000 }
    { a[NR] = $1 }
    END { printf "%.1f %.1f %.1f %.1f %.1f\n", at(0.5), at(0.25), at(0.75), a[1] / 1000, a[NR] / 1000 }'
}

# Instructions of program $1 on platform $2: to the first pass of its event loop, or
# with $3 = close through the first paint and the close to its exit.
instructions() {
  out=$tmp/callgrind.out
  if [ "${3:-}" = close ]; then
    set -- "$1" "$2" STARTUP_PROBE_CLOSE=1
  else
    set -- "$1" "$2" QT_FLOOR_QUIT_ON_SHOW=1
  fi
  env "$3" QT_QPA_PLATFORM=$2 valgrind --tool=callgrind --callgrind-out-file="$out" "$1" >"$tmp/stdout" 2>&1 ||
    { echo "error: $1 failed under callgrind ($2)" >&2; exit 1; }
  if [ "$3" = STARTUP_PROBE_CLOSE=1 ] && ! grep -q '^first-paint' "$tmp/stdout"; then
    echo "error: $1 ended without a first paint ($2)" >&2
    exit 1
  fi
  callgrind_annotate "$out" | awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1 }'
  rm -f "$out"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
millions() { awk -v n="$1" 'BEGIN { printf "%.1f M", n / 1e6 }'; }

s_med=- s_min=- s_max=- p_med=- p_min=- p_max=- wall_ratio=-
if [ "$runs" -gt 0 ]; then
  echo "wall time to first paint on X: $warmup warm-up runs each, then $runs rounds"
  for _ in $(seq "$warmup"); do wall "$showcase" >/dev/null; wall "$plain" >/dev/null; done
  for _ in $(seq "$runs"); do
    wall "$showcase" >>"$tmp/showcase"
    wall "$plain" >>"$tmp/plain"
  done
  read -r s_med s_q1 s_q3 s_min s_max <<EOF
$(summary <"$tmp/showcase")
EOF
  read -r p_med p_q1 p_q3 p_min p_max <<EOF
$(summary <"$tmp/plain")
EOF
  printf '  %-9s median %6.1f ms, quartiles %.1f-%.1f, range %.1f-%.1f\n' \
    showcase "$s_med" "$s_q1" "$s_q3" "$s_min" "$s_max" plain "$p_med" "$p_q1" "$p_q3" "$p_min" "$p_max"
  wall_ratio=$(ratio "$s_med" "$p_med")
  echo "  showcase / plain (medians): $wall_ratio"
fi

echo
echo "instructions under callgrind${floor:+; FLOOR is $floor}"
printf '  %-34s %13s %13s %6s\n' cycle showcase plain ratio
rows=""
count() { # label platform way
  cs=$(instructions "$showcase" "$2" "$3")
  cp=$(instructions "$plain" "$2" "$3")
  printf '  %-34s %13s %13s %6s\n' "$1" "$cs" "$cp" "$(ratio "$cs" "$cp")"
  rows="$rows| instructions, $1 | $(millions "$cs") | $(millions "$cp") | $(ratio "$cs" "$cp") |
"
}
count "whole cycle to exit, xcb" xcb close
count "to the first loop pass, xcb" xcb first
count "whole cycle to exit, offscreen" offscreen close
count "to the first loop pass, offscreen" offscreen first
if [ -n "$floor" ]; then
  for platform in xcb offscreen; do
    cs=$(instructions "$showcase" $platform first)
    cf=$(instructions "$floor" $platform first)
    printf '  %-34s %13s %13s %6s   (FLOOR)\n' "to the first loop pass, $platform" "$cs" "$cf" "$(ratio "$cs" "$cf")"
    rows="$rows| instructions, to the first loop pass, $platform, against FLOOR | $(millions "$cs") | $(millions "$cf") | $(ratio "$cs" "$cf") |
"
  done
fi

echo
echo "| measure | showcase | plain | ratio |"
echo "|---|---|---|---|"
[ "$runs" -eq 0 ] || echo "| wall time to first paint, median (range) of $runs | $s_med ms ($s_min-$s_max) | $p_med ms ($p_min-$p_max) | $wall_ratio |"
printf '%s' "$rows"
