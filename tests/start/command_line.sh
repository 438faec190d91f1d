#!/usr/bin/env bash
# The answers the built program gives in text: with no display at all, before any window.
# Usage: command_line.sh VERSION COMMAND...   (the program, or a runner and its words before it)
set -u
version=$1
shift
command=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# run EXPECTED_STATUS ARGUMENTS...: runs the program with no display and keeps what it printed.
run() {
  expected=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "${command[@]}" "$@" \
    >"$work/out" 2>"$work/err" </dev/null
  status=$?
  # Windows writes text lines with CR LF.
  sed -i 's/\r$//' "$work/out" "$work/err"
  if [ "$status" -ne "$expected" ]; then
    echo "FAIL: plyweld $* exited with $status, not $expected; stderr:"
    cat "$work/err"
    failures=$((failures + 1))
  fi
}

# expect FILE TEXT: the file holds that text exactly.
expect() {
  if [ "$(cat "$1")" != "$2" ]; then
    echo "FAIL: $1 is not as expected:"
    cat "$1"
    failures=$((failures + 1))
  fi
}

run 0 --version
expect "$work/out" "plyweld $version"
expect "$work/err" ""

run 0 --help
grep -q '^Usage: plyweld \[--\] \[FILE\.\.\. | DIRECTORY\]$' "$work/out" ||
  { echo "FAIL: --help gives no usage line"; failures=$((failures + 1)); }
grep -q -- '--version' "$work/out" ||
  { echo "FAIL: --help does not name --version"; failures=$((failures + 1)); }
expect "$work/err" ""

# The first option decides, whatever names come before it.
run 0 a.001 --version
expect "$work/out" "plyweld $version"

for option in -x --bogus; do
  run 2 "$option" a.001
  expect "$work/out" ""
  grep -q "unknown option '$option'" "$work/err" ||
    { echo "FAIL: $option is not named on stderr"; failures=$((failures + 1)); }
  grep -q '^Usage: plyweld' "$work/err" ||
    { echo "FAIL: no usage on stderr for $option"; failures=$((failures + 1)); }
done

[ "$failures" -eq 0 ] && echo "command line: all answers as expected"
exit "$failures"
