#!/usr/bin/env bash
# Runs a test program with a desktop of mocks on private buses: a session bus with a notification
# server, and a bus standing for the system bus with logind. --portal adds a desktop portal that
# answers Inhibit; --session-manager puts a session manager in logind's place. Nothing is started
# on demand, so no portal or session manager of the machine answers. Needs python3-dbusmock.
# Usage: with_desktop_buses.sh [--portal | --session-manager] PROGRAM [ARGUMENTS...]
set -euo pipefail

portal=false
session_manager=false
case "${1:-}" in
  --portal) portal=true; shift ;;
  --session-manager) session_manager=true; shift ;;
esac

python=/usr/bin/python3
"$python" -c 'import dbusmock' 2>/dev/null ||
  { echo "FAIL: python3-dbusmock is missing: run scripts/install-deps" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/plyweld-buses.XXXXXX")
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

# A bus that anyone on this machine may own names on and send to, with no services to activate.
start_bus() {
  local name=$1
  cat >"$work/$name.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$work</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$work/$name.conf" --nofork --print-address=3 \
    3>"$work/$name.address" >"$work/$name.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/$name.address" ] && break; sleep 0.1; done
  [ -s "$work/$name.address" ] || { echo "FAIL: the $name bus did not start" >&2; exit 1; }
}

start_bus session
start_bus system
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session.address")
DBUS_SYSTEM_BUS_ADDRESS=$(head -n 1 "$work/system.address")
export DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS

# starting NAME TEMPLATE [--system]: a mock from a template, its output kept under the name.
starting() {
  "$python" -m dbusmock "${3:---session}" --template "$2" >"$work/$1.log" 2>&1 &
  pids+=($!)
}
here=$(dirname "$0")
if "$session_manager"; then
  starting session-manager "$here/session_manager.py"
else
  starting logind logind --system
fi
"$portal" && starting portal "$here/portal_inhibit.py"
"$python" -m dbusmock --session --template notification_daemon >"$work/notifications.log" 2>&1 &
pids+=($!)

if "$portal"; then
  "$python" -m dbusmock --session --template "$(dirname "$0")/portal_inhibit.py" \
    >"$work/portal.log" 2>&1 &
  pids+=($!)
fi

# owned BUS NAME: whether a name has an owner on the bus.
owned() {
  dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep -q 'boolean true'
}
# waiting BUS NAME LOG: waits until the mock owns its name.
waiting() {
  for _ in $(seq 300); do
    owned "$1" "$2" && return 0
    sleep 0.1
  done
  cat "$work/$3.log" >&2
  echo "FAIL: the mock of $2 did not start" >&2
  exit 1
}
if "$session_manager"; then
  waiting "$DBUS_SESSION_BUS_ADDRESS" org.gnome.SessionManager session-manager
else
  waiting "$DBUS_SYSTEM_BUS_ADDRESS" org.freedesktop.login1 logind
fi
waiting "$DBUS_SESSION_BUS_ADDRESS" org.freedesktop.Notifications notifications
"$portal" && waiting "$DBUS_SESSION_BUS_ADDRESS" org.freedesktop.portal.Desktop portal

"$@"
