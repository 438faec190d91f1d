"""The program's window read and used through the accessibility bus, as a screen reader does.

Checks the role and name of every control, that the window is the one frame, the bars' values,
the selection total as a status whose changes are announced and as the description of the file
under the cursor; selects files by keyboard, presses Join through the button's own
action, and checks the output and what the Cancel button says afterwards.
Usage: join_by_screen_reader.py PROGRAM_PID EXPECTED_OUTPUT OUTPUT
"""

import filecmp
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

COMPLETE = "Joining complete - close this window"

# Role and name of each control that a person uses or reads.
CONTROLS = [
    ("list", "Select files to join"),
    ("list", "Folders"),
    ("combo box", "Drive"),
    ("text", "Join files to"),
    ("push button", "Join"),
    ("push button", "Cancel"),
    ("progress bar", "Joining file"),
    ("progress bar", "Joined"),
    ("status bar", "Seleted 0 bytes"),
]


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def pump_events():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, condition, seconds=120):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        pump_events()
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    fail(f"gave up waiting for {what}")


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find_window(pid):
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.get_process_id() == pid:
            for window in application:
                if window is not None and window.name == "Plyweld":
                    return window
    return None


def names_of(node):
    """Its own name and those of the labels that say what it is for, as a screen reader reads
    them; a combo box's own name is the item it shows."""
    names = [node.name] if node.name else []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(index).name for index in range(relation.getNTargets())]
    return names


def find(window, role, name):
    for node in descendants(window):
        if node.getRoleName() == role and name in names_of(node):
            return node
    return None


def control(window, role, name):
    node = find(window, role, name)
    if node is None:
        seen = sorted({(node.getRoleName(), *names_of(node)) for node in descendants(window)})
        fail(f"no {role} named {name!r}; the window holds {seen}")
    return node


def check_every_control(window):
    for role, name in CONTROLS:
        control(window, role, name)
    for node in descendants(window):
        focusable = node.getState().contains(pyatspi.STATE_FOCUSABLE)
        if focusable and not names_of(node):
            fail(f"a {node.getRoleName()} that takes the focus has no name")


def check_structure(window):
    """One frame, the window; the start panel groups its controls and is no window of its own, or
    a screen reader would follow no focus inside it."""
    if window.getRoleName() != "frame":
        fail(f"the window is a {window.getRoleName()}, not a frame")
    for node in descendants(window):
        if node.getRoleName() in ("frame", "window", "dialog"):
            fail(f"a {node.getRoleName()} {node.name!r} inside the window")
    files = control(window, "list", "Select files to join")
    if files.parent.getRoleName() != "panel":
        fail(f"the file list lies on a {files.parent.getRoleName()}, not on the panel")


def check_bar(window, name, value):
    bar = control(window, "progress bar", name).queryValue()
    if (bar.minimumValue, bar.maximumValue, bar.currentValue) != (0, 100, value):
        fail(f"the bar {name!r} reports {bar.currentValue} of {bar.minimumValue}..{bar.maximumValue}")


def key(*keys):
    subprocess.run(["xdotool", "key", *keys], check=True)


def select_by_keyboard(pid):
    window_id = wait_for(
        "the X window",
        lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(pid), "--name", "^Plyweld$"],
            capture_output=True,
            text=True,
        ).stdout.split(),
    )[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window_id], check=True)
    # The focus starts in the file list: alpha and bravo by Shift, delta added by Ctrl+Space.
    key("Home", "shift+Down", "ctrl+Down", "ctrl+Down", "ctrl+space")


def main():
    pid, expected, output = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    window = wait_for("the window on the accessibility bus", lambda: find_window(pid))
    wait_for("every control", lambda: find(window, "status bar", "Seleted 0 bytes"))
    check_every_control(window)
    check_structure(window)
    check_bar(window, "Joining file", 0)
    check_bar(window, "Joined", 0)

    announced = []
    status = control(window, "status bar", "Seleted 0 bytes")
    pyatspi.Registry.registerEventListener(
        lambda event: announced.append(event.source.name) if event.source == status else None,
        "object:property-change:accessible-name",
    )
    select_by_keyboard(pid)
    total = "Seleted 75000 bytes"
    wait_for("the new total to be announced", lambda: total in announced)
    if status.name != total:
        fail(f"the status reads {status.name!r}")
    files = control(window, "list", "Select files to join")
    chosen = [item.name for item in files if item.getState().contains(pyatspi.STATE_SELECTED)]
    if chosen != ["alpha.bin", "bravo.txt", "delta.log"]:
        fail(f"the file list reports {chosen} as selected")
    # The file under the cursor, the last one selected, says so and the total after its name.
    current = [item for item in files if item.getState().contains(pyatspi.STATE_FOCUSED)]
    described = [(item.name, item.description) for item in current]
    if described != [("delta.log", f"selected, {total}")]:
        fail(f"the file under the cursor is described as {described}")

    join = control(window, "push button", "Join")
    if not join.getState().contains(pyatspi.STATE_ENABLED):
        fail("Join is not enabled after the selection")
    join.queryAction().doAction(0)
    cancel = wait_for("the run to end", lambda: find(window, "push button", COMPLETE))
    check_bar(window, "Joined", 100)
    if not filecmp.cmp(expected, output, shallow=False):
        fail("the output is not alpha.bin, bravo.txt and delta.log joined")

    cancel.queryAction().doAction(0)
    print(f"joined {os.path.getsize(output)} bytes; the controls were named and the total announced")


main()
