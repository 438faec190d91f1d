# The system calls of a join of many small files, per file, counted with strace from where the
# copying begins to the end: for the program from the output's creation (the measuring pass
# before it is the same in every run), for cat from its first source. Sourced by scripts/bench.

declare -A calls_per_file=()

# count_calls TRACE START_PATTERN FILES: "total name=count ..." per file, the most frequent first.
count_calls() {
  awk -v start="$2" -v files="$3" '
    !begun && $0 ~ start { begun = 1 }
    !begun { next }
    # "PID name(...", or "PID <... name resumed>" for the end of a call already counted.
    $2 ~ /^[a-z_0-9]+\(/ { name = $2; sub(/\(.*/, "", name); count[name]++; total++ }
    END {
      printf "%.2f", total / files
      n = 0
      for (name in count) order[++n] = name
      for (i = 1; i <= n; i++)
        for (j = i + 1; j <= n; j++)
          if (count[order[j]] > count[order[i]]) { t = order[i]; order[i] = order[j]; order[j] = t }
      for (i = 1; i <= n && i <= 8; i++) printf " %s=%.2f", order[i], count[order[i]] / files
      printf "\n"
    }' "$1"
}

# trace_calls KEY DIRECTORY FILES: the program offscreen, in the window (when there is one), and cat.
trace_calls() {
  local key=$1 directory=$2 files=$3 output
  command -v strace >/dev/null || { echo "strace is missing: system calls not counted" >&2; return 0; }
  output=$(dirname "$directory")/plyweld-bench-output
  (
    cd "$directory"
    QT_QPA_PLATFORM=offscreen exec strace -f -qq -o "$work/offscreen.trace" \
      "$bin/plyweld_bench" join "$directory" >/dev/null 2>>"$work/offscreen.log"
  )
  calls_per_file[$key-offscreen]=$(count_calls "$work/offscreen.trace" 'plyweld-bench-output.*O_CREAT' "$files")
  rm -f "$output" "$work/offscreen.trace"
  if [ -n "$display_server" ]; then
    run_prefix=(strace -f -qq -o "$work/window.trace")
    window_output_directory=$(dirname "$directory")
    window_join "$directory"
    run_prefix=()
    calls_per_file[$key-window]=$(count_calls "$work/window.trace" 'plyweld-bench-output.*O_CREAT' "$files")
    rm -f "$output" "$work/window.trace"
  fi
  strace -f -qq -o "$work/cat.trace" sh -c 'cat "$1"/* >"$2"' sh "$directory" "$output"
  calls_per_file[$key-cat]=$(count_calls "$work/cat.trace" "open.*$(basename "$directory")/" "$files")
  rm -f "$output" "$work/cat.trace"
}
