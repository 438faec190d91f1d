#!/usr/bin/env bash
# The built program under a virtual X server of its own, used from outside by keyboard only, as a
# person would: select files, Tab to Join, press it, wait for the run, press Esc. The output must
# be the selected files joined in list order, byte for byte, and the program must have ended.
# Then Esc in the middle of a large join, which must stop it at once and leave the program open.
# Usage: join_by_keyboard.sh PROGRAM SCREENSHOT_DIRECTORY
set -euo pipefail

program=$(realpath "$1")
shots=$2
# shellcheck source=../support/e2e/x_session.sh
source "$(dirname "$0")/../support/e2e/x_session.sh"

make_documents
expected="$work/expected"
output="$files/joinedfiles.txt"
start_in "$files"
keep start-up
cp "$work/now.ppm" "$work/start.ppm"

# The focus starts in the file list: alpha and bravo by Shift, delta added by Ctrl+Space.
xdotool key Home shift+Down ctrl+Down ctrl+Down ctrl+space
wait_for "the selection to show" changed_from "$work/start.ppm"
wait_for "the window to settle" settled
keep selected

# Directory list, drive selector, name field, Join; Space presses it.
xdotool key Tab Tab Tab Tab space
wait_for "the run to end" run_over
wait_for "the window to settle" settled
keep finished

xdotool key Escape
expect_clean_end

cmp "$expected" "$output" || fail "the output is not alpha.bin, bravo.txt and delta.log joined"
echo "joined $(stat -c %s "$output") bytes as expected"

# A large join, Esc in the middle of it: the run stops at once with whole blocks written, the
# program stays open with the cancel caption, and a second Esc ends it. Links make 2 GiB of
# sources out of 256 MiB of disk.
large="$work/large"
mkdir "$large"
head -c 256M /dev/urandom >"$large/part-1.bin"
for number in 2 3 4 5 6 7 8; do ln "$large/part-1.bin" "$large/part-$number.bin"; done
# Numbered parts: the output takes their name.
output="$large/part.bin"
start_in "$large"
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
expect_clean_end
echo "Esc stopped a 2 GiB join after $size bytes; screenshots in $shots"
