#!/usr/bin/env bash
# The built program as a screen reader meets it: under a virtual X server with a session bus and
# an accessibility bus of its own, the program's tree of accessible objects is read and used by
# join_by_screen_reader.py. Everything started here is ended here.
# Usage: join_by_screen_reader.sh PROGRAM
set -euo pipefail

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
shots=""
# shellcheck source=../support/e2e/x_session.sh
source "$here/../support/e2e/x_session.sh"

# shellcheck source=accessibility_bus.sh
source "$here/accessibility_bus.sh"

make_documents

(cd "$files" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$program") >"$work/program.log" 2>&1 &
running=$!

/usr/bin/python3 "$here/join_by_screen_reader.py" "$running" "$work/expected" \
  "$files/joinedfiles.txt" || fail "the screen reader's run failed"
expect_clean_end
echo "joined by screen reader as expected"
