#!/usr/bin/env python3
"""Cuts the few recorded notes and drum hits the music is made from out of a General MIDI SoundFont.

Run once, by hand, when the choice of recordings changes; its output is kept in the tree
(tools/make_data/music/recordings/), so the build needs neither this script nor the SoundFont.

    python3 tools/extract_recordings/extract_recordings.py [/usr/share/sounds/sf2/FluidR3_GM.sf2]

Each recording is written as signed 16-bit little-endian mono at the rate it was recorded at, cut to
at most the seconds the table allows (the generator makes its own loops and fades). The script prints
each recording's file, rate, the MIDI pitch with cents it sounds and its length, for the table in
tools/make_data/music/recordings.h.
"""
import os
import struct
import sys

SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "make_data", "music", "recordings")

# (file, sample name in the SoundFont, longest seconds kept)
TAKES = [
    # live.mod (choir_ahh_a4 also for gripnel.s3m's choir)
    ("kick_std", "Std Kick 2(L)", 0.30),
    ("snare_std", "Std Snr 1(L)", 0.30),
    ("hat_closed", "Hi-Hat Closed(L)", 0.12),
    ("hat_half_open", "Hi-Hat Half-Open(L)", 0.45),
    ("kick_power", "Power Kick (L)", 0.40),
    ("crash_2", "Crsh 2(L)", 1.30),
    ("tom_med", "Tom Med(L)", 0.45),
    ("bass_finger_a1", "Finger Bass A1", 1.30),
    ("rhodes_c6", "Rhodes C6(L)", 1.40),
    ("harp_a4", "Harp A#4(L)", 0.59),
    ("choir_ahh_a4", "Ahh Choir A4(L)", 1.80),
    ("choir_ahh_c5", "Ahh Choir C5(L)", 1.60),
    ("choir_ahh_d5", "Ahh Choir D#5(L)", 1.60),
    ("voices_ohh_c5", "Ohh Voices C 5(L)", 1.60),
    ("voices_ohh_f5", "Ohh Voices F# 5(L)", 1.60),
    # gripnel.s3m
    ("kick_power_2", "Power Kick 2(L)", 0.35),
    ("clap", "Clap(L)", 0.30),
    ("snare_1_1", "Snr 1-1(L)", 0.30),
    ("hat_808_closed", "808 Closed Hat", 0.12),
    ("hat_808_open", "808 Open Hat", 0.50),
    ("crash_1", "Crsh 1(L)", 2.20),
    ("tom_low", "Tom Low(L)", 0.50),
    ("bass_picked_a1", "Picked Bass A1", 1.20),
    ("epiano_f6", "EP 2 F# 6(L)", 1.40),
    ("nylon_e5", "Nylon E5", 0.90),
    ("strings_a4", "Strings A#4L", 1.80),
    ("tubular_c7", "Tubular Bells C7(L)", 1.40),
]


def chunks(data, start, end):
    while start + 8 <= end:
        tag, size = data[start:start + 4], struct.unpack("<I", data[start + 4:start + 8])[0]
        yield tag, start + 8, size
        start += 8 + size + (size & 1)


def read_soundfont(path):
    data = open(path, "rb").read()
    lists = {}
    for tag, at, size in chunks(data, 12, len(data)):
        if tag == b"LIST":
            for sub, sub_at, sub_size in chunks(data, at + 4, at + size):
                lists[sub] = data[sub_at:sub_at + sub_size]
    return lists


def sample_headers(lists):
    shdr = lists[b"shdr"]
    out = []
    for i in range(len(shdr) // 46):
        record = shdr[46 * i:46 * i + 46]
        name = record[:20].split(b"\0")[0].decode("latin1")
        start, end, loop_start, loop_end, rate, pitch, correction = struct.unpack("<IIIIIBb", record[20:42])
        out.append(dict(name=name, start=start, end=end, rate=rate, pitch=pitch, cents=correction))
    return out


def root_keys(lists):
    """The pitch each sample sounds, from the instrument zones that play it (overridingRootKey and
    fine tune), where a zone sets them."""
    ibag, igen = lists[b"ibag"], lists[b"igen"]
    bags = [struct.unpack("<HH", ibag[4 * i:4 * i + 4])[0] for i in range(len(ibag) // 4)]
    gens = [struct.unpack("<Hh", igen[4 * i:4 * i + 4]) for i in range(len(igen) // 4)]
    keys = {}
    for b in range(len(bags) - 1):
        zone = {op: amount for op, amount in gens[bags[b]:bags[b + 1]]}
        if 53 in zone:
            keys.setdefault(zone[53], (zone.get(58), zone.get(52, 0), zone.get(51, 0)))
    return keys


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else SOUNDFONT
    lists = read_soundfont(path)
    smpl = lists[b"smpl"]
    headers = sample_headers(lists)
    keys = root_keys(lists)
    by_name = {h["name"]: (i, h) for i, h in enumerate(headers)}
    os.makedirs(OUT_DIR, exist_ok=True)
    print("const Recording RECORDINGS[] = {")
    for file, name, seconds in TAKES:
        index, h = by_name[name]
        root, fine, coarse = keys.get(index, (None, 0, 0))
        pitch = (root if root is not None and root >= 0 else h["pitch"]) - coarse
        cents = h["cents"] - fine
        frames = min(h["end"] - h["start"], int(seconds * h["rate"]))
        pcm = smpl[2 * h["start"]:2 * (h["start"] + frames)]
        with open(os.path.join(OUT_DIR, file + ".s16"), "wb") as out:
            out.write(pcm)
        print('    {"%s", %d, %d, %d, %d}, // %s' % (file, h["rate"], pitch, cents, frames, name))
    print("};")


if __name__ == "__main__":
    main()
