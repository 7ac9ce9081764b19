#!/usr/bin/env python3
"""Render speed of modplay against openmpt123: each module rendered to a 16-bit 48 kHz stereo WAV by
`modplay --headless --wav=FILE` and by `openmpt123 --render` with the same settings (the kit's stereo
separation for the format: 40 % for MOD, 100 % for S3M; the library's default 8-tap filter; no Amiga
resampler; one pass), side by side in one run, best of RUNS wall times each; the ratio is modplay's
time over openmpt123's.

    bench/modplay_render.py [BUILD_DIR] [WORK_DIR] [RUNS]

BUILD_DIR defaults to build/release (its bin/modplay and the data set's live.mod and gripnel.s3m);
WORK_DIR (default: a fresh folder in /tmp, removed at the end) takes two long modules that this script
builds itself, a 16-channel MOD and a 16-channel S3M, and the renders. RUNS defaults to 3.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

PERIODS = [856, 762, 678, 640, 570, 508, 453, 428, 381, 339, 320, 285, 254, 226, 214, 190]


def waveform(kind, length):
    """Signed 8-bit sample bytes of one of a few looped waveforms."""
    seed = 12345
    out = bytearray()
    for i in range(length):
        if kind == 0:
            value = (i * 256 // 64) % 256 - 128  # saw
        elif kind == 1:
            value = 100 if (i // 32) % 2 else -100  # square
        elif kind == 2:
            seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
            value = (seed >> 16) % 200 - 100  # noise
        else:
            value = int(110 * ((i % 128) / 64.0 - 1.0) * (1 - abs((i % 128) / 64.0 - 1.0)) * 4)  # soft
        out.append(value & 0xFF)
    return bytes(out)


def long_mod(channels=16, patterns=48, orders=96):
    """A ProTracker-layout module of `channels` channels ("16CH"), notes on every channel."""
    sample_length = 2048
    header = bytearray(b"bench long mod".ljust(20, b"\0"))
    for s in range(31):
        if s < 4:
            header += b"wave %d" % s + b"\0" * (22 - len(b"wave %d" % s))
            header += struct.pack(">HBBHH", sample_length // 2, 0, 48, 0, sample_length // 2)
        else:
            header += b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
    header += bytes([orders, 127]) + bytes([o % patterns for o in range(orders)] + [0] * (128 - orders))
    header += b"%dCH" % channels
    body = bytearray()
    for p in range(patterns):
        for row in range(64):
            for c in range(channels):
                if (row + c) % 2 == 0:
                    period = PERIODS[(row // 2 + c * 3 + p) % len(PERIODS)]
                    instrument = 1 + (c + p) % 4
                    effect = [0x000, 0x4A4, 0xA02, 0xC30][(row // 4 + c) % 4]  # none, vibrato, slide, volume
                    body += struct.pack(">HH", ((instrument & 0xF0) << 8) | period,
                                        ((instrument & 0x0F) << 12) | effect)
                else:
                    body += b"\0\0\0\0"
    samples = b"".join(waveform(s, sample_length) for s in range(4))
    return bytes(header + body + samples)


def paragraph(data):
    data += b"\0" * (-len(data) % 16)
    return data


def s3m_pattern(p, channels):
    packed = bytearray()
    for row in range(64):
        for c in range(channels):
            if (row + c) % 2 == 0:
                note = ((3 + (row + c + p) % 3) << 4) | ((row // 2 + c * 5 + p) % 12)
                effect = [(0, 0), (8, 0x44), (4, 0x02), (0, 0)][(row // 4 + c) % 4]  # H vibrato, D slide
                packed += bytes([c | 0xE0, note, 1 + (c + p) % 4, 48, effect[0], effect[1]])
        packed.append(0)
    return struct.pack("<H", len(packed) + 2) + bytes(packed)


def long_s3m(channels=16, patterns=48, orders=96):
    """A Scream Tracker 3 module of `channels` channels, four looped samples, notes on every channel."""
    instruments = 4
    sample_length = 4096
    head = bytearray(b"bench long s3m".ljust(28, b"\0")) + bytes([0x1A, 16, 0, 0])
    head += struct.pack("<HHHHHH", orders, instruments, patterns, 0, 0x1320, 2)
    head += b"SCRM" + bytes([64, 6, 125, 0xB0, 16, 0]) + b"\0" * 8 + b"\0\0"
    head += bytes([(c % 8) + (8 if c % 2 else 0) if c < channels else 255 for c in range(32)])
    head += bytes([o % patterns for o in range(orders)])
    pointers_at = len(head)
    head += b"\0" * (2 * (instruments + patterns))
    data = paragraph(bytearray(head))
    instrument_at, sample_at, pattern_at = [], [], []
    for i in range(instruments):
        instrument_at.append(len(data))
        data += b"\0" * 80
        data = paragraph(data)
    for p in range(patterns):
        pattern_at.append(len(data))
        data += s3m_pattern(p, channels)
        data = paragraph(data)
    for i in range(instruments):
        sample_at.append(len(data))
        data += bytes((b + 128) & 0xFF for b in waveform(i, sample_length))  # unsigned samples
        data = paragraph(data)
    for i in range(instruments):
        record = bytes([1]) + b"wave.smp".ljust(12, b"\0")
        segment = sample_at[i] // 16
        record += bytes([segment >> 16]) + struct.pack("<H", segment & 0xFFFF)
        record += struct.pack("<IIIBBBBI", sample_length, 0, sample_length, 48, 0, 0, 1, 8363)
        record += b"\0" * 12 + (b"wave %d" % i).ljust(28, b"\0") + b"SCRS"
        data[instrument_at[i]:instrument_at[i] + 80] = record
    for n, at in enumerate(instrument_at + pattern_at):
        data[pointers_at + 2 * n:pointers_at + 2 * n + 2] = struct.pack("<H", at // 16)
    return bytes(data)


def best_time(command, runs):
    best = None
    for _ in range(runs):
        start = time.monotonic()
        subprocess.run(command, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        elapsed = time.monotonic() - start
        best = elapsed if best is None else min(best, elapsed)
    return best


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build/release"
    work = sys.argv[2] if len(sys.argv) > 2 else None
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    folder = work or tempfile.mkdtemp(prefix="modplay-render-")
    os.makedirs(folder, exist_ok=True)
    modules = []
    for name in ("live.mod", "gripnel.s3m"):
        shutil.copy(os.path.join(build, "data", name), os.path.join(folder, name))
        modules.append(name)
    for name, data in (("long16.mod", long_mod()), ("long16.s3m", long_s3m())):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        modules.append(name)
    modplay = os.path.abspath(os.path.join(build, "bin", "modplay"))
    print("%-12s %10s %10s %7s" % ("module", "modplay s", "openmpt s", "ratio"))
    for name in modules:
        path = os.path.join(folder, name)
        separation = "40" if name.endswith(".mod") else "100"
        ours = [modplay, "--headless", "--wav=" + path + ".modplay.wav", path]
        theirs = ["openmpt123", "--quiet", "--render", "--force", "--no-float", "--subsong", "0",
                  "--samplerate", "48000", "--channels", "2", "--stereo", separation, "--filter", "8",
                  "--ctl", "render.resampler.emulate_amiga=0", "--repeat", "0", path]
        # Alternating, so that a change of the machine's load falls on both.
        mine, other = None, None
        for _ in range(runs):
            t = best_time(ours, 1)
            mine = t if mine is None else min(mine, t)
            t = best_time(theirs, 1)
            other = t if other is None else min(other, t)
        print("%-12s %10.3f %10.3f %7.3f" % (name, mine, other, mine / other))
    if not work:
        shutil.rmtree(folder)


if __name__ == "__main__":
    main()
