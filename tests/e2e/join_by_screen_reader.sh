#!/usr/bin/env bash
# The built program as a screen reader meets it: under a virtual X server with a session bus and
# an accessibility bus of its own, the program's tree of accessible objects is read and used by
# join_by_screen_reader.py. Everything started here is ended here.
# Usage: join_by_screen_reader.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
shots=""
# shellcheck source=x_session.sh
source "$here/x_session.sh"

# The buses, each in a process group of its own, so that what they start in turn ends with them;
# the newest first, then the program and the display.
buses=()
end_buses() {
  for ((index = ${#buses[@]} - 1; index >= 0; index--)); do
    kill -- "-${buses[index]}" 2>/dev/null || true
  done
}
trap 'end_buses; finish' EXIT
start_bus() {
  setsid "$@" &
  buses+=($!)
}

bus_launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-daemon dbus-send "$bus_launcher"; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing: run scripts/install-deps"

start_bus dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" \
  2>"$work/bus.log"
wait_for "the session bus" test -s "$work/bus"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

start_bus "$bus_launcher" --launch-immediately >"$work/atspi.log" 2>&1
# Asked without starting it: the session bus would start a launcher of its own.
accessibility_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}
wait_for "the accessibility bus" accessibility_bus

make_documents

(cd "$files" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program") >"$work/program.log" 2>&1 &
running=$!

/usr/bin/python3 "$here/join_by_screen_reader.py" "$running" "$work/expected" \
  "$files/joinedfiles.txt" || fail "the screen reader's run failed"
expect_clean_end
echo "joined by screen reader as expected"
