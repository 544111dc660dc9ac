#!/usr/bin/env python3
"""Draws the placeholder program icon (a yellow target with red cross-hairs) as a 32x32 .ico."""
import struct
import sys

SIZE = 32


def pixel(x, y):
    """BGRA of one pixel; the disc is yellow with a red ring and red cross-hairs."""
    cx = cy = (SIZE - 1) / 2
    distance = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
    if distance > 15.5:
        return (0, 0, 0, 0)
    red = (32, 32, 220, 255)
    if distance > 13.5 or 6.5 < distance < 8.5:
        return red
    if abs(x - cx) < 1 or abs(y - cy) < 1:
        return red
    return (40, 210, 250, 255)


def icon_bytes():
    rows = []
    for y in range(SIZE - 1, -1, -1):  # bitmaps are stored bottom-up
        rows.append(b"".join(struct.pack("4B", *pixel(x, y)) for x in range(SIZE)))
    colour = b"".join(rows)
    mask = bytes(SIZE * SIZE // 8)  # the alpha channel decides; the AND mask stays clear
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(colour) + len(mask),
                         0, 0, 0, 0)
    image = header + colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as output:
        output.write(icon_bytes())
