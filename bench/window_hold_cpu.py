#!/usr/bin/env python3
"""The CPU share of a window run while s3mdemo's picture show holds a picture (2 seconds, 140 ticks),
on a private Xvfb server in real time: the program's CPU time over the hold's wall time, for each hold.

    bench/window_hold_cpu.py [BUILD_DIR] [PROGRAM ...]

PROGRAM defaults to BUILD_DIR/bin/s3mdemo; give a second build of it (one that presents every refresh)
to compare. The run ends with a scripted key after the last hold; it takes about two minutes.
"""
import os
import subprocess
import sys
import tempfile
import time

from xvfb_server import start_xvfb

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
HOLD_SECONDS = 140 / 70.0  # the hold in timer ticks of the show's 70 Hz timer
MARGIN = 0.15


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def measure(program, data):
    server, display = start_xvfb()
    folder = tempfile.mkdtemp(prefix="hold-cpu-")
    trace = os.path.join(folder, "trace")
    env = dict(os.environ, DISPLAY=display)
    show = subprocess.Popen([program, "--clock=real", "--data=" + data, "--trace=" + trace, "--key-at=9500"],
                            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    shares, seen = [], 0
    while show.poll() is None:
        time.sleep(0.02)
        try:
            with open(trace) as f:
                lines = f.readlines()
        except OSError:
            continue
        # The picture show's holds: a wait of 140 ticks right after a reveal's last step.
        holds = [l for i, l in enumerate(lines) if "\twait\tticks=140" in l and i > 0 and "\treveal\t" in lines[i - 1]]
        if len(holds) > seen:
            seen = len(holds)
            time.sleep(MARGIN)
            begin_wall, begin_cpu = time.monotonic(), cpu_seconds(show.pid)
            time.sleep(HOLD_SECONDS - 2 * MARGIN)
            shares.append((cpu_seconds(show.pid) - begin_cpu) / (time.monotonic() - begin_wall))
    server.terminate()
    server.wait()
    return shares


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    programs = sys.argv[2:] or [os.path.join(build, "bin", "s3mdemo")]
    for program in programs:
        shares = measure(program, os.path.join(build, "data"))
        text = " ".join("%.1f%%" % (100 * s) for s in shares)
        mean = 100 * sum(shares) / len(shares) if shares else 0
        print("%s: CPU during each hold %s (mean %.1f%%)" % (program, text, mean))


if __name__ == "__main__":
    main()
