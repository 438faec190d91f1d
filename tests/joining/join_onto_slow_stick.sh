#!/usr/bin/env bash
# The built program joining onto a slow USB stick (tests/support/slow-stick, about 8 MB/s), driven
# by keyboard under Xvfb: "complete" comes only once the output is on the stick, so a sync of it
# right after has nothing left to write; writes that start failing in the middle of the run, or
# fail for a moment only, give the boxes and "Joining failed!"; Cancel in the middle keeps whole
# blocks that are on the stick
# before the run says it stopped. The looks at events stay close while the stick is written.
# Usage: join_onto_slow_stick.sh PROGRAM. Needs root; exits with 77 (skipped) where it cannot.
set -euo pipefail

program=$(realpath "$1")
stick_script=$(realpath "$(dirname "$0")/../support/slow-stick")
shots=""  # no pictures kept
# shellcheck source=../support/e2e/x_session.sh
source "$(dirname "$0")/../support/e2e/x_session.sh"

rate=8000000
stick="$work/stick"
failing="$work/writes-fail"
trap '"$stick_script" down "$stick" || true; finish' EXIT

# A fresh stick, linked into the documents as "stick", so that the output can be named there.
new_stick() {
  "$stick_script" down "$stick"
  local status=0
  point=$("$stick_script" up "$stick" "$rate" "$failing" 96M) || status=$?
  if [ "$status" -eq 77 ]; then echo "SKIP: no slow stick here"; exit 77; fi
  [ "$status" -eq 0 ] || fail "the slow stick could not be made"
  ln -sfn "$point" "$files/stick"
  # By its real path, as the program's open files show it.
  output="$point/joined.bin"
}

# Both parts selected, the output named on the stick, Join pressed; with "traced", the program's
# polls, writes, flushes and closings traced from before the press on.
tracer=""
join_onto_stick() {
  start_in "$files"
  if [ "${1:-}" = traced ]; then
    strace -f -ttt -T -s 0 -e trace=poll,ppoll,openat,write,fdatasync,close -o "$work/run.trace" \
      -p "$running" 2>"$work/strace.log" &
    tracer=$!
    wait_for "the tracer" grep -q "attached" "$work/strace.log"
  fi
  xdotool key Home shift+Down Tab Tab Tab ctrl+a
  xdotool type "stick/joined.bin"
  xdotool key Tab space
}

box_titled() { xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }
# Presses Return in the box of a title; a box that has just gone is no failure.
answer_box() {
  local box
  box=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n 1) || return 0
  xdotool windowfocus "$box" key Return 2>/dev/null || true
}
copying() { holds_output && [ "$(stat -c %s "$output")" -gt $((4 << 20)) ]; }

# Seconds that a sync of the output takes.
sync_time() {
  local start end
  start=$(date +%s.%N)
  sync -f "$output"
  end=$(date +%s.%N)
  echo "$end - $start" | bc
}

files="$work/documents"
mkdir "$files"
head -c 16M /dev/urandom >"$files/part-1.bin"
head -c 16M /dev/urandom >"$files/part-2.bin"
cat "$files/part-1.bin" "$files/part-2.bin" >"$work/expected"

# 1. A whole run: once the program has let go of the output, there is nothing left to write.
# The program's looks at events (its polls) are traced: once the stick's first burst is taken,
# moves follow its rate and the gaps stay within a frame, but for a few where a loaded machine
# (or a sanitized build's slower painting) kept the program; and the final flush is short. A
# pace that ignored the stick would leave about a third of the gaps at 130 ms, and a flush with
# nothing bounded before it would take seconds.
new_stick
join_onto_stick traced
wait_for "the run to end" run_over
seconds=$(sync_time)
cmp "$work/expected" "$output" || fail "the output is not the two parts joined"
box_titled Warning && fail "a box came up during a run that should succeed"
(($(echo "$seconds < 0.5" | bc))) || fail "a sync after the run took $seconds s: it was not on the stick"
# The tracer lets go before the program ends, whose leak check cannot work under a tracer.
wait_for "the window to settle" settled
kill -INT "$tracer"
wait "$tracer" || true
xdotool key Escape
expect_clean_end
"$(dirname "$0")/look_gaps.py" "$work/run.trace" joined.bin $(((2 * rate) + (4 << 20))) 150 0.10 ||
  fail "the looks at events did not follow the stick"
echo "complete: 32 MiB on the stick, a sync after it took $seconds s"

# 2. The stick's writes fail from the middle of the run on: boxes, then "Joining failed!".
new_stick
join_onto_stick
wait_for "the copy to begin" copying
touch "$failing"
saw_warning=""
for _ in $(seq 600); do
  if box_titled Exit; then break; fi
  if box_titled Warning; then
    saw_warning=yes
    answer_box Warning
  fi
  sleep 0.1
done
box_titled Exit || fail "no \"Joining failed!\" box after the stick's writes failed"
[ -n "$saw_warning" ] || fail "no box named what failed"
answer_box Exit
rm -f "$failing"
wait_for "the box to go" bash -c "! xdotool search --onlyvisible --name '^Exit\$' >/dev/null 2>&1"
kill "$running" 2>/dev/null || true
wait "$running" 2>/dev/null || true
running=""
echo "failing writes: the boxes came and the run failed"

# 2b. The stick's writes fail for a moment only, in the middle of the run. The kernel tells of a
# write to the device that failed once, to the first call that waits for it, and later flushes
# succeed: the run must remember it and end failed, never "complete" over lost bytes.
new_stick
join_onto_stick
wait_for "the copy to begin" copying
touch "$failing"
sleep 0.3
rm -f "$failing"
# The output is let go before the end's boxes: a few seconds more for them.
grace=30
for _ in $(seq 600); do
  if box_titled Exit; then break; fi
  box_titled Warning && answer_box Warning
  if run_over; then
    grace=$((grace - 1))
    [ "$grace" -gt 0 ] || break
  fi
  sleep 0.1
done
box_titled Exit || fail "no \"Joining failed!\" box after the stick failed writes for a moment"
answer_box Exit
wait_for "the box to go" bash -c "! xdotool search --onlyvisible --name '^Exit\$' >/dev/null 2>&1"
kill "$running" 2>/dev/null || true
wait "$running" 2>/dev/null || true
running=""
echo "writes failing for a moment: the run failed"

# 3. Cancel in the middle: whole blocks, a prefix of the join, already on the stick.
new_stick
join_onto_stick
wait_for "the copy to begin" copying
xdotool key Escape
wait_for "the run to stop" run_over
seconds=$(sync_time)
size=$(stat -c %s "$output")
[ "$size" -lt $((32 << 20)) ] || fail "Esc did not stop the run"
[ $((size % 1024)) -eq 0 ] || fail "the output of $size bytes is not whole blocks"
cmp -n "$size" "$work/expected" "$output" || fail "the output is not the join's first $size bytes"
(($(echo "$seconds < 0.5" | bc))) || fail "a sync after the cancel took $seconds s"
xdotool key Escape
expect_clean_end
echo "cancelled after $size bytes, a sync after it took $seconds s"
