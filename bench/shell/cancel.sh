# Esc in the middle of a run that began on sources in memory and goes on with sources that must
# be read from the device: how long after the key press the program saw it (its Cancel handler
# ran) and said so (the part it keeps on the device, the caption set). A pace grown on the quick
# moves of the first sources must not make the first move of the next one long. Sourced by
# scripts/bench; needs $work, $bin and the display's functions.

# Keeps the first COUNT files of a directory in memory and puts the others out of it.
warm_first() {
  local directory=$1 count=$2 index=0 file
  sync -f "$directory"
  for file in "$directory"/*; do
    if ((index < count)); then
      cat "$file" >/dev/null
    else
      dd if="$file" iflag=nocache count=0 status=none
    fi
    index=$((index + 1))
  done
}

# cancel_round KEY DIRECTORY WARM_COUNT ESC_AFTER_BYTES: one run of the real window on every file
# of the directory, its first files in memory, Esc pressed once its output holds that many bytes.
cancel_round() {
  local key=$1 directory=$2 warm=$3 threshold=$4 output program pressed times
  output=$directory/../plyweld-bench-output
  rm -f "$output"
  warm_first "$directory" "$warm"
  (
    cd "$directory"
    DISPLAY=$window_display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime PLYWELD_BENCH_CANCEL=1 \
      exec timeout 600 "$bin/plyweld_bench" window "$directory"
  ) >"$work/cancel.out" 2>"$work/cancel.log" &
  program=$!
  focused_window "$program" >/dev/null || fail "the window did not show for $key" "$work/cancel.log"
  DISPLAY=$window_display xdotool key Home shift+End Tab Tab Tab Tab space
  until [ "$(stat -c %s "$output" 2>/dev/null || echo 0)" -gt "$threshold" ]; do
    running "$program" || fail "$key: the run ended before Esc" "$work/cancel.log"
    sleep 0.002
  done
  pressed=$(date +%s.%N)
  DISPLAY=$window_display xdotool key Escape
  wait "$program" || fail "$key: the window's run failed" "$work/cancel.log"
  times=$(grep '^cancel ' "$work/cancel.out") || fail "$key: no Cancel was timed" "$work/cancel.out"
  record "$key-seen" "$(awk -v p="$pressed" '{ printf "%.6f", $2 - p }' <<<"$times")"
  record "$key-said" "$(awk -v p="$pressed" '{ printf "%.6f", $3 - p }' <<<"$times")"
  rm -f "$output"
}

# cancel_row KEY WHAT
cancel_row() {
  printf '| %s | %s | %s | %s | %s |\n' "$2" \
    "$(seconds "$(fastest "$1-seen")")" "$(seconds "$(median "$1-seen")")" \
    "$(seconds "$(fastest "$1-said")")" "$(seconds "$(median "$1-said")")"
}
