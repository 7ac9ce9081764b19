"""A private X server for the benchmarks that open a window: Xvfb picks a free display and names it."""
import os
import subprocess


def start_xvfb():
    """Starts Xvfb on a free display; returns the server process and the display name (":N")."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
                               "tcp"], pass_fds=[write_end], stderr=subprocess.DEVNULL)
    os.close(write_end)
    display = os.read(read_end, 16).decode().strip()
    os.close(read_end)
    return server, ":" + display
