#!/usr/bin/env python3
"""The Windows build's window under Wine, on a private X server (Xvfb): testpattern.exe opens its
window at a whole scale in 4:3, draws the pattern in its colours once its fade is over (compared
pixel by pixel with a screenshot of the server), and a key in the window ends the run with status 0
long before its hold would.

    wine_window_test.py EMULATOR BIN_DIR

EMULATOR runs a Windows program (windows/wine-run). The test has a Wine prefix of its own beside the
build's (build/windows-wine-window): Wine's desktop process takes its display driver when its prefix
starts, and the other tests start theirs with no display. The exit status is 0 when the test passes, 77
(skipped) when Xvfb, xwd or xdotool are missing.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

EMULATOR, BIN_DIR = (os.path.abspath(path) for path in sys.argv[1:3])
# The fade there and back: one palette upload a step; after the last the pattern holds still.
FADE_UPLOADS = 126
HOLD_SECONDS = 30
# Palette colour -> its RGB on the screen (the DAC's 6 bits widened as SDL shows them).
SAMPLES = {1: (255, 0, 0), 255: (255, 255, 255), 245: (85, 85, 85), 0: (0, 0, 0)}
DEADLINE_SECONDS = 120


def start_server():
    """A private Xvfb on a display it chooses itself: (process, ":N")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                               "-nolisten", "tcp"], pass_fds=[write_end], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as answer:
        number = answer.readline().strip()
    return server, ":" + number


def screenshot(display):
    """The root window as (width, height, rgb at (x, y)), from xwd's format."""
    data = subprocess.run(["xwd", "-display", display, "-root", "-silent"], capture_output=True,
                          check=True).stdout
    card = lambda index: struct.unpack(">I", data[4 * index:4 * index + 4])[0]
    header, width, height, byte_order, bits, line, colours = (card(i) for i in (0, 4, 5, 7, 11, 12, 19))
    image, size = header + colours * 12, bits // 8

    def at(x, y):
        start = image + y * line + x * size
        value = int.from_bytes(data[start:start + size], "little" if byte_order == 0 else "big")
        return (value >> 16 & 255, value >> 8 & 255, value & 255)

    return width, height, at


def window_geometry(display, title):
    """(x, y, width, height) of the window titled title, or None."""
    info = subprocess.run(["xwininfo", "-display", display, "-name", title], capture_output=True, text=True)
    values = {}
    for line in info.stdout.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    try:
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width",
                                               "Height"))
    except (KeyError, ValueError):
        return None


def cell_colour(at, window, colour):
    """The screen pixel in the middle of the pattern's cell of colour, at the window's scale."""
    x, y = 64 + (colour % 16) * 12 + 5, 4 + (colour // 16) * 12 + 5
    scale_x, scale_y = window[2] / 320, window[3] / 200
    return at(window[0] + int((x + 0.5) * scale_x), window[1] + int((y + 0.5) * scale_y))


def wait_until(condition):
    end = time.monotonic() + DEADLINE_SECONDS
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(0.2)
    return False


def uploads(trace):
    return open(trace).read().count("source=upload") if os.path.exists(trace) else 0


def main():
    if not all(shutil.which(tool) for tool in ("Xvfb", "xwd", "xwininfo", "xdotool")):
        print("Xvfb, xwd, xwininfo or xdotool is not available")
        return 77
    failures = []
    server, display = start_server()
    folder = tempfile.mkdtemp(prefix="wine-window-")
    trace = os.path.join(folder, "trace")
    prefix = os.path.join(os.path.dirname(os.path.dirname(BIN_DIR)), "windows-wine-window")
    environment = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", WINEPREFIX=prefix)
    program = subprocess.Popen([EMULATOR, os.path.join(BIN_DIR, "testpattern.exe"), "--clock=real",
                                "--trace=" + trace, str(HOLD_SECONDS)], env=environment,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        if not wait_until(lambda: uploads(trace) >= FADE_UPLOADS or program.poll() is not None):
            failures.append("the fade did not end: %d uploads" % uploads(trace))
        if program.poll() is not None:
            failures.append("testpattern ended early (%d): %s" % (program.returncode, program.stderr.read()))
            return report(failures)
        window = window_geometry(display, "testpattern")
        # A whole scale of 320 x 240 (the largest that fits what Wine gives of the 1280 x 1024 desktop:
        # 3 or 4, as Wine's own window frame and work area have it).
        if not window or window[2] % 320 != 0 or window[2] < 640 or window[3] * 4 != window[2] * 3:
            failures.append("the window is %r, not a whole scale of 320 x 240" % (window,))
        else:
            def drawn():
                _, _, at = screenshot(display)
                return all(cell_colour(at, window, c) == rgb for c, rgb in SAMPLES.items())
            if not wait_until(drawn):
                _, _, at = screenshot(display)
                failures.append("the pattern's colours are %r" % {c: cell_colour(at, window, c) for c in SAMPLES})
        started = time.monotonic()
        subprocess.run(["timeout", "60", "xdotool", "search", "--sync", "--name", "^testpattern$", "windowfocus",
                        "--sync", "key", "space"], env=environment, capture_output=True)
        try:
            status = program.wait(timeout=HOLD_SECONDS / 2)
            if status != 0:
                failures.append("testpattern ended with %d, not 0: %s" % (status, program.stderr.read()))
        except subprocess.TimeoutExpired:
            failures.append("the key did not end the hold within %d s" % (HOLD_SECONDS / 2))
        print("key to exit: %.1f s" % (time.monotonic() - started))
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(folder, ignore_errors=True)
    return report(failures)


def report(failures):
    for failure in failures:
        print("  " + failure)
    print("wine window: %s" % ("FAILED" if failures else "passed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
