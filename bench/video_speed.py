#!/usr/bin/env python3
"""Video speed: each show made into a video in one command (--video=FILE.mkv, exact; --video=FILE.mp4,
to share) side by side, in the same run, with the README's recipe (a capture, then the ffmpeg program
on its folder) and with x264's lossless RGB mode run by ffmpeg on the capture's PNG frames at
320 x 200. For each: the wall time, the show's length over it, the peak memory of the biggest process
and the file's size.

    bench/video_speed.py [BUILD_DIR] [PARENT] [RUNS]

BUILD_DIR defaults to build/release; the files go to a fresh folder in PARENT (default /tmp) and are
removed. Each case runs RUNS times (default 1); the best time is reported, the one that other load on
the machine disturbed least. Needs Debian's ffmpeg package for the recipe (the programs never run it).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

REFRESH_HZ = 25175000 / (800 * 449)
SHOWS = ["moddemo", "s3mdemo", "intro"]


def timed(command):
    """Runs a command; its wall time and peak memory (MB)."""
    start = time.monotonic()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    return time.monotonic() - start, usage.ru_maxrss / 1024.0


def best_of(count, make):
    """The best time of `count` runs of make() (which returns seconds, peak MB, bytes), its peak the
    largest seen."""
    runs = [make() for _ in range(count)]
    return min(r[0] for r in runs), max(r[1] for r in runs), runs[0][2]


def video_case(program, data, folder, extension):
    path = os.path.join(folder, "show" + extension)
    seconds, peak = timed([program, "--headless", "--data=" + data, "--quiet", "--video=" + path])
    size = os.path.getsize(path)
    os.remove(path)
    return seconds, peak, size


def capture(program, data, folder):
    capture_dir = os.path.join(folder, "capture")
    shutil.rmtree(capture_dir, ignore_errors=True)
    seconds, peak = timed([program, "--headless", "--data=" + data, "--quiet", "--capture=" + capture_dir])
    return capture_dir, seconds, peak


def recipe_case(program, data, folder):
    capture_dir, capture_seconds, capture_peak = capture(program, data, folder)
    path = os.path.join(folder, "recipe.mp4")
    seconds, peak = timed(["ffmpeg", "-y", "-loglevel", "error", "-framerate", "70.086", "-i",
                           capture_dir + "/frame-%06d.png", "-i", capture_dir + "/audio.wav", "-vf",
                           "scale=1600:1200:flags=neighbor,setsar=1", "-c:v", "libx264", "-pix_fmt", "yuv420p",
                           "-crf", "18", "-c:a", "aac", "-b:a", "192k", "-shortest", path])
    size = os.path.getsize(path)
    os.remove(path)
    return capture_seconds + seconds, max(capture_peak, peak), size


def lossless_from_pngs_case(program, data, folder):
    capture_dir, _, _ = capture(program, data, folder)
    path = os.path.join(folder, "lossless.mkv")
    seconds, peak = timed(["ffmpeg", "-y", "-loglevel", "error", "-framerate", "70.086", "-i",
                           capture_dir + "/frame-%06d.png", "-c:v", "libx264rgb", "-qp", "0", "-preset",
                           "ultrafast", path])
    size = os.path.getsize(path)
    os.remove(path)
    return seconds, peak, size


def frames_of(program, data, folder):
    capture_dir, _, _ = capture(program, data, folder)
    return sum(1 for name in os.listdir(capture_dir) if name.endswith(".png"))


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    parent = sys.argv[2] if len(sys.argv) > 2 else "/tmp"
    count = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    data = os.path.join(build, "data")
    folder = tempfile.mkdtemp(prefix="video-speed-", dir=parent)
    cases = [
        ("--video .mkv", lambda p: video_case(p, data, folder, ".mkv")),
        ("--video .mp4", lambda p: video_case(p, data, folder, ".mp4")),
        ("recipe .mp4", lambda p: recipe_case(p, data, folder)),
        ("x264rgb PNGs", lambda p: lossless_from_pngs_case(p, data, folder)),
    ]
    print("show      case          show s  best s   speed  peak MB  file MB")
    try:
        for show in SHOWS:
            program = os.path.join(build, "bin", show)
            length = frames_of(program, data, folder) / REFRESH_HZ
            for name, make in cases:
                seconds, peak, size = best_of(count, lambda: make(program))
                print("%-9s %-13s %6.1f %7.2f %6.0fx %8.0f %8.1f" %
                      (show, name, length, seconds, length / seconds, peak, size / 1e6), flush=True)
    finally:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
