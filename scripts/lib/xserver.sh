# Sourced by the scripts that need a virtual X server (and a window manager).
# Sets DISPLAY; the caller kills $xvfb (and $wm) when done.

# Starts Xvfb on a free display number and waits until it serves. The numbers start
# at a place of this process's own: a server still shutting down on a low number
# would take its socket with it. $1: the screen's size (default 1280x1024; larger for
# a window at scale 2).
start_xvfb() {
  size=${1:-1280x1024}
  n=$((100 + $$ % 800))
  for _ in 1 2 3 4 5 6 7 8; do
    while [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done
    readyfile=$(mktemp)
    Xvfb ":$n" -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$readyfile" >/dev/null 2>&1 &
    xvfb=$!
    for _ in $(seq 600); do
      [ -s "$readyfile" ] && break
      kill -0 "$xvfb" 2>/dev/null || break
      sleep 0.05
    done
    if [ -s "$readyfile" ]; then
      rm -f "$readyfile"
      export DISPLAY=":$n"
      return 0
    fi
    rm -f "$readyfile"
    kill "$xvfb" 2>/dev/null
    n=$((n + 1))
  done
  echo "error: the virtual X server (Xvfb) did not start" >&2
  return 1
}

# Starts openbox and waits until it manages windows. $1: a configuration file of its
# own (rc.xml), for rules; the user's or the default one without. Openbox now and then
# fails to open the display on a loaded machine, just after another one has gone from
# it: started again, it comes up.
start_wm() {
  for attempt in 1 2 3; do
    start_wm_once "$@" && return 0
    kill "$wm" 2>/dev/null || true
    wait "$wm" 2>/dev/null || true
    [ "$attempt" = 3 ] || { echo "(starting openbox again)" >&2; sleep 0.5; }
  done
  return 1
}

start_wm_once() {
  wmlog=$(mktemp)
  if [ -n "${1:-}" ]; then
    openbox --sm-disable --config-file "$1" >"$wmlog" 2>&1 &
  else
    openbox --sm-disable >"$wmlog" 2>&1 &
  fi
  wm=$!
  # Generous: a loaded machine can take many seconds.
  managing=""
  for _ in $(seq 600); do
    # Alive first: the property may be left by one that went before.
    kill -0 "$wm" 2>/dev/null || break
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window; then managing=1; break; fi
    sleep 0.05
  done
  if [ -z "$managing" ]; then
    echo "error: the window manager (openbox) did not start on $DISPLAY:" >&2
    cat "$wmlog" >&2
    rm -f "$wmlog"
    return 1
  fi
  # It announces itself a while before it takes windows, and a window mapped in
  # between stays unmapped for good (a loaded machine makes that seconds): wait until
  # it has taken a small window of its own, mapped anew until one is taken.
  taken=""
  for _ in $(seq 30); do
    xlogo -geometry 8x8+0+0 -name showcase-wm-probe >/dev/null 2>&1 &
    probe=$!
    for _ in $(seq 40); do
      probe_win=$(xdotool search --classname '^showcase-wm-probe$' 2>/dev/null | head -n 1)
      if [ -n "$probe_win" ] && xprop -id "$probe_win" WM_STATE 2>/dev/null | grep -q 'window state'; then
        taken=1
        break
      fi
      sleep 0.05
    done
    kill "$probe" 2>/dev/null || true
    wait "$probe" 2>/dev/null || true
    [ -n "$taken" ] && break
    kill -0 "$wm" 2>/dev/null || break
  done
  if [ -z "$taken" ]; then
    echo "error: the window manager (openbox) on $DISPLAY took no window:" >&2
    cat "$wmlog" >&2
    rm -f "$wmlog"
    return 1
  fi
  rm -f "$wmlog"
}
