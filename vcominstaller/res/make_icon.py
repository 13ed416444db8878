#!/usr/bin/env python3
"""Draws Vandor's program icon (a serial connector on a blue tile) as vandor.ico, 32x32 and 16x16."""
import struct
import sys


def pixel(x, y, size):
    s = size / 32.0
    u, v = x / s, y / s  # drawing coordinates of the 32x32 design
    # Rounded blue tile.
    r = 5
    cx = min(max(u, r), 32 - r)
    cy = min(max(v, r), 32 - r)
    if (u - cx) ** 2 + (v - cy) ** 2 > r * r:
        return (0, 0, 0, 0)
    shade = int(40 * v / 32)
    color = (200 - shade, 110 - shade // 2, 30, 255)  # BGRA: a deep blue
    # White D-shaped connector shell (wider at the top), 9 contacts.
    top, bottom = 10, 22
    if top <= v <= bottom:
        inset = 4 + (v - top) * 3 / (bottom - top)
        if inset <= u <= 32 - inset:
            color = (245, 245, 245, 255)
            for row, count in ((13.5, 5), (18.5, 4)):
                for i in range(count):
                    px = 16 + (i - (count - 1) / 2) * 4.2
                    if (u - px) ** 2 + (v - row) ** 2 <= 1.6 ** 2:
                        color = (120, 60, 20, 255)
    # Cable leaving the shell downwards.
    if 14 <= u <= 18 and 22 < v <= 29:
        color = (245, 245, 245, 255)
    return color


def image(size):
    rows = []
    for y in range(size - 1, -1, -1):  # bottom-up
        rows.append(b"".join(struct.pack("4B", *pixel(x + 0.5, y + 0.5, size)) for x in range(size)))
    xor = b"".join(rows)
    mask_row = ((size + 31) // 32) * 4
    andmask = b"\0" * (mask_row * size)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(andmask), 0, 0, 0, 0)
    return header + xor + andmask


def main(path):
    images = [image(32), image(16)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in zip((32, 16), images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "vandor.ico")
