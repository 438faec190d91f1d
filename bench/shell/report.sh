# The tables that scripts/bench prints at the end. Sourced by it.

seconds() { awk -v value="$1" 'BEGIN { if (value == "") print "-"; else printf "%.3f s", value }'; }

# Whether a target of ratios to the peer is met by the fastest and by the median rounds.
judged() {
  awk -v fast="$1" -v median="$2" -v fast_target="$3" -v median_target="$4" 'BEGIN {
    if (fast_target == "-" || fast == "-" || median == "-") { print "-"; exit }
    f = (fast <= fast_target); m = (median <= median_target)
    if (f && m) print "met"; else if (f) print "fastest only"; else if (m) print "median only"
    else print "not met" }'
}

# join_row KEY WHAT TARGET WAY FASTEST_TARGET MEDIAN_TARGET
join_row() {
  local key=$1 way=$4 fast median cat_fast="" cat_median="" cpu cpu_cat=""
  fast=$(fastest "$key-$way-wall")
  median=$(median "$key-$way-wall")
  cpu=$(median "$key-$way-cpu")
  if has_samples "$key-cat-wall"; then
    cat_fast=$(fastest "$key-cat-wall")
    cat_median=$(median "$key-cat-wall")
    cpu_cat=$(median "$key-cat-cpu")
  fi
  printf '| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %s | %.1f ms (%d of %d) | %s | %s |\n' \
    "$2" "$way" "$(seconds "$fast")" "$(seconds "$median")" \
    "$(seconds "$cat_fast")" "$(seconds "$cat_median")" \
    "$(ratio "$fast" "$cat_fast")" "$(ratio "$median" "$cat_median")" \
    "$(seconds "$cpu")" "$(seconds "$cpu_cat")" "$(ratio "$cpu" "$cpu_cat")" \
    "$(largest "$key-$way-gap")" "$(sum "$key-$way-long_gaps")" "$(sum "$key-$way-gaps")" "$3" \
    "$(judged "$(ratio "$fast" "$cat_fast")" "$(ratio "$median" "$cat_median")" "$5" "$6")"
}

# floor_row KEY WHAT PEER TARGET
floor_row() {
  local plyweld floor peer
  plyweld=$(median "$1-plyweld")
  floor=$(median "$1-floor")
  peer=$(median "$1-$3")
  printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$2" "$(seconds "$plyweld")" \
    "$(seconds "$floor")" "$(seconds "$peer")" "$(ratio "$plyweld" "$floor")" \
    "$(ratio "$plyweld" "$peer")" "$4"
}

kib() { awk -v bytes="$1" 'BEGIN { printf "%.0f KiB", bytes / 1024 }'; }

echo
echo "$rounds rounds${quick:+ (--quick: a sixteenth of the data)} on $(nproc) cores," \
  "$(uname -sr), $(grep -m 1 'model name' /proc/cpuinfo | cut -d ':' -f 2 | sed 's/^ //');" \
  "the bench took $elapsed s."
echo "Joins, the output where a person puts it (in the directory the window shows, under the name"
echo "it gives, unless it goes onto another volume): in the real window on Xvfb under openbox,"
echo "driven by key presses, from the key press on Join to the close of the output (seen by"
echo "inotify), or where the output is read back, to the end of the run; offscreen, the same code"
echo "from Join to the end of the run. Its peer in the same round: cat, or cat followed by sync -f"
echo "of its output, writing beside it. Fastest and median of the rounds, every target judged on"
echo "both; CPU (user + system) is the median. Look gaps: the longest time between two looks at"
echo "events in any round, from Join to the end of the run, and (in brackets) how many gaps of all"
echo "rounds were longer than 16 ms, of how many."
echo
printf '| join | run | plyweld fastest | plyweld median | peer fastest | peer median |'
printf ' fastest / fastest | median / median | CPU plyweld | CPU peer | CPU ratio | look gaps | target |'
printf ' judged |\n'
echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
for entry in "${cases[@]}"; do
  IFS='|' read -r key _ _ what _ target fast_target median_target <<<"$entry"
  for way in "${ways[@]}"; do
    join_row "$key" "$what" "$target" "$way" "$fast_target" "$median_target"
  done
done

echo
for entry in "${cases[@]}"; do
  IFS='|' read -r key _ _ what peer _ _ _ <<<"$entry"
  [ "$peer" = cat+sync ] || continue
  for way in "${ways[@]}"; do
    printf 'sync -f of the output right after the run, %s (%s): median %s, longest %s' "$what" \
      "$way" "$(seconds "$(median "$key-$way-sync_after")")" \
      "$(seconds "$(largest "$key-$way-sync_after")")"
    if [ "$key" = "$stick_case" ]; then echo " (target < 0.3 s)"; else echo; fi
  done
done
if [ -n "$check_case" ]; then
  for way in "${ways[@]}"; do
    printf 'Reading the joined file back from the stick to check it, against the join'"'"'s own time'
    printf ' (Join to its flush), %s: median %s, most %s (target <= 0.5)\n' "$way" \
      "$(ratio "$(median "$check_case-$way-read_back")" 1)" \
      "$(ratio "$(largest "$check_case-$way-read_back")" 1)"
  done
fi
if [ -n "$hashed_case" ] && [[ " ${chosen[*]} " == *" tmpfs "* ]]; then
  for way in "${ways[@]}"; do
    printf 'Hashing in passing, %s: the join onto the tmpfs taken for a stick until its reading' "$way"
    printf ' back, fastest %s, median %s, against the plain tmpfs join, fastest %s, median %s:' \
      "$(seconds "$(fastest "$hashed_case-$way-joined")")" \
      "$(seconds "$(median "$hashed_case-$way-joined")")" \
      "$(seconds "$(fastest "tmpfs-$way-wall")")" "$(seconds "$(median "tmpfs-$way-wall")")"
    printf ' %s, %s (target <= 1.05)\n' \
      "$(ratio "$(fastest "$hashed_case-$way-joined")" "$(fastest "tmpfs-$way-wall")")" \
      "$(ratio "$(median "$hashed_case-$way-joined")" "$(median "tmpfs-$way-wall")")"
  done
fi
if [ -n "$space_case" ]; then
  printf 'New space on XFS per run, the most of any round: plyweld'
  for way in "${ways[@]}"; do
    printf ' %s (%s)' "$(kib "$(largest "$space_case-$way-space")")" "$way"
  done
  printf '; cat %s. Target: a few blocks.\n' "$(kib "$(largest "$space_case-cat-space")")"
  gibibytes=$(awk -v bytes="${expected_size[$space_case]}" 'BEGIN { print bytes / 1073741824 }')
  printf 'Seconds per GiB on XFS, median:'
  for way in "${ways[@]}"; do
    printf ' plyweld %s (%s)' "$(awk -v s="$(median "$space_case-$way-wall")" -v g="$gibibytes" \
      'BEGIN { printf "%.3f s", s / g }')" "$way"
  done
  echo ". Target: < 0.2 s."
fi

if [ ${#esc_cases[@]} -gt 0 ] && [ -n "$window_ready" ]; then
  echo
  echo "Esc in the middle of a run in the real window, the run having begun on sources in memory:"
  echo "from the key press to the program's Cancel handler (seen), and to the caption saying so,"
  echo "the kept part on the device (said). Fastest and median of the rounds."
  echo
  echo "| run | seen fastest | seen median | said fastest | said median |"
  echo "|---|---|---|---|---|"
  for entry in "${esc_cases[@]}"; do
    IFS='|' read -r key _ _ _ what <<<"$entry"
    cancel_row "$key" "$what"
  done
fi

if [ ${#calls_per_file[@]} -gt 0 ]; then
  echo
  echo "System calls per file joining $small_what on tmpfs (strace), from where the copying"
  echo "begins (the program: the output's creation, after its measuring pass; cat: its first"
  echo "source) to the end; the total, then the most frequent:"
  for side in offscreen window cat; do
    [ -z "${calls_per_file[small-$side]:-}" ] ||
      echo "- $([ "$side" = cat ] && echo cat || echo "plyweld, $side"): ${calls_per_file[small-$side]}"
  done
fi

echo
echo "Floors of ours that do the same work as the program: a change of selection (a status of"
echo "every selected file) and the reading of a directory."
echo
echo "| case | plyweld | floor | peer | plyweld / floor | plyweld / peer | target |"
echo "|---|---|---|---|---|---|---|"
floor_row select "Shift+Up with $small_what selected (peer: stat)" stat "0 calls a file"
floor_row list "list $(thousands "$listed_files") files (peer: ls)" ls "<= 2 x ls"
echo
echo "Shift+Up offscreen, from the list's input to the end of its handlers: $small_what selected," \
  "median $(seconds "$(median select-plyweld)"); 10 selected, median" \
  "$(seconds "$(median select10-plyweld)"); target: at most 2 ms more."
echo "The look at the first bytes of $small_what, each beginning as a JPEG image, at Join:" \
  "fastest $(seconds "$(fastest firstbytes-plyweld)"), median $(seconds "$(median firstbytes-plyweld)");" \
  "head -c 16 of each: median $(seconds "$(median firstbytes-head)"); target <= 50 ms."
echo "Peak resident size joining 16 MiB: $memory16 KiB; $big_what: $memory_big KiB;" \
  "growth $((memory_big - memory16)) KiB (target < 1024 KiB)"
echo "One percentage: $percent ns"
