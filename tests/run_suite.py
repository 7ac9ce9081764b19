#!/usr/bin/env python3
"""Runs ctest with the given arguments (./demo test's run), and prints what a person needs from it: one
progress line instead of a "Start" and a result line for each test, every failure in full with its
output as ctest gives it, each skipped test with the reason the test gave, and ctest's summary.

    tests/run_suite.py CTEST_ARGUMENTS...

The exit status is ctest's.
"""
import os
import re
import subprocess
import sys

START = re.compile(r"^\s+Start\s+\d+: ")
RESULT = re.compile(r"^\s*(\d+)/(\d+) Test\s+#\d+: (\S+) \.*\s*(?:\*\*\*)?(\w[\w ]*?)\s+[0-9.]+ sec\s*$")
PROJECT = re.compile(r"^Test project (.+)$")


class Progress:
    """One line saying how far the run is: rewritten in place on a terminal, else every tenth."""

    def __init__(self):
        self.on_terminal = sys.stdout.isatty()
        self.shown = False
        self.last_tenth = 0

    def show(self, done, total, failed):
        text = "tests: %d of %d done, %d failed" % (done, total, failed)
        if self.on_terminal:
            sys.stdout.write("\r" + text + "\033[K")
            self.shown = True
        elif done * 10 // total > self.last_tenth or done == total:
            self.last_tenth = done * 10 // total
            print(text)
        sys.stdout.flush()

    def clear(self):
        if self.shown:
            sys.stdout.write("\r\033[K")
            self.shown = False


def skip_reasons(project):
    """The reason each skipped test gave (GoogleTest's "Skipped" message), from ctest's log."""
    reasons, test, lines, in_reason = {}, None, [], False
    path = os.path.join(project, "Testing", "Temporary", "LastTest.log")
    try:
        log = open(path, errors="replace")
    except OSError:
        return reasons
    with log:
        for line in log:
            line = line.rstrip("\n")
            if re.match(r"^\d+/\d+ Test: ", line):
                test, lines, in_reason = line.split(": ", 1)[1], [], False
            elif line.endswith(": Skipped"):
                in_reason = True
            elif in_reason and line.startswith("[  SKIPPED ]"):
                reasons[test] = " ".join(l.strip() for l in lines if l.strip()) or "(no reason given)"
                in_reason = False
            elif in_reason:
                lines.append(line)
    return reasons


def main():
    command = ["ctest"] + sys.argv[1:]
    run = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, bufsize=1,
                           errors="replace")
    progress, project, skipped, failed = Progress(), None, [], 0
    for line in run.stdout:
        match = RESULT.match(line)
        if START.match(line):
            continue
        if match:
            done, total, name, status = int(match[1]), int(match[2]), match[3], match[4]
            if status == "Skipped":
                skipped.append(name)
            elif status != "Passed":
                failed += 1
                progress.clear()
                sys.stdout.write(line)  # its output follows
                continue
            progress.show(done, total, failed)
            continue
        if PROJECT.match(line):
            project = PROJECT.match(line)[1].strip()
        if line.strip() == "The following tests did not run:" and skipped:
            break  # the skipped tests follow below, with their reasons; then the summary is complete
        progress.clear()
        sys.stdout.write(line)
    for line in run.stdout:  # after the list of tests that did not run (the failed ones, if any)
        if not re.match(r"^\s+\d+ - .* \(Skipped\)$", line):
            sys.stdout.write(line)
    status = run.wait()
    if skipped:
        reasons = skip_reasons(project) if project else {}
        print("Skipped, and why:")
        for name in skipped:
            print("  %s: %s" % (name, reasons.get(name, "(no reason found in the log)")))
    return status


if __name__ == "__main__":
    sys.exit(main())
