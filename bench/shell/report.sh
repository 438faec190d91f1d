# The table of medians that scripts/bench prints at the end. Sourced by it.

seconds() { awk -v value="$1" 'BEGIN { if (value == "") print "-"; else printf "%.3f s", value }'; }

# join_row KEY WHAT TARGET WAY
join_row() {
  local key=$1 way=$4 plyweld cat="" cpu cpu_cat=""
  plyweld=$(median "$key-$way-wall")
  cpu=$(median "$key-$way-cpu")
  if has_samples "$key-cat-wall"; then
    cat=$(median "$key-cat-wall")
    cpu_cat=$(median "$key-cat-cpu")
  fi
  printf '| %s | %s | %s | %s | %s | %s | %s | %s | %.1f ms (%d of %d) | %s |\n' "$2" "$way" \
    "$(seconds "$plyweld")" "$(seconds "$cat")" "$(ratio "$plyweld" "$cat")" \
    "$(seconds "$cpu")" "$(seconds "$cpu_cat")" "$(ratio "$cpu" "$cpu_cat")" \
    "$(largest "$key-$way-gap")" "$(sum "$key-$way-long_gaps")" "$(sum "$key-$way-gaps")" "$3"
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
echo "Medians of $rounds rounds on $(nproc) cores, $(uname -sr)," \
  "$(grep -m 1 'model name' /proc/cpuinfo | cut -d ':' -f 2 | sed 's/^ //')."
echo "Joins: the program from Join to the last byte, offscreen and in the real window on Xvfb;"
echo "cat of the same files in the same round. CPU is user + system. Look gaps: the longest time"
echo "between two looks at events in any round, from Join to the end of the run, and (in"
echo "brackets) how many gaps of all rounds were longer than 16 ms, of how many."
echo
printf '| join | run | plyweld | cat | plyweld / cat | CPU plyweld | CPU cat | CPU ratio |'
echo ' look gaps | target |'
echo "|---|---|---|---|---|---|---|---|---|---|"
for entry in "${cases[@]}"; do
  IFS='|' read -r key _ what target <<<"$entry"
  for way in "${ways[@]}"; do join_row "$key" "$what" "$target" "$way"; done
done
if [ -n "$space_case" ]; then
  echo
  printf 'New space on XFS per run, the most of any round: plyweld'
  for way in "${ways[@]}"; do
    printf ' %s (%s)' "$(kib "$(largest "$space_case-$way-space")")" "$way"
  done
  printf '; cat %s. Target: a few blocks.\n' "$(kib "$(largest "$space_case-cat-space")")"
fi
echo
echo "Floors of ours that do the same work as the program: the measuring pass (open, size, close"
echo "every file) and the reading of a directory."
echo
echo "| case | plyweld | floor | peer | plyweld / floor | plyweld / peer | target |"
echo "|---|---|---|---|---|---|---|"
floor_row select "measure 10,000 selected files, per measuring (peer: stat)" stat "<= 1.3 x floor"
floor_row list "list 100,000 files (peer: ls)" ls "<= 2 x ls"
echo
echo "Peak resident size joining 16 MiB: $memory16 KiB; 1 GiB: $memory1024 KiB;" \
  "growth $((memory1024 - memory16)) KiB (target < 1024 KiB)"
echo "One percentage: $percent ns"
