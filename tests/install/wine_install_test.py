#!/usr/bin/env python3
"""An installed copy of the Windows build, under Wine: `cmake --install` puts the programs and the data
set beside them in bin/; an installed show run from an empty folder finds that data and plays its
whole run (status 1, as after every complete run), while the build's own program, with no data
beside it, says which option names a data folder.

    wine_install_test.py EMULATOR CMAKE BUILD_DIR

EMULATOR runs a Windows program (windows/wine-run). The exit status is 0 when every check passes.
"""
import os
import shutil
import subprocess
import sys
import tempfile

EMULATOR, CMAKE, BUILD_DIR = sys.argv[1], sys.argv[2], os.path.abspath(sys.argv[3])
INSTALLED = ["intro.exe", "moddemo.exe", "s3mdemo.exe", "modplay.exe", "testpattern.exe", "planetour.exe",
             "live.mod", "vek5.raw"]


def run(command, cwd):
    done = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL, capture_output=True, timeout=600)
    return done.returncode, done.stdout.decode(errors="replace"), done.stderr.decode(errors="replace")


def trace_lines(path):
    if not os.path.exists(path):
        return []
    with open(path) as trace:
        return [line.rstrip("\n").split("\t") for line in trace][1:]


def main():
    failures = []
    prefix = tempfile.mkdtemp(prefix="installed-")
    empty = tempfile.mkdtemp(prefix="empty-folder-")
    try:
        status, _, err = run([CMAKE, "--install", BUILD_DIR, "--prefix", prefix], empty)
        if status != 0:
            failures.append("cmake --install failed: " + err)
        missing = [name for name in INSTALLED if not os.path.exists(os.path.join(prefix, "bin", name))]
        if missing:
            failures.append("not installed in bin/: %s" % missing)

        trace = os.path.join(empty, "trace")
        status, _, err = run([EMULATOR, os.path.join(prefix, "bin", "intro.exe"), "--headless",
                              "--machine-fps=0", "--trace=" + trace], empty)
        lines = trace_lines(trace)
        if status != 1:
            failures.append("the installed intro ended with %d, not 1: %s" % (status, err))
        if not any(line[1:2] == ["render"] for line in lines):
            failures.append("the installed intro rendered nothing")
        if not lines or lines[-1][1:] != ["exit", "status=1"]:
            failures.append("the installed intro's trace does not end with its exit: %r" % lines[-1:])

        status, _, err = run([EMULATOR, os.path.join(BUILD_DIR, "bin", "intro.exe"), "--headless"], empty)
        if status != 1 or "--data=DIR" not in err:
            failures.append("the build's intro without data: status %d, %r" % (status, err))
    finally:
        shutil.rmtree(prefix, ignore_errors=True)
        shutil.rmtree(empty, ignore_errors=True)
    for failure in failures:
        print("  " + failure)
    print("wine install: %s" % ("FAILED" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
