#!/usr/bin/env bash
# The built program as a native Wayland client: under sway without outputs of hardware, run (as
# sway insists) by an unprivileged user with a runtime directory of their own. The window must be
# a Wayland window whose app_id is the desktop entry's id, and the keyboard alone, through one
# wtype command, must select files, join them and close the program.
# Usage: join_on_wayland.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
for tool in sway swaymsg wtype; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing: run scripts/install-deps" >&2; exit 1; }
done

# Root runs the session as a user of the tests', made once on this machine.
runner=()
if [ "$(id -u)" -eq 0 ]; then
  user=plyweld-wayland
  id "$user" >/dev/null 2>&1 ||
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
  runner=(setpriv --reuid="$user" --regid="$user" --clear-groups --reset-env --)
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/plyweld-wayland.XXXXXX")
chmod 755 "$work"
# The compositor and the program each lead a session of their own, so that what they start in
# turn is ended with them; each id is its leader's, the process itself.
sway_pid=""
program_pid=""
# Ends a session that this script started, its leader and all, and waits for the leader.
end_session() {
  local leader=$1
  kill -- "-$leader" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 -- "-$leader" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL -- "-$leader" 2>/dev/null || true
  wait "$leader" 2>/dev/null || true
}
finish() {
  if [ -n "$program_pid" ]; then end_session "$program_pid"; fi
  if [ -n "$sway_pid" ]; then end_session "$sway_pid"; fi
  rm -rf "$work"
}
trap finish EXIT
# Interrupted or told to end, it ends by the same way out.
trap 'exit 130' INT
trap 'exit 143' TERM
fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do [ -s "$log" ] && { echo "--- $(basename "$log")"; tail -n 30 "$log"; } >&2; done
  exit 1
}
wait_for() {
  local what=$1
  shift
  for _ in $(seq 600); do "$@" && return 0; sleep 0.1; done
  fail "gave up waiting for $what"
}

# What the user may use: the program (copied, as the build tree may be closed to them), the files,
# a runtime directory and the compositor's configuration.
session="$work/session"
mkdir -p "$session/runtime" "$session/documents"
cp "$program" "$session/plyweld"
head -c 5000 /dev/urandom >"$session/documents/alpha.bin"
head -c 1500 /dev/urandom >"$session/documents/bravo.bin"
head -c 700 /dev/urandom >"$session/documents/charlie.bin"
cat "$session/documents/alpha.bin" "$session/documents/bravo.bin" >"$work/expected"
printf 'output HEADLESS-1 resolution 1024x768\nfocus_follows_mouse no\n' >"$session/sway.config"
chmod 700 "$session/runtime"
# A sanitised build's leak suppressions, where the user can read them.
leaks=""
if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) ]]; then
  cp "${BASH_REMATCH[1]}" "$session/leaks.supp"
  leaks="LSAN_OPTIONS=${LSAN_OPTIONS/${BASH_REMATCH[1]}/$session/leaks.supp}"
fi
[ "${#runner[@]}" -eq 0 ] || chown -R "$user:$user" "$session"

user_environment=(env PATH=/usr/local/bin:/usr/bin:/bin HOME="$session"
  XDG_RUNTIME_DIR="$session/runtime" XDG_CONFIG_HOME="$session/config")
as_user() { "${runner[@]}" "${user_environment[@]}" "$@"; }
# The same in a session of its own, in the background, every step exec'ing the next, so that $!
# is the command's own id and the session's. (A shell function put in the background would be a
# subshell of its own: ending it would leave the command running.)
setsid "${runner[@]}" "${user_environment[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
  WLR_RENDERER=pixman sway --config "$session/sway.config" >"$work/sway.log" 2>&1 &
sway_pid=$!
ipc_socket() { ls "$session/runtime"/sway-ipc.*.sock >/dev/null 2>&1; }
wait_for "sway" ipc_socket
socket=$(ls "$session/runtime"/sway-ipc.*.sock | head -n 1)
# The compositor's socket, left in `display`.
wayland_socket() {
  local socket_file
  for socket_file in "$session/runtime"/wayland-*; do
    [ -S "$socket_file" ] && display=$(basename "$socket_file") && return 0
  done
  return 1
}
wait_for "sway's Wayland socket" wayland_socket
tree() { as_user SWAYSOCK="$socket" swaymsg -t get_tree; }

# Started in its directory, the window opens with the focus in the file list.
setsid "${runner[@]}" "${user_environment[@]}" ${leaks:+"$leaks"} WAYLAND_DISPLAY="$display" \
  QT_QPA_PLATFORM=wayland sh -c 'cd "$1/documents" && exec "$1/plyweld"' - "$session" \
  >"$work/program.log" 2>&1 &
program_pid=$!
shown() { tree | grep '"app_id": "plyweld"' >/dev/null; }
wait_for "the program's window in sway's tree" shown
tree >"$work/tree.json"
# A window through XWayland would have no app_id but a window class.
grep -q '"shell": "xdg_shell"' "$work/tree.json" || fail "the window is not a native Wayland one"
sleep 1

# One wtype for the whole sequence: alpha and bravo by Shift+Down, Tab to Join, Space, and Esc
# once the run is over.
as_user WAYLAND_DISPLAY="$display" wtype -s 300 -k Home -M shift -k Down -m shift -s 300 \
  -k Tab -s 100 -k Tab -s 100 -k Tab -s 100 -k Tab -s 300 -k space -s 1500 -k Escape ||
  fail "wtype could not type"

ended() { ! kill -0 "$program_pid" 2>/dev/null; }
wait_for "the program to end" ended
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
cmp "$work/expected" "$session/documents/joinedfiles.txt" ||
  fail "the output is not alpha.bin and bravo.bin joined"
echo "a native Wayland window (app_id plyweld) joined $(stat -c %s "$work/expected") bytes by keyboard"
