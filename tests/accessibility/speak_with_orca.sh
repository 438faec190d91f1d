#!/usr/bin/env bash
# The built program with the Orca screen reader, as a blind person uses it: a virtual X server
# with a window manager, a session bus, the accessibility bus, speech-dispatcher speaking to no
# sound card, and Orca, whose debug log holds every utterance. speak_with_orca.py drives the
# program by keyboard and checks what Orca said. Every setting lives in the test's own home.
# Usage: speak_with_orca.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
shots=""
# shellcheck source=../support/e2e/x_session.sh
source "$here/../support/e2e/x_session.sh"

for tool in orca openbox speech-dispatcher gsettings nbdkit nbdfuse fusermount3; do
  command -v "$tool" >/dev/null || fail "$tool is missing: run scripts/install-deps"
done

export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
# No sound card: libao's null driver takes the speech.
printf 'default_driver=null\n' >"$HOME/.libao"
printf 'AudioOutputMethod "libao"\nInclude "/etc/speech-dispatcher/modules/*.conf"\n' \
  >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

# shellcheck source=accessibility_bus.sh
source "$here/accessibility_bus.sh"
# speech-dispatcher leaves the process group that Orca starts it in. It is waited for, so that it
# writes nothing into the work directory after that is removed.
end_speech() {
  local pid_file="$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" pid
  [ -s "$pid_file" ] || return 0
  pid=$(cat "$pid_file")
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
}
slow=""
unmount_slow() {
  if [ -n "$slow" ]; then fusermount3 -u "$slow" 2>/dev/null || true; fi
}
trap 'unmount_slow; end_buses; end_speech; finish' EXIT

gsettings set org.gnome.desktop.interface toolkit-accessibility true
start_bus openbox >"$work/openbox.log" 2>&1

# Orca writes its log through a buffer; this copy writes each line as it comes. Orca refuses to
# start beside any other Orca of the same user on the machine; this one has a session of its own.
sed -e 's/open(args\.debug_file, .w.)/open(args.debug_file, "w", buffering=1)/' \
  -e 's/^    if otherOrcas():$/    if False:/' "$(command -v orca)" >"$work/orca"
[ "$(grep -c -e 'buffering=1' -e '^    if False:$' "$work/orca")" -eq 2 ] ||
  fail "the orca script is no longer as this test expects"
start_bus /usr/bin/python3 "$work/orca" --debug-file "$work/orca-debug.out" >"$work/orca.log" 2>&1
wait_for "Orca to speak" grep -q "SPEECH OUTPUT" "$work/orca-debug.out"

make_documents

# A slow stick: a regular file whose reads wait 5 ms for each request, so that a run lasts long
# enough to be heard. How many bytes a request brings depends on how far the system reads ahead,
# which differs with the moves and the load: at 512 MiB a loaded machine's Orca, slower still,
# heard its first percentage only once the run was over. At 4 GiB the run outlasts it; Esc ends
# it early. Its directory holds nothing else.
sticks="$work/stick"
mkdir "$sticks"
slow="$sticks/stick.bin"
: >"$slow"
[ -c /dev/fuse ] || fail "the slow stick needs FUSE, and /dev/fuse is missing"
start_bus nbdfuse "$slow" --command nbdkit -s --filter=delay pattern 4G rdelay=5ms \
  >"$work/nbdfuse.log" 2>&1
wait_for "the slow stick" test -s "$slow"

/usr/bin/python3 "$here/speak_with_orca.py" "$program" "$files" "$work/expected" "$sticks" \
  "$work/orca-debug.out" || fail "what Orca said was not as expected"
echo "Orca spoke the window, the selection, the run and the boxes as expected"
