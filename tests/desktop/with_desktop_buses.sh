#!/usr/bin/env bash
# Runs a test program with a desktop of mocks on private buses: a session bus with a notification
# server, and a bus standing for the system bus with logind. Nothing is started on demand, so no
# portal or session manager of the machine answers. Needs python3-dbusmock.
#   --portal            adds a desktop portal whose Inhibit holds
#   --portal-refuses    adds a desktop portal whose Inhibit is refused (its Response is 2)
#   --session-manager   puts a session manager in logind's place
#   --late              a portal and a session manager in logind's place that answer after 3 s
#   --late-reply        a portal whose reply to Inhibit itself comes after 3 s, with no Response
#   --hanging           a portal, logind and a session manager that never answer
# Usage: with_desktop_buses.sh [OPTION] PROGRAM [ARGUMENTS...]
set -euo pipefail

portal=''           # the portal mock's parameters; empty: no portal
session_manager=''  # the session manager mock's parameters; empty: none
logind=true
hanging=false
case "${1:-}" in
  --portal) portal='{}'; shift ;;
  --portal-refuses) portal='{"response": 2}'; shift ;;
  --session-manager) session_manager='{}'; logind=false; shift ;;
  --late) portal='{"delay": 3}'; session_manager='{"delay": 3}'; logind=false; shift ;;
  --late-reply) portal='{"reply_delay": 3, "responds": false}'; shift ;;
  --hanging) portal='{}'; session_manager='{}'; hanging=true; shift ;;
esac

python=/usr/bin/python3
"$python" -c 'import dbusmock' 2>/dev/null ||
  { echo "FAIL: python3-dbusmock is missing: run scripts/install-deps" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/plyweld-buses.XXXXXX")
pids=()
stopped=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A stopped process takes its signal once it goes on.
  for pid in "${stopped[@]}"; do kill -CONT "$pid" 2>/dev/null || true; done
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

# starting NAME TEMPLATE PARAMETERS [--system]: a mock from a template, its output kept under the
# name; its process is remembered by the name.
declare -A mock_pid
starting() {
  "$python" -m dbusmock "${4:---session}" --template "$2" --parameters "$3" >"$work/$1.log" 2>&1 &
  pids+=($!)
  mock_pid[$1]=$!
}
here=$(dirname "$0")
[ -n "$session_manager" ] && starting session-manager "$here/session_manager.py" "$session_manager"
"$logind" && starting logind logind '{}' --system
[ -n "$portal" ] && starting portal "$here/portal_inhibit.py" "$portal"
starting notifications notification_daemon '{}'

# owned BUS NAME: whether a name has an owner on the bus.
owned() {
  dbus-send --bus="$1" --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$2" 2>/dev/null | grep 'boolean true' >/dev/null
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
[ -n "$session_manager" ] &&
  waiting "$DBUS_SESSION_BUS_ADDRESS" org.gnome.SessionManager session-manager
"$logind" && waiting "$DBUS_SYSTEM_BUS_ADDRESS" org.freedesktop.login1 logind
waiting "$DBUS_SESSION_BUS_ADDRESS" org.freedesktop.Notifications notifications
[ -n "$portal" ] && waiting "$DBUS_SESSION_BUS_ADDRESS" org.freedesktop.portal.Desktop portal

# A service that hangs keeps its name, and the bus queues every call to it unanswered.
if "$hanging"; then
  for name in portal logind session-manager; do
    kill -STOP "${mock_pid[$name]}"
    stopped+=("${mock_pid[$name]}")
  done
fi

"$@"
