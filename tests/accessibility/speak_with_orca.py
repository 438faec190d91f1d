"""What Orca says while a person uses the program by keyboard alone.

Sessions, each with the program started anew: the window walked by Tab, files selected by
keyboard and joined; a run from a slow stick, heard as it starts and goes on, stopped by Esc within
a second, and the window closed by Esc; the Warning and Exit boxes of an output that cannot be
created, each read as an alert and dismissed by Enter; a join refused for want of room, its box
heard; a run checked against the list beside its parts, whose outcome is heard; the question
before joining a set of parts with one missing, its buttons walked by Tab, Esc going back and OK
joining; the question before joining files that are each a whole video; and a join onto a stick,
read back from it, whose outcome is heard.
Usage: speak_with_orca.py PROGRAM DOCUMENTS EXPECTED STICK_DIRECTORY ORCA_LOG
"""

import filecmp
import os
import pwd
import re
import subprocess
import sys
import time
import zlib

COMPLETE = "Joining complete - close this window"
CANCELLED = "Joining cancel - close this window"


# The programs started here, ended on a failure.
started = []


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    for process in started:
        if process.poll() is None:
            process.kill()
    sys.exit(1)


class Speech:
    """Orca's utterances, read from its log as it grows, each heard at most once, in order."""

    PATTERN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")

    def __init__(self, path):
        self.log = open(path, encoding="utf-8", errors="replace")
        self.partial = ""  # a line still being written
        self.heard = []
        self.next = 0

    def read(self):
        *lines, self.partial = (self.partial + self.log.read()).split("\n")
        for line in lines:
            match = self.PATTERN.search(line)
            if match:
                self.heard.append(match.group(1))

    def expect(self, pattern, seconds=30):
        """Waits for an utterance that matches, after the last one expected, and returns it."""
        deadline = time.monotonic() + seconds
        while True:
            self.read()
            for index in range(self.next, len(self.heard)):
                if re.search(pattern, self.heard[index]):
                    self.next = index + 1
                    return self.heard[index]
            if time.monotonic() > deadline:
                fail(f"Orca did not say /{pattern}/; it said {self.heard[self.next:]}")
            time.sleep(0.05)


def key(*keys):
    # To the focused window, as a keyboard does.
    subprocess.run(["xdotool", "key", *keys], check=True)


def start(program, directory, *names):
    # What it prints goes beside Orca's log, where a failed test shows it.
    output = open(os.path.join(os.path.dirname(sys.argv[5]), f"program-{len(started) + 1}.log"), "w")
    process = subprocess.Popen([program, *names], cwd=directory, stdout=output,
                               stderr=subprocess.STDOUT)
    started.append(process)
    return process


def wait_for_focus(process):
    """Waits until the window system gives the program's window the keys: Orca may speak of the
    window a moment before, and a key sent then goes elsewhere."""
    def focused():
        windows = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(process.pid), "--name", "^Plyweld$"],
            capture_output=True, text=True).stdout.split()
        focus = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True,
                               text=True).stdout.strip()
        return focus in windows
    if not within(30, focused):
        fail("the program's window did not get the focus")


def holds_open(process, path):
    try:
        return any(os.path.realpath(f"/proc/{process.pid}/fd/{fd}") == path
                   for fd in os.listdir(f"/proc/{process.pid}/fd"))
    except FileNotFoundError:
        return False


def within(seconds, condition):
    """Whether the condition comes true within the time, polled often."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if condition():
            return True
        time.sleep(0.01)
    return condition()


def expect_end(process):
    try:
        status = process.wait(timeout=30)
    except subprocess.TimeoutExpired:
        fail("the program did not end")
    if status != 0:
        fail(f"the program ended with status {status}")


def tab_through(speech, *utterances):
    for utterance in utterances:
        key("Tab")
        speech.expect(utterance)


def walk_select_and_join(speech, program, documents, expected):
    output = os.path.join(documents, "joinedfiles.txt")
    process = start(program, documents)
    speech.expect(r"^Plyweld frame")
    wait_for_focus(process)
    speech.expect(r"^Select files to join\.$")
    speech.expect(r"^List with 5 items")
    # Each control by its name and role; Join, disabled while nothing is selected, is passed.
    tab_through(speech, r"^Folders\.$", r"^Drive combo box", r"^Join files to text",
                r"^Cancel push button", r"^Select files to join\.$")

    # The file under the cursor, whether it is selected, and the total.
    key("shift+Down")  # alpha.bin and bravo.txt, which is empty
    speech.expect(r"^bravo\.txt")
    speech.expect(r"^selected, Seleted 5000 bytes")
    key("ctrl+Down")
    speech.expect(r"^charlie\.dat")
    speech.expect(r"^not selected, Seleted 5000 bytes")
    key("ctrl+Down")
    speech.expect(r"^delta\.log")
    speech.expect(r"^not selected")
    key("ctrl+space")
    speech.expect(r"^selected, Seleted 75000 bytes")

    # Join, enabled now (Orca would add "grayed"), and the run's end by the button's caption.
    tab_through(speech, r"^Folders\.$", r"^Drive combo box", r"^Join files to text",
                r"^Join push button\.$")
    key("space")
    speech.expect(COMPLETE)
    if not within(10, lambda: not holds_open(process, output)):
        fail("the output is still open after the run")
    if not filecmp.cmp(expected, output, shallow=False):
        fail("the output is not alpha.bin, bravo.txt and delta.log joined")
    key("space")
    expect_end(process)


def stop_a_slow_run(speech, program, sticks):
    stick = os.path.join(sticks, "stick.bin")
    output = os.path.join(sticks, "joinedfiles.txt")
    process = start(program, sticks)
    speech.expect(r"^Plyweld frame")
    wait_for_focus(process)
    speech.expect(r"^List with 1 item")
    key("ctrl+space")
    tab_through(speech, r"^Folders\.$", r"^Drive combo box", r"^Join files to text",
                r"^Join push button\.$")
    key("space")
    # The run's start: the focus goes to Cancel; then its progress, at Orca's own pace.
    speech.expect(r"^Cancel push button")
    speech.expect(r"^\d+ percent")
    if not holds_open(process, output):
        fail("the run from the slow stick was over before Esc")
    pressed = time.monotonic()
    key("Escape")
    if not within(1.0, lambda: not holds_open(process, output)):
        fail("Esc did not stop the run within a second")
    print(f"Esc stopped the run in {time.monotonic() - pressed:.2f} s")
    speech.expect(CANCELLED)
    if not 0 < os.path.getsize(output) < os.path.getsize(stick):
        fail(f"the stopped run wrote {os.path.getsize(output)} bytes")
    pressed = time.monotonic()
    key("Escape")
    if not within(1.0, lambda: process.poll() is not None):
        fail("Esc did not close the window within a second")
    print(f"Esc closed the window in {time.monotonic() - pressed:.2f} s")
    expect_end(process)


def hear_the_boxes(speech, program, documents):
    process = start(program, documents)
    speech.expect(r"^Plyweld frame")
    wait_for_focus(process)
    speech.expect(r"^List with \d+ items")  # the first output is there now
    key("shift+Down")
    speech.expect(r"^selected, Seleted 5000 bytes")
    tab_through(speech, r"^Folders\.$", r"^Drive combo box", r"^Join files to text")
    # The name replaces the selected text, typed at a person's pace; its directory does not exist.
    subprocess.run(["xdotool", "type", "--delay", "150", "missing/joined.txt"], check=True)
    tab_through(speech, r"^Join push button\.$")
    key("space")
    speech.expect(r"^alert Warning")
    speech.expect(r"^This file \(.*/missing/joined\.txt\) can't create\.\.\.$")
    speech.expect(r"^OK push button")
    key("Return")
    speech.expect(r"^alert Exit")
    speech.expect(r"^Joining failed!$")
    speech.expect(r"^OK push button")
    key("Return")
    # Back in the window, where the focus has gone to Cancel: Esc there is heard as it acts.
    speech.expect(r"^Cancel push button")
    wait_for_focus(process)
    key("Escape")
    speech.expect(CANCELLED)
    key("Escape")
    expect_end(process)


def hear_a_join_refused_for_room(speech, program, work):
    """A source of 8 TiB, sparse so that it costs nothing, is more than the volume has free: the
    run is refused before its output exists, and the box says why."""
    room = os.path.join(work, "room")
    os.mkdir(room)
    huge = os.path.join(room, "huge.bin")
    with open(huge, "wb") as file:
        file.truncate(8 << 40)
    if os.statvfs(room).f_bavail * os.statvfs(room).f_frsize >= 8 << 40:
        fail("the volume of the test has 8 TiB free: no join is too large for it here")
    output = os.path.join(room, "joinedfiles.txt")
    process = start(program, room)
    speech.expect(r"^Plyweld frame")
    wait_for_focus(process)
    speech.expect(r"^List with 1 item")
    key("ctrl+space")
    tab_through(speech, r"^Folders\.$", r"^Drive combo box", r"^Join files to text",
                r"^Join push button\.$")
    key("space")
    # A run that begins would write terabytes: it is stopped at once.
    if within(2, lambda: os.path.exists(output)):
        key("Escape")
        fail("the run began")
    speech.expect(r"^alert Warning")
    speech.expect(r"^This file \(.*/room/joinedfiles\.txt\) can't create\.\.\. The selected files "
                  r"come to 8 TiB; its volume has [\d.]+ [KMGT]iB free\.$")
    speech.expect(r"^OK push button")
    key("Return")
    speech.expect(r"^alert Exit")
    speech.expect(r"^Joining failed!$")
    speech.expect(r"^OK push button")
    key("Return")
    speech.expect(r"^Cancel push button")
    wait_for_focus(process)
    key("Escape")
    speech.expect(CANCELLED)
    key("Escape")
    expect_end(process)
    if os.listdir(room) != ["huge.bin"]:
        fail(f"the refused join left {os.listdir(room)}")


def join_first_two(speech, program, directory, items, total, name):
    """Started in a directory of so many items, the first two selected by Shift+Down (their total
    heard), the name typed at a person's pace and Join pressed: the run heard complete."""
    process = start(program, directory)
    speech.expect(r"^Plyweld frame")
    wait_for_focus(process)
    speech.expect(rf"^List with {items} items")
    key("shift+Down")
    speech.expect(rf"^selected, Seleted {total} bytes")
    tab_through(speech, r"^Folders\.$", r"^Drive combo box", r"^Join files to text")
    subprocess.run(["xdotool", "type", "--delay", "150", name], check=True)
    tab_through(speech, r"^Join push button\.$")
    key("space")
    speech.expect(COMPLETE)
    return process


def hear_the_check(speech, program):
    """Two parts beside the .sfv a file manager wrote for them and their joined file: the run's
    end is heard, then the outcome of the check, naming the list."""
    directory = os.path.join(os.path.dirname(sys.argv[5]), "checked")
    os.mkdir(directory)
    parts = [bytes(range(256)) * 4000, b"split" * 30000]
    lines = ""
    for number, part in enumerate(parts, 1):
        with open(os.path.join(directory, f"clip.00{number}"), "wb") as file:
            file.write(part)
        lines += f"clip.00{number} {zlib.crc32(part):08X}\r\n"
    lines += f"clip.bin {zlib.crc32(b''.join(parts)):08X}\r\n"
    with open(os.path.join(directory, "clip.sfv"), "w", newline="") as file:
        file.write(lines)
    join_first_two(speech, program, directory, 3, 1174000, "clip.bin")
    speech.expect(r"^Checked against clip\.sfv: the joined file and the 2 parts match$")
    key("Escape")


def go_back_then_join(speech, process, output, expected):
    """A question heard with Cancel focused: Esc goes back to Join with nothing written; Join
    again and OK joins, the run heard complete with the output holding what is expected."""
    key("Escape")
    speech.expect(r"^Join push button")
    if os.path.exists(output):
        fail("going back from the question wrote the output")
    key("space")
    speech.expect(r"^alert Warning")
    tab_through(speech, r"^OK push button")
    key("Return")
    speech.expect(COMPLETE)
    with open(output, "rb") as joined:
        if joined.read() != expected:
            fail(f"the output is not what was asked about, joined: {output}")
    key("space")
    expect_end(process)


def hear_the_question(speech, program, parts):
    """A set with a part missing: Join asks first, read as an alert with its text and its
    buttons, Cancel first; Esc goes back with nothing written, and OK joins."""
    os.makedirs(parts)
    for number in 1, 2, 3:
        with open(os.path.join(parts, f"clip.part{number}"), "wb") as part:
            part.write(bytes([number]) * 3000)
    output = os.path.join(parts, "clip")
    process = start(program, parts)
    speech.expect(r"^Plyweld frame")
    wait_for_focus(process)
    speech.expect(r"^List with 3 items")
    key("ctrl+space", "ctrl+Down", "ctrl+Down", "ctrl+space")  # clip.part1 and clip.part3
    speech.expect(r"^selected, Seleted 6000 bytes")
    # The output's name is the parts' own, selected as the focus comes (Orca says the selection
    # one character short here, the default name's too).
    tab_through(speech, r"^Folders\.$", r"^Drive combo box", r"^Join files to text")
    speech.expect(r"^clip? selected\.$")
    tab_through(speech, r"^Join push button\.$")
    key("space")
    speech.expect(r"^alert Warning")
    speech.expect(r"^Missing part: clip\.part2\. Join anyway\?$")
    speech.expect(r"^Cancel push button")
    tab_through(speech, r"^OK push button")
    key("shift+Tab")
    speech.expect(r"^Cancel push button")
    go_back_then_join(speech, process, output, bytes([1]) * 3000 + bytes([3]) * 3000)


def hear_whole_files(speech, program, directory):
    """Two files that begin as MP4 videos do, a camera's chapters: Join asks first, read as an
    alert with its text and its buttons, Cancel first; Esc goes back with nothing written, and OK
    joins."""
    os.makedirs(directory)
    chapters = []
    for number in 1, 2:
        chapter = b"\x00\x00\x00\x18ftypmp42" + bytes([number]) * 3000
        with open(os.path.join(directory, f"GX0{number}0042.MP4"), "wb") as video:
            video.write(chapter)
        chapters.append(chapter)
    output = os.path.join(directory, "joinedfiles.txt")
    process = start(program, directory)
    speech.expect(r"^Plyweld frame")
    wait_for_focus(process)
    speech.expect(r"^List with 2 items")
    key("ctrl+space", "ctrl+Down", "ctrl+space")
    speech.expect(r"^selected, Seleted 6024 bytes")
    tab_through(speech, r"^Folders\.$", r"^Drive combo box", r"^Join files to text",
                r"^Join push button\.$")
    key("space")
    speech.expect(r"^alert Warning")
    speech.expect(r"^These 2 files are MP4 videos, each a video of its own: joined byte for byte "
                  r"they do not make one video\. Join anyway\?$")
    speech.expect(r"^Cancel push button")
    go_back_then_join(speech, process, output, b"".join(chapters))


def hear_the_volumes(speech, program, directory):
    """zip's volumes, written by zip itself, the program started on one of them as a file manager
    starts it: all three are selected, and Join asks first, read as an alert that says what they
    are and what to do instead, Cancel first; Esc goes back with nothing written, and OK joins."""
    os.makedirs(directory)
    with open(os.path.join(directory, "source"), "wb") as source:
        source.write(os.urandom(150000))
    subprocess.run(["zip", "-q", "-s", "64k", "archive.zip", "source"], cwd=directory, check=True)
    os.remove(os.path.join(directory, "source"))
    volumes = b""
    for name in "archive.z01", "archive.z02", "archive.zip":
        with open(os.path.join(directory, name), "rb") as volume:
            volumes += volume.read()
    output = os.path.join(directory, "joinedfiles.txt")
    process = start(program, directory, "archive.z02")
    speech.expect(r"^Plyweld frame")
    wait_for_focus(process)
    speech.expect(r"^List with 3 items")
    tab_through(speech, r"^Folders\.$", r"^Drive combo box", r"^Join files to text",
                r"^Join push button\.$")
    key("space")
    speech.expect(r"^alert Warning")
    speech.expect(r"^These 3 files are the volumes of one zip archive: joined byte for byte they "
                  r"do not make one archive\. Open archive\.zip with an archiver instead\. Join "
                  r"anyway\?$")
    speech.expect(r"^Cancel push button")
    go_back_then_join(speech, process, output, volumes)


def hear_the_read_back(speech, program):
    """Two files on a stick, mounted where desktops mount them, joined there: the run's end is
    heard, then that the stick gave back the bytes written."""
    if os.geteuid() != 0:
        print("not root: no stick mounted, its read-back not heard")
        return
    user = pwd.getpwuid(os.geteuid()).pw_name
    point = f"/run/media/{user}/plyweld-orca-{os.getpid()}"
    os.makedirs(point)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=16m", "plyweld-orca", point], check=True)
    try:
        parts = [b"stick" * 20000, bytes(range(256)) * 400]
        for number, part in enumerate(parts, 1):
            with open(os.path.join(point, f"film.00{number}"), "wb") as file:
                file.write(part)
        process = join_first_two(speech, program, point, 2, 202400, "film.mkv")
        speech.expect(r"^Read back from the stick: the same bytes as the 2 files$")
        with open(os.path.join(point, "film.mkv"), "rb") as file:
            if file.read() != b"".join(parts):
                fail("film.mkv is not the two parts joined")
        key("Escape")
        expect_end(process)
    finally:
        subprocess.run(["umount", point], check=False)
        os.rmdir(point)


def main():
    program, documents, expected, sticks, log = sys.argv[1:6]
    speech = Speech(log)
    walk_select_and_join(speech, program, documents, expected)
    stop_a_slow_run(speech, program, sticks)
    hear_the_boxes(speech, program, documents)
    hear_a_join_refused_for_room(speech, program, os.path.dirname(log))
    hear_the_check(speech, program)
    hear_the_question(speech, program, os.path.join(os.path.dirname(log), "parts"))
    hear_whole_files(speech, program, os.path.join(os.path.dirname(log), "chapters"))
    hear_the_volumes(speech, program, os.path.join(os.path.dirname(log), "volumes"))
    hear_the_read_back(speech, program)
    print("Orca said every control's name and role, the files' states and the total, the run's "
          "start, progress and end, the boxes' texts, the outcome of a check, the questions "
          "before a join, an archive's volumes started on one, and what a stick gave back")


main()
