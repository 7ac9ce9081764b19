#!/usr/bin/env python3
"""Capture speed: each show captured headless in virtual time, as the show's length over the capture's
wall time, at 1, 2 and all threads (one per core) and at the default thread count, with the peak
memory of the run.

    bench/capture_speed.py [BUILD_DIR] [CAPTURE_PARENT] [RUNS]

BUILD_DIR defaults to build/release; the captures go to fresh folders in CAPTURE_PARENT (default /tmp)
and are removed. Each case runs RUNS times (default 3); the best run and the median are reported, the
best being the one that other load on the machine disturbed least.
"""
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from machine_clock import refresh_hz

SHOWS = ["moddemo", "s3mdemo", "intro"]


def capture_once(program, data, parent, threads):
    folder = tempfile.mkdtemp(prefix="capture-speed-", dir=parent)
    command = [program, "--headless", "--data=" + data, "--capture=" + folder]
    if threads:
        command.append("--capture-threads=%d" % threads)
    start = time.monotonic()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    frames = sum(1 for name in os.listdir(folder) if name.endswith(".png"))
    shutil.rmtree(folder)
    return seconds, frames, usage.ru_maxrss / 1024.0


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    parent = sys.argv[2] if len(sys.argv) > 2 else "/tmp"
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    data = os.path.join(build, "data")
    cores = os.cpu_count() or 1
    refreshes_per_second = refresh_hz(build)
    print("show      threads  frames  show s  best s  median s  best   median  peak MB")
    for show in SHOWS:
        program = os.path.join(build, "bin", show)
        for threads in sorted({1, 2, cores}) + [0]:
            runs = [capture_once(program, data, parent, threads) for _ in range(count)]
            best = min(r[0] for r in runs)
            median = statistics.median(r[0] for r in runs)
            frames = runs[0][1]
            peak = max(r[2] for r in runs)
            length = frames / refreshes_per_second
            print("%-9s %7s %7d %7.1f %7.3f %9.3f %5.0fx %6.0fx %8.1f" %
                  (show, threads or "default", frames, length, best, median, length / best, length / median,
                   peak))


if __name__ == "__main__":
    main()
