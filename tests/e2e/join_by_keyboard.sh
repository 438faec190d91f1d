#!/usr/bin/env bash
# The built program under a virtual X server of its own, used from outside by keyboard only, as a
# person would: select files, Tab to Join, press it, wait for the run, press Esc. The output must
# be the selected files joined in list order, byte for byte, and the program must have ended.
# Then Esc in the middle of a large join, which must stop it at once and leave the program open.
# Usage: join_by_keyboard.sh PROGRAM SCREENSHOT_DIRECTORY
set -euo pipefail

program=$(realpath "$1")
shots=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/plyweld-e2e.XXXXXX")
server=""
running=""

finish() {
  if [ -n "$running" ]; then kill "$running" 2>/dev/null || true; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi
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

# Waits for a condition, with a limit generous enough for a loaded machine.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 1200); do
    "$@" && return 0
    sleep 0.1
  done
  fail "gave up waiting for $what"
}

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done

# The server picks a free display number and writes it once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
wait_for "the X server" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Files of assorted sizes; the list shows them in this order.
files="$work/documents"
mkdir "$files"
head -c 5000 /dev/urandom >"$files/alpha.bin"
: >"$files/bravo.txt"
head -c 1500 /dev/urandom >"$files/charlie.dat"
head -c 70000 /dev/urandom >"$files/delta.log"
head -c 300 /dev/urandom >"$files/echo.bin"
expected="$work/expected"
cat "$files/alpha.bin" "$files/bravo.txt" "$files/delta.log" >"$expected"
output="$files/joinedfiles.txt"

(cd "$files" && exec "$program") >"$work/program.log" 2>&1 &
running=$!

window_shown() { window=$(xdotool search --onlyvisible --name '^Plyweld$' 2>/dev/null | head -n 1); [ -n "$window" ]; }
wait_for "the window" window_shown
xdotool windowfocus "$window"
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }
wait_for "the focus" has_focus

# The window as it is drawn now, in a format without time stamps, so that equal means unchanged.
snapshot() { import -window "$window" "ppm:$1"; }
changed_from() { snapshot "$work/now.ppm" && ! cmp -s "$1" "$work/now.ppm"; }
settled() {
  snapshot "$work/before.ppm" && sleep 0.2 && snapshot "$work/now.ppm" &&
    cmp -s "$work/before.ppm" "$work/now.ppm"
}
keep() { mkdir -p "$shots" && convert "$work/now.ppm" "$shots/$1.png"; }

wait_for "the window to be drawn" settled
keep start-up
cp "$work/now.ppm" "$work/start.ppm"

# The focus starts in the file list: alpha and bravo by Shift, delta added by Ctrl+Space.
xdotool key Home shift+Down ctrl+Down ctrl+Down ctrl+space
wait_for "the selection to show" changed_from "$work/start.ppm"
wait_for "the window to settle" settled
keep selected

# Directory list, drive selector, name field, Join; Space presses it.
xdotool key Tab Tab Tab Tab space
holds_output() { ls -l "/proc/$running/fd" 2>/dev/null | grep -qF "$output"; }
run_over() { [ -f "$output" ] && ! holds_output; }
wait_for "the run to end" run_over
wait_for "the window to settle" settled
keep finished

xdotool key Escape
# A process that has ended but is not yet reaped shows Z as its state.
ended() {
  local state
  state=$(cut -d ' ' -f 3 "/proc/$running/stat" 2>/dev/null) || return 0
  [ "$state" = Z ]
}
wait_for "the program to end" ended
status=0
wait "$running" || status=$?
running=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"

cmp "$expected" "$output" || fail "the output is not alpha.bin, bravo.txt and delta.log joined"
echo "joined $(stat -c %s "$output") bytes as expected"

# A large join, Esc in the middle of it: the run stops at once with whole blocks written, the
# program stays open with the cancel caption, and a second Esc ends it. Links make 2 GiB of
# sources out of 256 MiB of disk.
large="$work/large"
mkdir "$large"
head -c 256M /dev/urandom >"$large/part-1.bin"
for number in 2 3 4 5 6 7 8; do ln "$large/part-1.bin" "$large/part-$number.bin"; done
output="$large/joinedfiles.txt"
(cd "$large" && exec "$program") >"$work/program.log" 2>&1 &
running=$!
wait_for "the window" window_shown
xdotool windowfocus "$window"
wait_for "the focus" has_focus
wait_for "the window to be drawn" settled
xdotool key Home shift+End Tab Tab Tab Tab space
copying() { holds_output && [ "$(stat -c %s "$output")" -gt 0 ]; }
wait_for "the copy to begin" copying
xdotool key Escape
wait_for "the run to stop" run_over
size=$(stat -c %s "$output")
sleep 0.5
[ "$(stat -c %s "$output")" -eq "$size" ] || fail "the output grew after the run stopped"
[ "$size" -lt $((8 * 256 * 1024 * 1024)) ] || fail "Esc did not stop the run"
[ $((size % 1024)) -eq 0 ] || fail "the output of $size bytes is not whole blocks"
# Each source is the same file: what was written is that file over and over, then a prefix of it.
part=$((256 * 1024 * 1024))
for ((offset = 0; offset < size; offset += part)); do
  length=$((size - offset < part ? size - offset : part))
  cmp -n "$length" -i "$offset:0" "$output" "$large/part-1.bin" ||
    fail "the output is not the sources' first $size bytes"
done
! ended || fail "the program ended at the first Esc"
wait_for "the window to settle" settled
keep cancelled
xdotool key Escape
wait_for "the program to end" ended
status=0
wait "$running" || status=$?
running=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "Esc stopped a 2 GiB join after $size bytes; screenshots in $shots"
