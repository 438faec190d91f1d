#!/usr/bin/env bash
# The built program started in a directory that was removed before it ran, as a person would
# from a shell left behind: it must report the failure in the application's box, then open its
# window on the parent directory, join a file there and end normally.
# Usage: start_in_deleted_directory.sh PROGRAM SCREENSHOT_DIRECTORY
set -euo pipefail

program=$(realpath "$1")
shots=$2
# shellcheck source=../support/e2e/x_session.sh
source "$(dirname "$0")/../support/e2e/x_session.sh"

files="$work/documents"
mkdir -p "$files/gone"
head -c 3000 /dev/urandom >"$files/only.bin"
output="$files/joinedfiles.txt"

(cd "$files/gone" && rmdir "$files/gone" && exec "$program") >"$work/program.log" 2>&1 &
running=$!

current_directory() { readlink "/proc/$running/cwd" 2>/dev/null; }

# The box comes before the window, while the process still stands in the removed directory.
wait_for "the box" window_shown
box=$window
[ "$(current_directory)" = "$files/gone (deleted)" ] ||
  fail "a window showed before the failure was reported, in $(current_directory)"
wait_for "the box to be drawn" settled
keep deleted-start-box
xdotool windowfocus "$box"
wait_for "the focus on the box" has_focus
xdotool key Return

wait_for "the window" window_shown "$box"
in_parent() { [ "$(current_directory)" = "$files" ]; }
wait_for "the program to move to the parent directory" in_parent
xdotool windowfocus "$window"
wait_for "the focus" has_focus
wait_for "the window to be drawn" settled
keep deleted-start-window

# The file list shows the parent's one file, with the focus on it: select it, then Tab to Join and
# press it.
xdotool key ctrl+space Tab Tab Tab Tab space
wait_for "the run to end" run_over
xdotool key Escape
expect_clean_end

cmp "$files/only.bin" "$output" || fail "the output is not the parent directory's file"
echo "reported the removed directory, then joined in its parent; screenshots in $shots"
