#!/usr/bin/env python3
"""Presses a key in the display of $DISPLAY and waits until a file written in a directory is
closed, as a person meets a join: from the key press on Join to the close of the output.

    key_to_close.py DIRECTORY KEY

Prints the monotonic seconds (CLOCK_MONOTONIC, the clock the program's own times are on) of the
key press and of the first close of a file written in the directory after it."""
import ctypes
import os
import select
import struct
import subprocess
import sys
import time

IN_CLOSE_WRITE = 0x00000008
EVENT = struct.Struct("iIII")


def main():
    directory, key = sys.argv[1:3]
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    watch = libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
    if watch < 0 or libc.inotify_add_watch(watch, directory.encode(), IN_CLOSE_WRITE) < 0:
        sys.exit(f"key_to_close: cannot watch {directory}: {os.strerror(ctypes.get_errno())}")
    pressed = time.monotonic()
    subprocess.run(["xdotool", "key", key], check=True)
    while True:
        ready, _, _ = select.select([watch], [], [], 600)
        if not ready:
            sys.exit(f"key_to_close: no file was closed in {directory} within"
                     f" {time.monotonic() - pressed:.1f} s")
        data = os.read(watch, 65536)
        closed = time.monotonic()
        offset = 0
        while offset + EVENT.size <= len(data):
            _, mask, _, length = EVENT.unpack_from(data, offset)
            offset += EVENT.size + length
            if mask & IN_CLOSE_WRITE:
                print(f"{pressed:.6f} {closed:.6f}")
                return


main()
