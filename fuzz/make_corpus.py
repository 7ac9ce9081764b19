#!/usr/bin/env python3
"""Writes the hand-made seed cases of fuzz/corpus/<target>/: small files at the edges of each reader's
rules. The fuzz run adds the generated data set's files beside them."""
import os
import struct
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def write(target, name, data):
    folder = os.path.join(ROOT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def picture(count, entries):
    header = bytearray(32)
    header[0:6] = b"mhwanh"
    header[12:14] = struct.pack(">H", count)
    return bytes(header) + entries


def mod(tag=b"M.K.", channels=4, patterns=1, sample_bytes=32, orders=None):
    title = b"seed".ljust(20, b"\0")
    instrument = b"saw".ljust(22, b"\0") + struct.pack(">HBBHH", sample_bytes // 2, 0, 64, 0, sample_bytes // 2)
    instruments = instrument + bytes(30) * 30
    order_list = bytes(orders if orders is not None else range(patterns)).ljust(128, b"\0")
    header = title + instruments + bytes([patterns, 127]) + order_list + tag
    pattern = bytearray(64 * channels * 4)
    pattern[0:4] = bytes([0x01, 0xAC, 0x10, 0x00])  # C-2, instrument 1
    sample = bytes((i * 8) & 0xFF for i in range(sample_bytes))
    return header + bytes(pattern) * patterns + sample


def s3m(sample_bytes=32, flags=0, packing=0):
    header = bytearray(0x60)
    header[0:4] = b"seed"
    header[0x1C], header[0x1D] = 0x1A, 16
    struct.pack_into("<HHHHHH", header, 0x20, 2, 1, 1, 0, 0x1320, 2)
    header[0x2C:0x30] = b"SCRM"
    header[0x30:0x34] = bytes([64, 6, 125, 0xB0])
    header[0x40:0x60] = bytes([0, 8] + [255] * 30)
    body = bytes([0, 255]) + struct.pack("<HH", 0x07, 0x0E)  # orders, instrument and pattern pointers
    body = body.ljust(0x70 - 0x60, b"\0")
    instrument = bytearray(0x50)
    instrument[0] = 1
    instrument[0x0D:0x10] = bytes([0, 0x0C, 0])  # sample data at 0xC0
    struct.pack_into("<IIIB", instrument, 0x10, sample_bytes, 0, 0, 64)
    instrument[0x1E], instrument[0x1F] = packing, flags
    struct.pack_into("<I", instrument, 0x20, 8363)
    instrument[0x4C:0x50] = b"SCRS"
    sample = bytes((i * 8) & 0xFF for i in range(sample_bytes)).ljust(0xE0 - 0xC0, b"\0")[: 0xE0 - 0xC0]
    rows = bytes([0x20 | 0, 48, 1]) + bytes(64)  # row 0: note and instrument on channel 0, then 64 row ends
    pattern = struct.pack("<H", len(rows) + 2) + rows
    return bytes(header) + body + bytes(instrument) + sample + pattern


def main():
    write("picture_palette", "count-0", picture(0, b""))
    write("picture_palette", "count-2", picture(2, bytes([255, 128, 3, 4, 8, 252])))
    write("picture_palette", "count-300", picture(300, bytes(range(256)) * 3 + b"picture"))
    write("picture_palette", "header-cut", picture(10, b"")[:20])
    write("picture_palette", "entries-cut", picture(10, bytes(29)))
    write("load_file", "empty", b"")
    write("load_file", "one-byte", b"\x2a")
    write("load_file", "palette", bytes(i % 64 for i in range(768)))
    write("show_palette", "ramp", bytes(i // 3 for i in range(768)))
    write("show_palette", "short", bytes([255] * 10))
    write("module_mod", "mk", mod())
    write("module_mod", "6chn", mod(tag=b"6CHN", channels=6))
    write("module_mod", "08ch-two-patterns", mod(tag=b"08CH", channels=8, patterns=2))
    write("module_mod", "sample-cut", mod()[:-5])
    write("module_s3m", "one-sample", s3m())
    write("module_s3m", "16-bit-stereo", s3m(sample_bytes=8, flags=6))
    write("module_s3m", "adpcm", s3m(sample_bytes=16, packing=4))
    options = [b"--headless", b"--clock=virtual", b"--machine-fps=0", b"--key-at=70", b"--scale=4",
               b"--data=/tmp", b"--trace=t.tsv", b"--capture=c", b"--fullscreen", b"--help", b"2"]
    write("platform_options", "all", b"\0".join(options))
    write("platform_options", "bad-value", b"--scale=17\0--clock=fast")
    write("platform_clock", "speeds", b"\0".join([b"--machine-fps=0.0000116", b"--machine-fps=100000",
                                                    b"--machine-fps=0.0000000000001", b"--machine-fps=35"]))
    write("program_arguments", "moddemo-speed", b"\x00  -2147483649\0+7x\0" + b"9" * 30)
    write("program_arguments", "testpattern-hold", b"\x01" + b"1000000000.5")
    write("program_arguments", "testpattern-zero", b"\x01" + b"0")
    write("program_arguments", "modplay", b"\x02-c\0dir.mod/NAME.S3M")
    return 0


if __name__ == "__main__":
    sys.exit(main())
