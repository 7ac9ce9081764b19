"""The machine clock's refresh rate as the build wrote it (machine_clock.json in the build folder,
from platform/clock.h), so that the scripts copy none of its numbers."""
import json
import os


def refresh_hz(build):
    """Refreshes per second of the machine clock of the build in folder `build`."""
    with open(os.path.join(build, "machine_clock.json")) as f:
        clock = json.load(f)
    return clock["dot_clock_hz"] / clock["refresh_period"]
