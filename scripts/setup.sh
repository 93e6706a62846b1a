#!/bin/sh
# Installs what building, running and testing the program need on Debian 12.
# Safe to run again: apt-get skips what is already there.
set -eu

PACKAGES="
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl1-mesa-dev libxcb1-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-tools-dev libqt6opengl6-dev
  fonts-sil-andika fonts-liberation2
  xvfb xdotool openbox wmctrl imagemagick x11-utils x11-apps xcompmgr
  qt6-wayland sway grim wtype libwayland-dev
  qt6-l10n-tools qt6-translations-l10n
  dbus-daemon at-spi2-core libglib2.0-bin
  orca python3-pyatspi
  valgrind
  desktop-file-utils appstream dpkg-dev fakeroot lintian librsvg2-bin
  clang libclang-rt-14-dev clang-format clang-tidy
"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -z "$missing" ]; then
  echo "setup: everything is installed"
  exit 0
fi

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
echo "setup: installing$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
