#!/usr/bin/env bash
# Installs the Debian package as a user would, drives the installed program by keyboard, starts it
# on two files to join, asks it for its text answers and starts it with no display, and removes
# the package again, leaving the machine as it was.
# Usage: debian_install.sh PACKAGE SCREENSHOT_DIRECTORY
set -euo pipefail

package=$(realpath "$1")
shots=$2
here=$(dirname "$0")

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    as_root=(sudo -n)
  else
    echo "SKIP: installing the package needs root or sudo without a password"
    exit 0
  fi
fi
installed() { dpkg-query -W -f='${Status}' plyweld 2>/dev/null | grep "install ok installed" >/dev/null; }
if installed; then
  echo "SKIP: plyweld is installed on this machine already; its copy is left alone"
  exit 0
fi

remove() { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q plyweld >/dev/null; }
trap remove EXIT
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
  "$package"
installed || { echo "FAIL: the package did not install" >&2; exit 1; }

[ "$(command -v plyweld)" = /usr/bin/plyweld ] || { echo "FAIL: plyweld is not on the path" >&2; exit 1; }
man -w plyweld >/dev/null || { echo "FAIL: man does not find plyweld's page" >&2; exit 1; }
"$here/../keyboard/join_by_keyboard.sh" /usr/bin/plyweld "$shots"
"$here/../start/start_on_files.sh" /usr/bin/plyweld "$shots"
# Its text answers, Qt's options and a start with no display, as installed.
"$here/../start/command_line.sh" "$(dpkg-query -W -f='${Version}' plyweld)" qt /usr/bin/plyweld

trap - EXIT
remove
! installed || { echo "FAIL: the package was not removed" >&2; exit 1; }
echo "installed, driven and removed"
