# Timing of commands, and the medians of what the rounds recorded. Sourced by scripts/bench.

declare -A samples=()

# record KEY VALUE
record() { samples[$1]+="$2"$'\n'; }

# record_fields PREFIX "VALUE..." NAME...: each value under PREFIX-NAME.
record_fields() {
  local prefix=$1 values index=0 name
  read -r -a values <<<"$2"
  shift 2
  for name in "$@"; do
    record "$prefix-$name" "${values[index]}"
    index=$((index + 1))
  done
}

has_samples() { [ -n "${samples[$1]:-}" ]; }
median() {
  printf '%s' "${samples[$1]:-}" | sort -g |
    awk '{ value[NR] = $1 } END { if (NR) print value[int((NR + 1) / 2)]; else print "nan" }'
}
sum() { printf '%s' "${samples[$1]:-}" | awk '{ total += $1 } END { print total + 0 }'; }
largest() { printf '%s' "${samples[$1]:-}" | sort -g | tail -n 1; }
fastest() { printf '%s' "${samples[$1]:-}" | sort -g | head -n 1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }

# The wall seconds and the CPU seconds (user + system) of a command, its output discarded.
timed() {
  local TIMEFORMAT='%3R %3U %3S' report
  report=$({ time "$@" >/dev/null 2>&1; } 2>&1)
  awk '{ printf "%s %.3f\n", $1, $2 + $3 }' <<<"$report"
}

# What a person would otherwise type: every part of a directory, in the shell's order; and, where
# the program makes sure that its output is on the device, the same made sure of with sync.
cat_files() { cat "$1"/part* >"$2"; }
cat_files_synced() { cat "$1"/part* >"$2" && sync -f "$2"; }
# What a careful person types where a checksum list names the joined file: the parts joined, then
# the result checked, by sha256sum -c or by zlib's CRC-32 from Python (this cksum has no crc32b).
cat_then_sha256sum() { cat "$1"/part* >"$2" && sha256sum -c --quiet "$3"; }
crc32_of() {
  python3 -c 'import sys, zlib
crc = 0
with open(sys.argv[1], "rb") as joined:
    while chunk := joined.read(1 << 20):
        crc = zlib.crc32(chunk, crc)
print("%08x" % crc)' "$1"
}
cat_then_crc32() { cat "$1"/part* >"$2" && [ "$(crc32_of "$2")" = "$3" ]; }
