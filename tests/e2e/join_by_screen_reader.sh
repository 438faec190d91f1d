#!/usr/bin/env bash
# The built program as a screen reader meets it: under a virtual X server with a session bus and
# the accessibility bus of its own, the program's tree of accessible objects is read and used by
# join_by_screen_reader.py. Everything started here is ended here.
# Usage: join_by_screen_reader.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d "${TMPDIR:-/tmp}/plyweld-a11y.XXXXXX")
started=()

finish() {
  # Newest first: the program, then the accessibility bus with what it started, then the buses.
  for ((index = ${#started[@]} - 1; index >= 0; index--)); do
    kill -- "-${started[index]}" 2>/dev/null || kill "${started[index]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
  done
  exit 1
}

wait_for() {
  local what=$1
  shift
  for _ in $(seq 1200); do
    "$@" && return 0
    sleep 0.1
  done
  fail "gave up waiting for $what"
}

# Each in a process group of its own, so that what it starts in turn ends with it.
start() {
  setsid "$@" &
  started+=($!)
}

bus_launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb xdotool dbus-daemon dbus-send "$bus_launcher"; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing: run scripts/install-deps"

start Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log"
wait_for "the X server" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

start dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" 2>"$work/bus.log"
wait_for "the session bus" test -s "$work/bus"
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")

start "$bus_launcher" --launch-immediately >"$work/atspi.log" 2>&1
# Asked without starting it: the session bus would start a launcher of its own.
accessibility_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q "boolean true"
}
wait_for "the accessibility bus" accessibility_bus

files="$work/documents"
mkdir "$files"
head -c 5000 /dev/urandom >"$files/alpha.bin"
: >"$files/bravo.txt"
head -c 1500 /dev/urandom >"$files/charlie.dat"
head -c 70000 /dev/urandom >"$files/delta.log"
cat "$files/alpha.bin" "$files/bravo.txt" "$files/delta.log" >"$work/expected"

(cd "$files" && QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  exec setsid "$program") >"$work/program.log" 2>&1 &
running=$!
started+=("$running")

/usr/bin/python3 "$here/join_by_screen_reader.py" "$running" "$work/expected" \
  "$files/joinedfiles.txt" || fail "the screen reader's run failed"

ended() { ! kill -0 "$running" 2>/dev/null || [ "$(cut -d ' ' -f 3 "/proc/$running/stat")" = Z ]; }
wait_for "the program to end" ended
status=0
wait "$running" || status=$?
unset 'started[-1]'
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "joined by screen reader as expected"
