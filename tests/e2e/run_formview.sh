#!/bin/sh
# The previewer as a user runs it: on a real X server with a window manager, closed
# with the window manager's close request; exit codes and its two outputs read outside.
#   run_formview.sh FORMVIEW DEFINITION
set -u
formview=$1
definition=$2
. "$(dirname "$0")/../../scripts/lib/title.sh"
. "$(dirname "$0")/lib.sh"
xvfb="" wm=""
work=$(mktemp -d)
trap 'kill $wm $xvfb 2>/dev/null; wait; rm -rf "$work"' EXIT
start_xvfb || exit 1
start_wm || exit 1

# Closes window $1 of process $2 as its close button would; sets $code to the exit code.
close_and_wait() {
  for _ in $(seq 10); do
    wmctrl -i -c "$1" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$2" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$2" 2>/dev/null || break
  done
  kill -0 "$2" 2>/dev/null && kill -9 "$2"
  wait "$2"; code=$?
}

# --- 1. A definition that loads: its window, its OnCreate on standard output, exit 0.
cp "$definition" "$work/Main.form"
"$formview" "$work/Main.form" >"$work/out" 2>"$work/err" &
pid=$!
win=$(find_window "$title")
if [ -z "$win" ]; then fail "no window for the program's definition"; kill "$pid"; wait "$pid"; else
  pass "the program's definition shown"
  close_and_wait "$win" "$pid"
  [ "$code" = 0 ] && pass "closing exits with 0" || fail "exit code $code after closing"
  grep -qx "Form81.OnCreate → FormCreate" "$work/out" && pass "OnCreate logged" || fail "standard output: $(cat "$work/out")"
  # Qt's own notes may be there; no error of the definition's.
  grep -q "Main.form" "$work/err" && fail "standard error: $(cat "$work/err")" || pass "no error on standard error"
fi

# --- 2. A first load that fails: the error window, the error on standard error, exit 1.
printf "object Form1: TForm\n  Captoin = 'x'\nend\n" >"$work/Bad.form"
"$formview" "$work/Bad.form" >"$work/out" 2>"$work/err" &
pid=$!
win=$(find_window "formview: $work/Bad.form")
if [ -z "$win" ]; then fail "no error window"; kill "$pid"; wait "$pid"; else
  pass "error window shown"
  close_and_wait "$win" "$pid"
  [ "$code" = 1 ] && pass "closing the error exits with 1" || fail "exit code $code after closing the error"
  grep -q "^$work/Bad.form: Error reading Form1.Captoin: .*(line 2, column 3); did you mean \"Caption\"?\$" "$work/err" &&
    pass "error on standard error" || fail "standard error: $(cat "$work/err")"
fi

# --- 3. Misuse.
"$formview" >/dev/null 2>&1; code=$?
[ "$code" = 2 ] && pass "no file: exit 2" || fail "exit code $code without a file"

[ "$failures" = 0 ]
