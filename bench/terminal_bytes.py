#!/usr/bin/env python3
"""Bytes and write() calls voyalog sends to its terminal, beside their floors.

Runs voyalog under strace in an 80x25 tmux session and counts the writes to the
terminal: the terminal's set-up, the main menu's first draw, a clock tick at the
menu, and each key typed into the load screen's file name field.

  bench/terminal_bytes.py BUILD/bin/voyalog SAMPLE_FOLDER
"""
import os, re, shutil, subprocess, sys, tempfile, time

WRITE = re.compile(r'^\d+ +write\(1, "((?:\\x[0-9a-f]{2})*)", \d+\)')


def writes(trace):
    with open(trace) as f:
        return [bytes.fromhex(m.group(1).replace("\\x", "")) for m in map(WRITE.match, f) if m]


def main():
    voyalog, sample = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp()
    socket = os.path.basename(work)
    tmux = lambda *a: subprocess.run(["tmux", "-L", socket, *a], capture_output=True, text=True).stdout
    try:
        shutil.copytree(sample, work, dirs_exist_ok=True)
        trace = os.path.join(work, "trace")
        tmux("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-s", "b",
             f"cd {work} && env TERM=xterm-256color LANG=C.UTF-8 strace -f -e trace=write -xx "
             f"-s 100000 -o {trace} {voyalog}")
        until = lambda text: wait(lambda: text in tmux("capture-pane", "-p", "-t", "b"))
        until("SHELL TO DOS")
        time.sleep(0.2)
        start = writes(trace)
        menu = next(i for i, w in enumerate(start) if b"SHELL TO DOS" in w)
        wait(lambda: len(writes(trace)) > len(start))  # the next second
        tick = writes(trace)[len(start):]
        tmux("send-keys", "-t", "b", "l")
        until("FILE TO LOAD:")
        keys = []
        for key in "ATLANTIC":
            before = len(writes(trace))
            tmux("send-keys", "-t", "b", key)
            wait(lambda: len(writes(trace)) > before)
            keys.append(next(w for w in writes(trace)[before:] if key.encode() in w))
        tmux("send-keys", "-t", "b", "Escape")
    finally:
        tmux("kill-server")
        shutil.rmtree(work, ignore_errors=True)
    print(f"start to the main menu: {menu + 1} writes, {sum(map(len, start[:menu + 1]))} bytes; "
          f"the last, the whole main menu: {len(start[menu])} bytes (floor: the terminal's "
          f"set-up, then 1 write for the screen, as less)")
    print(f"clock tick at the menu: {len(tick)} writes, {sum(map(len, tick))} bytes")
    print(f"key typed in the file name field: {max(map(len, keys))} bytes at most, "
          f"{len(keys)} keys in {len(keys)} writes (floor: 1 byte; goal: 8 bytes)")


def wait(check, limit=10.0):
    end = time.monotonic() + limit
    while not check():
        if time.monotonic() > end:
            raise RuntimeError("the screen did not come")
        time.sleep(0.05)


if __name__ == "__main__":
    main()
