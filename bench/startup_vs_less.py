#!/usr/bin/env python3
"""Start-up of voyalog against less, side by side, in a pseudo-terminal of 80x25.

Measures the time from the start of the process (fork and exec) until its first
screen is on the terminal: voyalog's main menu (its last entry drawn), and less
showing a two-line file (its second line). Runs the two in turn, pair by pair,
and prints the median of each and the median of the ratios.

  bench/startup_vs_less.py BUILD/bin/voyalog SAMPLE_FOLDER [RUNS]
"""
import fcntl, os, shutil, statistics, struct, subprocess, sys, tempfile, termios, time


def time_to_screen(argv, cwd, marker, quit_keys):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8", LESS="", LESSOPEN="")
    start = time.perf_counter()
    child = subprocess.Popen(argv, cwd=cwd, env=env, stdin=slave, stdout=slave, stderr=slave,
                             start_new_session=True, close_fds=True)
    os.close(slave)
    seen = b""
    while marker not in seen:
        chunk = os.read(master, 65536)
        if not chunk:
            raise RuntimeError(f"{argv[0]} ended before its screen: {seen[-200:]!r}")
        seen += chunk
    elapsed = time.perf_counter() - start
    os.write(master, quit_keys)
    try:
        while os.read(master, 65536):
            pass
    except OSError:
        pass
    child.wait()
    os.close(master)
    return elapsed


def main():
    voyalog, sample = os.path.abspath(sys.argv[1]), sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 40
    less = shutil.which("less")
    with tempfile.TemporaryDirectory() as work:
        shutil.copy(os.path.join(sample, "VOYALOG.PRM"), work)
        two_lines = os.path.join(work, "two.txt")
        with open(two_lines, "w") as f:
            f.write("first line of two\nsecond line of two\n")
        pair = lambda: (
            time_to_screen([voyalog], work, b"SHELL TO DOS", b"qy\r"),
            time_to_screen([less, two_lines], work, b"second line of two", b"q"),
        )
        pair()  # warm-up
        results = [pair() for _ in range(runs)]
    v = statistics.median(r[0] for r in results)
    l = statistics.median(r[1] for r in results)
    ratio = statistics.median(r[0] / r[1] for r in results)
    print(f"{runs} pairs: voyalog {v * 1000:.2f} ms, less {l * 1000:.2f} ms, "
          f"ratio voyalog/less {ratio:.2f} (median of pairs; goal 1.10 or less)")


if __name__ == "__main__":
    main()
