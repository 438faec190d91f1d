# Sourced by the end-to-end tests that a screen reader takes part in, after x_session.sh: a
# session bus and an accessibility bus of the test's own. What `start_bus` starts runs in a
# process group of its own, so that what it starts in turn ends with it; `end_buses` ends them,
# the newest first.

buses=()
end_buses() {
  for ((index = ${#buses[@]} - 1; index >= 0; index--)); do
    end_started "-${buses[index]}"
  done
}
start_bus() {
  setsid "$@" &
  buses+=($!)
}
trap 'end_buses; finish' EXIT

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
