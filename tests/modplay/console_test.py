#!/usr/bin/env python3
"""The Windows build's programs in a console, under Wine: each runs on a pseudo-terminal, which Wine
turns into the program's console, so that the keys typed there reach it as console key events and its
status line is drawn by the console's own calls.

    console_test.py EMULATOR BIN_DIR DATA_DIR

EMULATOR runs a Windows program (windows/wine-run). Each case says what it checks; the exit status is
0 when every case passes.
"""
import os
import pty
import re
import select
import sys
import tempfile
import time

EMULATOR, BIN_DIR, DATA_DIR = (os.path.abspath(path) for path in sys.argv[1:4])
LIVE_MOD = os.path.join(DATA_DIR, "live.mod")
# What Wine's console writes to the terminal it draws on (cursor moves, colours, clears): stripped
# before the text is compared.
CONSOLE_SEQUENCE = re.compile(rb"\x1b\[[0-9;?]*[A-Za-z]")
DEADLINE_SECONDS = 120


class Run:
    """A program started on a pseudo-terminal, its output collected as it comes."""

    def __init__(self, program, arguments, cwd=None):
        self.output = b""
        self.pid, self.terminal = pty.fork()
        if self.pid == 0:
            if cwd:
                os.chdir(cwd)
            os.execvp(EMULATOR, [EMULATOR, os.path.join(BIN_DIR, program)] + arguments)

    def read_some(self, seconds):
        ready, _, _ = select.select([self.terminal], [], [], seconds)
        if not ready:
            return True
        try:
            data = os.read(self.terminal, 65536)
        except OSError:  # the program's side closed
            return False
        self.output += data
        return bool(data)

    def wait_for(self, pattern):
        """Reads until the text drawn so far matches pattern; false when the program ends first."""
        end = time.monotonic() + DEADLINE_SECONDS
        while time.monotonic() < end:
            if re.search(pattern, self.text()):
                return True
            if not self.read_some(0.5):
                return False
        return False

    def wait_for_file(self, path, text):
        """Reads the program's output until the file at path holds text."""
        end = time.monotonic() + DEADLINE_SECONDS
        while time.monotonic() < end:
            if os.path.exists(path) and text in open(path).read():
                return True
            if not self.read_some(0.2):
                return False
        return False

    def type(self, keys):
        os.write(self.terminal, keys)

    def finish(self):
        """Reads to the end and returns the exit status (None when the program had to be killed)."""
        end = time.monotonic() + DEADLINE_SECONDS
        while time.monotonic() < end and self.read_some(0.5):
            pass
        if time.monotonic() >= end:
            os.kill(self.pid, 9)
            os.waitpid(self.pid, 0)
            return None
        _, status = os.waitpid(self.pid, 0)
        os.close(self.terminal)
        return os.waitstatus_to_exitcode(status)

    def text(self):
        return CONSOLE_SEQUENCE.sub(b"", self.output)


def player_actions(trace_path):
    actions = []
    with open(trace_path) as trace:
        for line in trace:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 3 or fields[1] != "player":
                continue
            values = dict(item.split("=", 1) for item in fields[2].split(" ") if "=" in item)
            actions.append((values.get("action", "") + " " + values.get("order", values.get("seconds", ""))).strip())
    return actions


def exit_line(trace_path):
    with open(trace_path) as trace:
        return [line.split("\t")[2].strip() for line in trace if line.split("\t")[1:2] == ["exit"]]


def check(failures, condition, what):
    if not condition:
        failures.append(what)


def arrows_step_orders_and_q_ends(folder, failures):
    """Right, Right, Left step one order each, Shift+Right and Shift+Left seek by 10 s, Space pauses, q
    ends with 0; the status line is drawn in place, with none of its terminal sequences left as text on
    the console."""
    trace = os.path.join(folder, "keys.trace")
    run = Run("modplay.exe", ["--headless", "--clock=real", "--trace=" + trace, LIVE_MOD])
    drawn = run.wait_for(rb"1/1 live\.mod +live +MOD 4ch +0:0\d / 1:35 +order 0/13 +row \d+")
    run.type(b"\x1b[C\x1b[C\x1b[D\x1b[1;2C\x1b[1;2D q")
    status = run.finish()
    check(failures, drawn, "the status line was not drawn: %r" % run.text()[-400:])
    check(failures, status == 0, "modplay ended with %r, not 0" % status)
    actions = player_actions(trace)
    expected = ["skip 1", "skip 2", "skip 1", "seek 10", "seek -10", "pause"]
    check(failures, actions == expected, "the keys did %r" % actions)
    check(failures, b"\x1b" not in run.text(), "a terminal sequence reached the console as text")


def ctrl_c_ends_with_130(folder, failures):
    """Ctrl+C in the console ends modplay and a show as SIGINT does on Linux: their usual way out,
    the trace finished, status 130."""
    cases = [("modplay.exe", [LIVE_MOD], rb"order 0/13", None), ("moddemo.exe", [], None, DATA_DIR)]
    for program, arguments, ready, cwd in cases:
        trace = os.path.join(folder, program + ".trace")
        run = Run(program, ["--headless", "--clock=real", "--trace=" + trace] + arguments, cwd)
        if ready:
            run.wait_for(ready)
        else:  # a show writes nothing to its console before its end: its trace says it runs
            run.wait_for_file(trace, "retrace_timer")
        run.type(b"\x03")
        status = run.finish()
        check(failures, status == 130, "%s ended with %r after Ctrl+C, not 130" % (program, status))
        check(failures, os.path.exists(trace) and exit_line(trace) == ["status=130"],
              "%s's trace does not end with its exit" % program)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for case in (arrows_step_orders_and_q_ends, ctrl_c_ends_with_130):
            before = len(failures)
            case(folder, failures)
            print("%s: %s" % (case.__name__, "passed" if len(failures) == before else "FAILED"))
    for failure in failures:
        print("  " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
