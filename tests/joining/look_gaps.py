#!/usr/bin/env python3
"""The program's looks at events during a run, from an strace of it (-ttt, polls, the output's
creation, its writes, its flush where the program waits for one, and its closing): the gaps
between two polls from the moment the output holds FROM_BYTES (before that the medium may
still be taking bursts) to the first poll after the output was closed, and how long a flush that
the program waited for took. A flush that the kernel makes while the program goes on looking at
events is not a call of the program's: its time is in the gaps.

Usage: look_gaps.py TRACE OUTPUT_NAME FROM_BYTES LONGEST_MS SHARE_OVER_FRAME
Fails unless no more than SHARE_OVER_FRAME of the gaps exceed 16 ms, none exceeds LONGEST_MS,
and the last flush waited for took no more than LONGEST_MS."""
import re
import sys

FRAME = 0.016
CALL = re.compile(r"(?:(\d+)\s+)?(\d+\.\d+)\s+(\w+)\((.*)")
UNFINISHED = re.compile(r"(.*?)\s*<unfinished \.\.\.>$")
RESUMED = re.compile(r"(?:(\d+)\s+)?\d+\.\d+\s+<\.\.\. (\w+) resumed>(.*)")
RESULT = re.compile(r"(.*?)\)\s+=\s+(-?\d+)")


def calls(trace):
    """Each finished call as (thread, start time, name, arguments and result), with the calls
    that other threads cut in two (unfinished, then resumed) put together again."""
    pending = {}
    for line in open(trace, encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        resumed = RESUMED.match(line)
        if resumed:
            thread, call, rest = resumed.groups()
            if (thread, call) in pending:
                time, head = pending.pop((thread, call))
                yield thread, time, call, head + rest
            continue
        match = CALL.match(line)
        if not match:
            continue
        thread, time, call, rest = match.groups()
        unfinished = UNFINISHED.match(rest)
        if unfinished:
            pending[(thread, call)] = (time, unfinished.group(1))
        else:
            yield thread, time, call, rest


def main():
    trace, name, from_bytes, longest_ms, share = sys.argv[1:6]
    from_bytes, longest, share = int(from_bytes), float(longest_ms) / 1000, float(share)
    output = None
    run_thread = None
    written = 0
    start = None
    polls = []
    flush = None
    closed = None
    for thread, time, call, rest in calls(trace):
        result = RESULT.match(rest)
        if not result:
            continue
        arguments, value = result.group(1), int(result.group(2))
        descriptor = arguments.split(",", 1)[0]
        time = float(time)
        if call == "openat" and name in arguments and "O_CREAT" in arguments and value >= 0:
            # The thread that creates the output is the one that runs the join and looks at
            # events; the output opened again later is its reading back.
            output, run_thread, written, start, polls = str(value), thread, 0, None, []
        elif call == "write" and descriptor == output and value > 0:
            written += value
            if start is None and written >= from_bytes:
                start = time
        elif call in ("fdatasync", "fsync") and descriptor == output:
            end = rest.rsplit("<", 1)[-1].rstrip(">")
            flush = (time, float(end) if re.fullmatch(r"\d+\.\d+", end) else 0.0)
        elif call == "close" and descriptor == output and closed is None:
            closed = time
        elif call in ("poll", "ppoll") and thread == run_thread:
            polls.append(time)
    if start is None or closed is None:
        sys.exit(f"the trace shows no output of {from_bytes} bytes, or its closing")
    if flush is None:
        flush = (closed, 0.0)
    ended = max(closed, flush[0] + flush[1])
    after = [time for time in polls if time > ended][:1]
    looks = [time for time in polls if start <= time <= ended] + after
    gaps = [later - earlier for earlier, later in zip(looks, looks[1:])]
    over = sum(gap > FRAME for gap in gaps)
    print(f"{len(gaps)} gaps between looks from then on: longest {max(gaps) * 1000:.1f} ms, "
          f"{over} over 16 ms; the last flush waited for took {flush[1] * 1000:.1f} ms")
    if not gaps or over > share * len(gaps) or max(gaps) > longest or flush[1] > longest:
        sys.exit("the looks did not stay within a frame")


main()
