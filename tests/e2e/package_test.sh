#!/bin/sh
# The Debian package: built by cpack from the build tree, its dependencies computed,
# unpacked into a temporary root, and the installed program started to its window.
# Also checks it with Debian's lintian, validates the desktop entry and the AppStream
# metadata it installs, and that the running window names the entry it belongs to.
#   package_test.sh BUILD_DIR
set -u
build=$1
. "$(dirname "$0")/../../scripts/lib/title.sh"
. "$(dirname "$0")/lib.sh"

work=$(mktemp -d)
xvfb="" wm="" pid=""
trap 'kill $pid $wm $xvfb 2>/dev/null; wait; rm -rf "$work"' EXIT

if ! (cd "$build" && cpack -G DEB -B "$work/pkg" >"$work/cpack.log" 2>&1); then
  cat "$work/cpack.log"; echo "FAIL: cpack"; exit 1
fi
deb=$(ls "$work"/pkg/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
case "$depends" in
  *libqt6widgets6*) pass "dependencies computed: $depends" ;;
  *) fail "dependencies lack the Qt widgets library: '$depends'" ;;
esac

# Any error or warning fails; informational notes do not.
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 \
  && pass "lintian finds no error or warning" || { cat "$work/lintian.log"; fail "lintian"; }

root="$work/root"
dpkg-deb -x "$deb" "$root"
app_id=com.zentrix.showcase
for f in usr/bin/Showcase usr/share/man/man1/Showcase.1.gz usr/share/doc/showcase/copyright \
         usr/bin/formview usr/share/man/man1/formview.1.gz usr/bin/formcheck usr/share/man/man1/formcheck.1.gz \
         usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
         usr/share/icons/hicolor/32x32/apps/$app_id.png usr/share/icons/hicolor/256x256/apps/$app_id.png \
         usr/share/icons/hicolor/scalable/apps/$app_id.svg; do
  [ -f "$root/$f" ] && pass "installs /$f" || fail "does not install /$f"
done
# The checker as installed: its version, and a definition of a window of one's own.
printf "object Form1: TForm\n  Caption = 'Installed'\nend\n" >"$work/Own.form"
for program in Showcase formview formcheck; do
  "$root/usr/bin/$program" --version | grep -qx "$program [0-9.]*" && pass "$program --version" || fail "$program --version"
  "$root/usr/bin/$program" --help | grep -q "^usage: $program" && pass "$program --help" || fail "$program --help"
done
QT_QPA_PLATFORM=offscreen "$root/usr/bin/formcheck" "$work/Own.form" && pass "the installed formcheck passes a sound definition" \
  || fail "the installed formcheck refuses a sound definition"
desktop-file-validate "$root/usr/share/applications/$app_id.desktop" && pass "desktop entry validates" || fail "desktop entry"
appstreamcli validate --pedantic --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/as.log" 2>&1 \
  && pass "metainfo validates" || { cat "$work/as.log"; fail "metainfo"; }

start_xvfb || exit 1
start_wm || exit 1
"$root/usr/bin/Showcase" 2>"$work/run.log" &
pid=$!
win=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
if [ -n "$win" ]; then
  pass "the installed program shows its window"
  # Docks find a window's entry by its class, which the entry names.
  wm_class=$(grep '^StartupWMClass=' "$root/usr/share/applications/$app_id.desktop" | cut -d= -f2)
  window_class=$(xprop -id "$win" WM_CLASS | sed 's/.*", "\(.*\)"$/\1/')
  [ -n "$wm_class" ] && [ "$window_class" = "$wm_class" ] \
    && pass "the window's class $window_class is the entry's StartupWMClass" \
    || fail "the window's class '$window_class' is not the entry's StartupWMClass '$wm_class'"
  # The window manager's close request, asked again while it may still be busy.
  for _ in $(seq 10); do
    wmctrl -i -c "$win" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null || break
  done
  kill -0 "$pid" 2>/dev/null && kill -9 "$pid"
  wait "$pid"; code=$?; pid=""
  [ "$code" -eq 0 ] && pass "exits 0 when closed" || fail "exit code $code after closing"
else
  cat "$work/run.log"; fail "no window from the installed program"
fi

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
