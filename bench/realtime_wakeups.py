#!/usr/bin/env python3
"""What a real-time run costs at rest: for each show headless in real time (and, with --window, in a
window on a private Xvfb with SDL's dummy audio driver at scale 1 and 3), the CPU share over its first
SECONDS and the wake-ups (voluntary context switches) per display refresh of each of its threads.

    bench/realtime_wakeups.py [BUILD_DIR] [--seconds=N] [--window] [PROGRAM ...]

PROGRAM defaults to moddemo, s3mdemo and intro of BUILD_DIR/bin (build/release by default); name
the programs of another build to compare. The threads are listed by name: the program's thread
first, then the clock's interrupt thread (the same name), then the libraries' threads.
"""
import os
import subprocess
import sys
import time

from xvfb_server import start_xvfb

REFRESH_HZ = 25175000 / (800 * 449)


def thread_figures(pid):
    """The run time in seconds of all threads, and (name, voluntary switches) of each."""
    total, threads = 0.0, []
    task_dir = "/proc/%d/task" % pid
    for tid in sorted(os.listdir(task_dir), key=int):
        with open(os.path.join(task_dir, tid, "schedstat")) as f:
            total += int(f.read().split()[0]) / 1e9
        with open(os.path.join(task_dir, tid, "comm")) as f:
            name = f.read().strip()
        with open(os.path.join(task_dir, tid, "status")) as f:
            switches = next(int(l.split()[1]) for l in f if l.startswith("voluntary_ctxt_switches"))
        threads.append((name, switches))
    return total, threads


def measure(program, arguments, seconds, env):
    data = os.path.join(os.path.dirname(os.path.dirname(program)), "data")
    run = subprocess.Popen([program, "--data=" + data] + arguments, env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    time.sleep(seconds)
    cpu, threads = thread_figures(run.pid)
    run.terminate()
    run.wait()
    refreshes = seconds * REFRESH_HZ
    # Library threads that never woke are left out.
    woken = ", ".join("%s %.2f" % (name, n / refreshes) for name, n in threads if n > 0)
    return "cpu %.2f %% of a core; wake-ups per refresh: %s" % (100 * cpu / seconds, woken)


def main():
    build, seconds, window, programs = "build/release", 10.0, False, []
    for argument in sys.argv[1:]:
        if argument.startswith("--seconds="):
            seconds = float(argument.split("=", 1)[1])
        elif argument == "--window":
            window = True
        elif os.path.isdir(argument):
            build = argument
        else:
            programs.append(argument)
    programs = programs or [os.path.join(build, "bin", p) for p in ("moddemo", "s3mdemo", "intro")]
    for program in programs:
        name = os.path.basename(program)
        print("%s headless, real time, %g s: %s" %
              (name, seconds, measure(program, ["--headless", "--clock=real"], seconds, dict(os.environ))))
        if not window:
            continue
        server, display = start_xvfb()
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        for scale in (1, 3):
            print("%s window at scale %d, %g s: %s" %
                  (name, scale, seconds, measure(program, ["--scale=%d" % scale], seconds, env)))
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
