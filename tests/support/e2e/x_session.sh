# Sourced by the end-to-end tests: a work directory, a virtual X server of the test's own, waiting
# with a generous limit, and pictures of a window. The caller sets `shots` and later `running`.

work=$(mktemp -d "${TMPDIR:-/tmp}/plyweld-e2e.XXXXXX")
server=""
running=""

# Ends what this script started: `end_started ID` a child, `end_started -ID` the whole process
# group that the child ID leads. Asked first, forced after a while, and the child waited for.
end_started() {
  local target=$1
  kill -- "$target" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 -- "$target" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL -- "$target" 2>/dev/null || true
  wait "${target#-}" 2>/dev/null || true
}

finish() {
  if [ -n "$running" ]; then end_started "$running"; fi
  if [ -n "$server" ]; then end_started "$server"; fi
  rm -rf "$work"
}
trap finish EXIT
# Interrupted or told to end, it ends by the same way out.
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do
    [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2
  done
  exit 1
}

# Waits for a condition, with a limit generous enough for a loaded machine.
wait_for() {
  local what=$1
  shift
  for _ in $(seq 1200); do
    "$@" && return 0
    sleep 0.1
  done
  fail "gave up waiting for $what"
}

for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done

# The server picks a free display number and writes it once it is ready. It must not reset when
# its last client leaves: a reset drops the connections still being set up, so the program would
# find no display if it connected just as one of the xdotool commands that poll for it ended.
Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
  2>"$work/xvfb.log" &
server=$!
wait_for "the X server" test -s "$work/display"
export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A visible top-level window of the program other than the one named, left in `window`.
window_shown() {
  window=$(xdotool search --onlyvisible --name '^Plyweld$' 2>/dev/null | grep -vx "${1:-none}" |
    head -n 1)
  [ -n "$window" ]
}
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }

# The window as it is drawn now, in a format without time stamps, so that equal means unchanged.
snapshot() { import -window "$window" "ppm:$1"; }
changed_from() { snapshot "$work/now.ppm" && ! cmp -s "$1" "$work/now.ppm"; }
settled() {
  snapshot "$work/before.ppm" && sleep 0.2 && snapshot "$work/now.ppm" &&
    cmp -s "$work/before.ppm" "$work/now.ppm"
}
keep() { mkdir -p "$shots" && convert "$work/now.ppm" "$shots/$1.png"; }

# Starts the program in a directory and waits until its window is shown, focused and drawn.
start_in() {
  (cd "$1" && exec "$program") >"$work/program.log" 2>&1 &
  running=$!
  wait_for "the window" window_shown
  xdotool windowfocus "$window"
  wait_for "the focus" has_focus
  wait_for "the window to be drawn" settled
}

# A process that has ended but is not yet reaped shows Z as its state.
ended() {
  local state
  state=$(cut -d ' ' -f 3 "/proc/$running/stat" 2>/dev/null) || return 0
  [ "$state" = Z ]
}

# Waits for the program to end and fails unless it ended with status 0.
expect_clean_end() {
  wait_for "the program to end" ended
  local status=0
  wait "$running" || status=$?
  running=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}

# Whether the program holds the output open, and whether its run is over: the output is there
# and no longer open.
holds_output() { ls -l "/proc/$running/fd" 2>/dev/null | grep -qF "$output"; }
run_over() { [ -f "$output" ] && ! holds_output; }

# Files of assorted sizes in $files, listed in this order, and in $work/expected the join of
# alpha, bravo and delta, the ones the tests select.
make_documents() {
  files="$work/documents"
  mkdir "$files"
  head -c 5000 /dev/urandom >"$files/alpha.bin"
  : >"$files/bravo.txt"
  head -c 1500 /dev/urandom >"$files/charlie.dat"
  head -c 70000 /dev/urandom >"$files/delta.log"
  head -c 300 /dev/urandom >"$files/echo.bin"
  cat "$files/alpha.bin" "$files/bravo.txt" "$files/delta.log" >"$work/expected"
}
