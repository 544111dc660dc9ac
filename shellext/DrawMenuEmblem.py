#!/usr/bin/env python3
"""Draws the 13 x 13 menu emblem of zyr.dll: an orange disc with a keyhole, as an 8-bit BMP.

Usage: DrawMenuEmblem.py OUTPUT.bmp
"""
import math
import struct
import sys

SIZE = 13
CENTRE = (SIZE - 1) / 2.0

# Palette order: background, disc, rim, keyhole; the rest of the 256 entries stay black.
BACKGROUND = (255, 255, 255)
DISC = (255, 140, 0)
RIM = (196, 88, 0)
KEYHOLE = (255, 255, 255)
PALETTE = [BACKGROUND, DISC, RIM, KEYHOLE] + [(0, 0, 0)] * 252


def in_keyhole(x, y):
    # A round head above a foot that widens downwards, centred on the disc.
    if math.hypot(x - CENTRE, y - 4.0) <= 1.5:
        return True
    return 6 <= y <= 9 and abs(x - CENTRE) <= 0.5 + (y - 6) * 0.5


def colour_index(x, y):
    distance = math.hypot(x - CENTRE, y - CENTRE)
    if distance > 6.4:
        return 0
    if distance > 5.3:
        return 2
    return 3 if in_keyhole(x, y) else 1


def bitmap():
    row_bytes = (SIZE + 3) // 4 * 4
    pixels = bytearray()
    # A bottom-up bitmap: the last row of the picture comes first.
    for y in reversed(range(SIZE)):
        row = bytes(colour_index(x, y) for x in range(SIZE))
        pixels += row + bytes(row_bytes - SIZE)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    header_size = 14 + 40
    offset = header_size + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 8, 0, len(pixels), 2835, 2835, 256, 0)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return file_header + info + palette + bytes(pixels)


def main():
    with open(sys.argv[1], "wb") as out:
        out.write(bitmap())


if __name__ == "__main__":
    main()
