#!/usr/bin/env bash
# The answers the built program gives in text: with no display at all, before any window.
# Usage: command_line.sh VERSION TOOLKIT COMMAND...   (TOOLKIT: qt or win32; COMMAND: the
# program, or a runner and its words before it)
set -u
version=$1
toolkit=$2
shift 2
command=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# run EXPECTED_STATUS ARGUMENTS...: runs the program with no display and keeps what it printed.
# The environment may name a display of its own before the command: run_in ENVIRONMENT... --.
run() {
  run_in -- "$@"
}
run_in() {
  local settings=()
  while [ "$1" != -- ]; do settings+=("$1"); shift; done
  shift
  expected=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE QT_QPA_PLATFORM= "${settings[@]}" \
    "${command[@]}" "$@" >"$work/out" 2>"$work/err" </dev/null
  status=$?
  # Windows writes text lines with CR LF.
  sed -i 's/\r$//' "$work/out" "$work/err"
  if [ "$status" -ne "$expected" ]; then
    fail "plyweld $* exited with $status, not $expected; stderr:"
    cat "$work/err"
  fi
}

# expect FILE TEXT: the file holds that text exactly.
expect() {
  if [ "$(cat "$1")" != "$2" ]; then
    fail "$1 is not as expected:"
    cat "$1"
  fi
}

run 0 --version
expect "$work/out" "plyweld $version"
expect "$work/err" ""

for option in --help -h; do
  run 0 "$option"
  grep -q '^Usage: plyweld \[OPTION\.\.\.\] \[--\] \[FILE\.\.\. | DIRECTORY\]$' "$work/out" ||
    fail "$option gives no usage line"
  # Every option the program takes, its own and its toolkit's, at the start of a line of its own.
  listed=(-h --help --version --)
  [ "$toolkit" = qt ] && listed+=(-platform -session -style -reverse -display)
  for name in "${listed[@]}"; do
    grep -Eq -- "^  (-h, )?$name([ ,]|$)" "$work/out" || fail "$option does not list $name"
  done
  [ "$toolkit" = qt ] || ! grep -q -- '-platform' "$work/out" ||
    fail "$option lists options of a toolkit that this program has not"
  expect "$work/err" ""
done

# The first option decides, whatever names come before it.
run 0 a.001 --version
expect "$work/out" "plyweld $version"

for option in -x --bogus; do
  run 2 "$option" a.001
  expect "$work/out" ""
  grep -q "unknown option '$option'" "$work/err" || fail "$option is not named on stderr"
  grep -q '^Usage: plyweld' "$work/err" || fail "no usage on stderr for $option"
done

if [ "$toolkit" = qt ]; then
  # Qt's own options are Qt's: they are read, passed on, and the program still answers.
  run 0 -platform offscreen -session 1234_5678 --version
  expect "$work/out" "plyweld $version"
  run 2 a.001 -platform
  grep -q "option '-platform' needs a value" "$work/err" || fail "-platform without a value is not named"

  # With no display, one sentence and status 1, in place of Qt's page and abort.
  run 1
  expect "$work/out" ""
  expect "$work/err" \
    "plyweld: there is no display to open the window on (neither DISPLAY nor WAYLAND_DISPLAY is set)"
  # A display named but not there: Qt's warnings say why, and the program's sentence ends them.
  run_in DISPLAY=:4711 -- 1
  [ "$(tail -n 1 "$work/err")" = "plyweld: no display could be opened for the window (DISPLAY=:4711)" ] ||
    { fail "a display that is not there is not named in the last line:"; cat "$work/err"; }

  # Qt takes the platform it is told to, and the window starts there, with no display at all: it
  # is still running when it is stopped.
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= \
    timeout 3 "${command[@]}" -platform offscreen -session 1234_5678 -style fusion -reverse \
    >"$work/out" 2>"$work/err" </dev/null
  status=$?
  [ "$status" -eq 124 ] || { fail "started offscreen, it ended with status $status:"; cat "$work/err"; }
else
  # This toolkit reads no options of its own.
  run 2 -platform offscreen
  grep -q "unknown option '-platform'" "$work/err" || fail "-platform is not unknown here"
fi

[ "$failures" -eq 0 ] && echo "command line: all answers as expected"
exit "$failures"
