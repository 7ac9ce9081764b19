#!/usr/bin/env python3
"""What a real-time run costs at rest: for each show headless in real time (and, with --window, in a
window on a private Xvfb with SDL's dummy audio driver at scale 1 and 3), the CPU share over its first
SECONDS and the wake-ups (voluntary context switches) per display refresh of each of its threads.

    bench/realtime_wakeups.py [BUILD_DIR] [--seconds=N] [--runs=N] [--window] [--strace] [PROGRAM ...]

PROGRAM defaults to moddemo, s3mdemo and intro of BUILD_DIR/bin (build/release by default); name
the programs of another build to compare. With --runs=N each figure is measured N times and given as
the best and the median CPU share (other work on the machine only ever adds to it), the wake-ups as
their median. The threads are listed by name: the program's thread first, then the clock's interrupt
thread (the same name), then the libraries' threads. --strace runs each once more under
`strace -c -f` and gives its futex calls and sleeps per second (strace slows the threads it watches:
the CPU share is not measured in that run). The machine's load average is printed first: others'
work on a shared machine shows in the CPU share, less in the wake-ups.
"""
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from machine_clock import refresh_hz
from xvfb_server import start_xvfb

SLEEP_CALLS = ("clock_nanosleep", "nanosleep")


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


def build_of(program):
    """The build folder of a program in its bin/."""
    return os.path.dirname(os.path.dirname(program))


def command(program, arguments):
    data = os.path.join(build_of(program), "data")
    return [program, "--data=" + data] + arguments


def measure_once(program, arguments, seconds, env):
    """The CPU share in per cent of a core and the wake-ups per refresh of each thread."""
    run = subprocess.Popen(command(program, arguments), env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    time.sleep(seconds)
    cpu, threads = thread_figures(run.pid)
    run.terminate()
    run.wait()
    refreshes = seconds * refresh_hz(build_of(program))
    return 100 * cpu / seconds, [(name, n / refreshes) for name, n in threads]


def system_calls_per_second(program, arguments, seconds, env):
    """Futex calls and sleeps per second of the whole run, counted by strace -c -f."""
    with tempfile.NamedTemporaryFile(mode="r", suffix=".strace") as counts:
        run = subprocess.Popen(["strace", "-c", "-f", "-o", counts.name, "-e",
                                "trace=futex," + ",".join(SLEEP_CALLS)] + command(program, arguments),
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(seconds)
        # strace goes on tracing through its own SIGTERM: the traced program is the one to end.
        with open("/proc/%d/task/%d/children" % (run.pid, run.pid)) as f:
            for child in f.read().split():
                os.kill(int(child), signal.SIGTERM)
        run.wait()
        calls = {}
        for line in counts.read().splitlines():
            fields = line.split()
            # % time, seconds, usecs/call, calls, [errors,] syscall
            if len(fields) >= 5 and fields[-1] in ("futex",) + SLEEP_CALLS:
                calls[fields[-1]] = calls.get(fields[-1], 0) + int(fields[3])
    futex = calls.get("futex", 0) / seconds
    sleeps = sum(calls.get(name, 0) for name in SLEEP_CALLS) / seconds
    return "; strace -c -f: %.0f futex calls and %.0f sleeps a second" % (futex, sleeps)


def measure(program, arguments, seconds, runs, use_strace, env):
    shares, wake_ups = [], []
    for _ in range(runs):
        share, threads = measure_once(program, arguments, seconds, env)
        shares.append(share)
        wake_ups.append(threads)
    # The same threads in every run (by position); library threads that never woke are left out.
    count = min(len(t) for t in wake_ups)
    woken = ", ".join("%s %.2f" % (wake_ups[0][i][0], statistics.median(t[i][1] for t in wake_ups))
                      for i in range(count) if any(t[i][1] > 0 for t in wake_ups))
    if runs > 1:
        share = "cpu best %.2f %%, median %.2f %% of a core (%d runs)" % (min(shares),
                                                                          statistics.median(shares), runs)
    else:
        share = "cpu %.2f %% of a core" % shares[0]
    figures = "%s; wake-ups per refresh: %s" % (share, woken)
    if use_strace:
        figures += system_calls_per_second(program, arguments, seconds, env)
    return figures


def main():
    build, seconds, runs, window, use_strace, programs = "build/release", 10.0, 1, False, False, []
    for argument in sys.argv[1:]:
        if argument.startswith("--seconds="):
            seconds = float(argument.split("=", 1)[1])
        elif argument.startswith("--runs="):
            runs = max(1, int(argument.split("=", 1)[1]))
        elif argument == "--window":
            window = True
        elif argument == "--strace":
            use_strace = True
        elif os.path.isdir(argument):
            build = argument
        else:
            programs.append(argument)
    programs = programs or [os.path.join(build, "bin", p) for p in ("moddemo", "s3mdemo", "intro")]
    print("load average %s on %d cores" % (" ".join("%.2f" % v for v in os.getloadavg()), os.cpu_count()))
    for program in programs:
        name = os.path.basename(program)
        print("%s headless, real time, %g s: %s" %
              (name, seconds,
               measure(program, ["--headless", "--clock=real"], seconds, runs, use_strace, dict(os.environ))),
              flush=True)
        if not window:
            continue
        server, display = start_xvfb()
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        for scale in (1, 3):
            print("%s window at scale %d, %g s: %s" %
                  (name, scale, seconds, measure(program, ["--scale=%d" % scale], seconds, runs, use_strace, env)),
                  flush=True)
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
