#!/usr/bin/env python3
"""Renders the pictures of a generated data set as PNG files, to look at them.

Usage: raw_to_png.py DATA_DIR OUT_DIR [SCALE]

Writes, for every picture, OUT_DIR/<name>.png in the colours the display shows (6-bit DAC values
widened as (v << 2) | (v >> 4)), scaled by SCALE (default 2), and one 16 x 16 swatch sheet per palette.
Needs only the standard library (PNG written with zlib).
"""
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 320, 200


def widen(v6):
    return (v6 << 2) | (v6 >> 4)


def palette_from_6bit(data):
    return [tuple(widen(data[3 * i + c] & 63) for c in range(3)) for i in range(256)]


def palette_from_8bit(data):
    return [tuple(widen(data[3 * i + c] >> 2) for c in range(3)) for i in range(256)]


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def render_picture(path, pixels, palette, scale):
    rows = []
    for y in range(HEIGHT):
        row = bytearray()
        for x in range(WIDTH):
            rgb = palette[pixels[y * WIDTH + x]]
            row.extend(bytes(rgb) * scale)
        rows.extend([row] * scale)
    write_png(path, WIDTH * scale, HEIGHT * scale, rows)


def render_swatches(path, palette, cell=20):
    rows = []
    for gy in range(16):
        for _ in range(cell):
            row = bytearray()
            for gx in range(16):
                row.extend(bytes(palette[gy * 16 + gx]) * (cell - 1) + b"\x40\x40\x40")
            rows.append(row)
    write_png(path, 16 * cell, 16 * cell, rows)


def read(data_dir, name):
    with open(os.path.join(data_dir, name), "rb") as f:
        return f.read()


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    data_dir, out_dir = sys.argv[1], sys.argv[2]
    scale = int(sys.argv[3]) if len(sys.argv) > 3 else 2
    os.makedirs(out_dir, exist_ok=True)

    vek5 = read(data_dir, "vek5.raw")
    start = palette_from_8bit(vek5[32:32 + 768])
    render_picture(os.path.join(out_dir, "vek5.png"), vek5[32 + 768:], start, scale)
    render_swatches(os.path.join(out_dir, "vek5-palette.png"), start)

    image = read(data_dir, "image.raw")
    for pal in ("pal1", "pal2"):
        palette = palette_from_6bit(read(data_dir, pal + ".pal"))
        render_picture(os.path.join(out_dir, "image-%s.png" % pal), image, palette, scale)
        render_swatches(os.path.join(out_dir, "%s-palette.png" % pal), palette)

    show = palette_from_8bit(read(data_dir, "grrets1.pal"))
    render_swatches(os.path.join(out_dir, "grrets1-palette.png"), show)
    for name in ("grrets0", "grrets1", "grrets2", "grrets3", "grrets4", "reveda1"):
        render_picture(os.path.join(out_dir, name + ".png"), read(data_dir, name + ".raw"), show, scale)
    print("wrote the pictures to", out_dir)
    return 0


if __name__ == "__main__":
    sys.exit(main())
