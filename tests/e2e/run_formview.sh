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

# --- 3. A reader that goes away: `formview F | head -c 1` and a save once ended it by
# SIGPIPE (141). The output ends; the previewer goes on and exits 0 when closed.
cp "$definition" "$work/Piped.form"
mkfifo "$work/pipe"
"$formview" "$work/Piped.form" >"$work/pipe" 2>"$work/err" &
pid=$!
head -c 1 <"$work/pipe" >/dev/null
win=$(find_window "$title")
if [ -z "$win" ]; then fail "no window with a closed standard output"; kill "$pid"; wait "$pid"; else
  sed "s/Caption = 'Button1'/Caption = 'Saved'/" "$definition" >"$work/Piped.form"
  sleep 1.5
  if kill -0 "$pid" 2>/dev/null; then pass "a save with the reader gone leaves it running"; else fail "it ended after a save"; fi
  close_and_wait "$win" "$pid"
  [ "$code" = 0 ] && pass "closing exits with 0 with the reader gone" || fail "exit code $code with the reader gone"
fi

# --- 4. No display: a clear line and exit 1, not Qt's abort.
env -u DISPLAY -u WAYLAND_DISPLAY "$formview" "$work/Main.form" >/dev/null 2>"$work/err"; code=$?
[ "$code" = 1 ] && pass "no display: exit 1" || fail "exit code $code without a display"
grep -q "^Could not open a display" "$work/err" && ! grep -q "Reinstalling" "$work/err" &&
  pass "no display: says so" || fail "standard error without a display: $(cat "$work/err")"

# --- 5. Misuse, and the two questions.
"$formview" >/dev/null 2>&1; code=$?
[ "$code" = 2 ] && pass "no file: exit 2" || fail "exit code $code without a file"
"$formview" --unknown "$work/Main.form" >/dev/null 2>&1; code=$?
[ "$code" = 2 ] && pass "an unknown option: exit 2" || fail "exit code $code with an unknown option"
"$formview" --version | grep -qx "formview [0-9.]*" && pass "--version" || fail "--version: $("$formview" --version)"
"$formview" --help | grep -q "^usage: formview " && pass "--help" || fail "--help: $("$formview" --help)"

# --- 6. A picture for a script, without a screen; a definition that does not load exits 1.
env -u DISPLAY -u QT_QPA_PLATFORM "$formview" --screenshot "$work/shot.png" "$work/Main.form" >/dev/null 2>"$work/err"; code=$?
[ "$code" = 0 ] && [ "$(head -c 4 "$work/shot.png" | tail -c 3)" = PNG ] &&
  pass "--screenshot saves a PNG" || fail "--screenshot: exit $code, $(cat "$work/err")"
env -u DISPLAY -u QT_QPA_PLATFORM "$formview" --screenshot "$work/none.png" "$work/Bad.form" >/dev/null 2>"$work/err"; code=$?
[ "$code" = 1 ] && [ ! -e "$work/none.png" ] && grep -q "Captoin" "$work/err" &&
  pass "--screenshot of a bad definition: exit 1 with the error" || fail "--screenshot of a bad definition: exit $code"

[ "$failures" = 0 ]
