#!/usr/bin/env bash
# The built program started on two files, as a file manager's "Open With" starts it: from another
# directory, with full paths, one name starting with "-" after "--" and one that is not UTF-8. The window must open on their
# directory with both selected, so that Tab to Join and Space join them; then Esc ends it.
# Then parts that split cut, with the list sha256sum made of them and of the file they were cut
# from, passed in the shell's order of their names (part1, part10, part11, part2, ...): the list
# shows them in the order of their numbers, the new file takes the name they were cut from, and
# the run, checked against the list, gives that file back.
# Usage: start_on_files.sh PROGRAM SCREENSHOT_DIRECTORY
set -euo pipefail

program=$(realpath "$1")
shots=$2
# shellcheck source=../support/e2e/x_session.sh
source "$(dirname "$0")/../support/e2e/x_session.sh"

parts="$work/parts"
mkdir "$parts"
# Latin-1 "é": a name from an older system, which must reach the program byte for byte.
first="$parts/"$'fr\xe9re'".001"
head -c 3000 /dev/urandom >"$first"
head -c 700 /dev/urandom >"$parts/-movie.002"
head -c 500 /dev/urandom >"$parts/unselected.003"
# The list sorts "-" before letters.
cat "$parts/-movie.002" "$first" >"$work/expected"
output="$parts/joinedfiles.txt"

(cd / && exec "$program" "$first" -- "$parts/-movie.002") >"$work/program.log" 2>&1 &
running=$!
wait_for "the window" window_shown
xdotool windowfocus "$window"
wait_for "the focus" has_focus
wait_for "the window to be drawn" settled
keep started-on-files

# Directory list, drive selector, name field, Join: nothing was selected by hand.
xdotool key Tab Tab Tab Tab space
wait_for "the run to end" run_over
xdotool key Escape
expect_clean_end
cmp "$work/expected" "$output" || fail "the output is not the two files joined in list order"
echo "started on two files and joined their $(stat -c %s "$output") bytes"

numbered="$work/numbered"
mkdir "$numbered"
head -c 3000000 /dev/urandom >"$numbered/clip.mkv"
(
  cd "$numbered"
  split -n 11 -d -a 2 --numeric-suffixes=1 clip.mkv cut.
  for part in cut.*; do mv "$part" "clip.mkv.part$((10#${part#cut.}))"; done
  sha256sum clip.mkv clip.mkv.part* >SHA256SUMS
)
mv "$numbered/clip.mkv" "$work/original"
output="$numbered/clip.mkv"
(cd "$numbered" && exec "$program" clip.mkv.part*) >"$work/program.log" 2>&1 &
running=$!
wait_for "the window" window_shown
xdotool windowfocus "$window"
wait_for "the focus" has_focus
wait_for "the window to be drawn" settled
xdotool key Tab Tab Tab Tab space
# The run ends once the joined file, read back, was checked and said.
checked() { run_over && settled && run_over; }
wait_for "the checked run to end" checked
keep checked-parts
! xdotool search --onlyvisible --name '^Warning$' >/dev/null 2>&1 ||
  fail "the checked run showed a warning"
cmp "$work/original" "$output" || fail "the parts did not give back the file they were cut from"
xdotool key Escape
expect_clean_end
echo "joined 11 parts passed as part1, part10, part11, part2, ... into clip.mkv as it was cut"
