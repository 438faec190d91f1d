# A virtual X display with a window manager (openbox), as on a desktop, for the runs of the real
# window, and the key presses of a person. Sourced by scripts/bench; needs $work and $bin.

display_server=""
window_manager=""

start_display() {
  local number
  local tool
  for tool in Xvfb xdotool openbox xprop; do
    command -v "$tool" >/dev/null ||
      { echo "$tool is missing (scripts/install-deps): the real window is left out" >&2; return 1; }
  done
  # A display number that looks free may be taken all the same: then the server ends at once,
  # and the next number is tried.
  for number in $(seq 40 99); do
    [ ! -e "/tmp/.X$number-lock" ] && [ ! -e "/tmp/.X11-unix/X$number" ] || continue
    Xvfb ":$number" -screen 0 1024x768x24 -nolisten tcp 2>"$work/xvfb.log" &
    display_server=$!
    window_display=":$number"
    for _ in $(seq 50); do
      running "$display_server" || break
      DISPLAY=$window_display xdotool getdisplaygeometry >/dev/null 2>&1 &&
        { start_window_manager && return 0; break; }
      sleep 0.1
    done
    stop_display
  done
  echo "Xvfb with openbox did not start: the real window is left out" >&2
  return 1
}

# Openbox manages the display once it has named itself on the root window.
start_window_manager() {
  DISPLAY=$window_display openbox --sm-disable >"$work/openbox.log" 2>&1 &
  window_manager=$!
  for _ in $(seq 100); do
    running "$window_manager" || return 1
    DISPLAY=$window_display xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
      return 0
    sleep 0.1
  done
  return 1
}

stop_display() {
  if [ -n "$window_manager" ]; then
    kill "$window_manager" 2>/dev/null || true
    wait "$window_manager" 2>/dev/null || true
    window_manager=""
  fi
  if [ -n "$display_server" ]; then
    kill "$display_server" 2>/dev/null || true
    wait "$display_server" 2>/dev/null || true
    display_server=""
  fi
}

# Whether a process of ours is running: one that has ended stays a zombie until it is waited for.
running() {
  local state
  state=$(cut -d ' ' -f 3 "/proc/$1/stat" 2>/dev/null) || return 1
  [ "$state" != Z ]
}

# Waits for the program's window to show and take the focus; prints its id.
focused_window() {
  local program=$1 window=""
  for _ in $(seq 600); do
    running "$program" || return 1
    [ -n "$window" ] ||
      window=$(DISPLAY=$window_display xdotool search --onlyvisible --name '^Plyweld$' 2>/dev/null |
        head -n 1)
    if [ -n "$window" ]; then
      DISPLAY=$window_display xdotool windowfocus "$window" 2>/dev/null || true
      [ "$(DISPLAY=$window_display xdotool getwindowfocus 2>/dev/null)" = "$window" ] &&
        { echo "$window"; return 0; }
    fi
    sleep 0.1
  done
  return 1
}

# Joins every file of a directory through the real window, its reads held to a rate if one is
# given: every file selected from the keyboard (but the last, a checksum list, where
# window_unselect_last is set), Tab to Join, Space. The program ends after the run;
# window_result is what plyweld_bench join prints, its seconds those a person meets: from the
# press of Space to the close of the output in window_output_directory (seen by inotify), or,
# where the output is read back, to the end of the run. Other work on the machine may take the X
# server away; then it is started again, once.
run_prefix=()
window_unselect_last=""
window_output_directory=""
window_join() {
  local attempt
  for attempt in 1 2; do
    running "$display_server" || start_display || fail "the X server went away" "$work/xvfb.log"
    window_run "$@" && return 0
    [ "$attempt" = 2 ] || stop_display
  done
  fail "the window did not show or take the focus on $window_display" "$work/window.log"
}

# The run is timed by the program itself; the script waits for its end without polling, so that
# what follows it (a sync of the output) comes at once. run_prefix may put a tracer in front.
window_run() {
  local directory=$1 rate=${2:-} program
  (
    cd "$directory"
    DISPLAY=$window_display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime \
      exec timeout 600 "${run_prefix[@]}" "$bin/plyweld_bench" window "$directory" ${rate:+"$rate"}
  ) >"$work/window.out" 2>"$work/window.log" &
  program=$!
  if ! focused_window "$program" >/dev/null; then
    kill "$program" 2>/dev/null || true
    wait "$program" 2>/dev/null || true
    cat "$work/xvfb.log" >>"$work/window.log"
    return 1
  fi
  DISPLAY=$window_display xdotool key Home shift+End ${window_unselect_last:+ctrl+space} \
    Tab Tab Tab Tab
  local pressed_closed
  pressed_closed=$(DISPLAY=$window_display "$top/bench/shell/key_to_close.py" \
    "$window_output_directory" space) || fail "no output was closed after Join" "$work/window.log"
  wait "$program" || fail "the window's run failed or did not end" "$work/window.log"
  # wall cpu gap long_gaps gaps joined end path: the wall from the key press, and the joined
  # part moved by as much.
  window_result=$(tail -n 1 "$work/window.out" | awk -v times="$pressed_closed" '{
    split(times, t, " "); pressed = t[1]; closed = t[2]
    started = $7 - $1
    if ($6 < $1) { $6 = $6 + started - pressed; $1 = $7 - pressed } else { $1 = closed - pressed; $6 = $1 }
    $1 = sprintf("%.6f", $1); $6 = sprintf("%.6f", $6); print }')
}
