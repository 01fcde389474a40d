#!/usr/bin/env python3
"""Draws Zentavo's icon: a grass-topped block with a white Z, in the 16-colour
VGA palette, as a .ico with a 32 x 32 and a 16 x 16 image and their masks.

Run it to rewrite res/Zentavo.ico: python3 scripts/make-icon.py
With --png SIZE FILE it draws the same picture as a PNG of SIZE pixels (a
multiple of 16), for the desktop's icon theme.
"""
import os
import struct
import sys
import zlib

# The standard 16-colour VGA palette, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, MAROON, GREEN, OLIVE, LIME, WHITE = 0, 1, 2, 3, 10, 15


def draw(size):
    """Rows top to bottom of (colour index, opaque) pairs."""
    unit = size // 16
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            gx, gy = x // unit, y // unit  # position on a 16 x 16 grid
            if gx in (0, 15) or gy in (0, 15):
                row.append((BLACK, False))  # transparent margin
                continue
            if gx in (1, 14) or gy in (1, 14):
                colour = BLACK  # outline
            elif gy <= 4:
                colour = LIME if (gx + gy) % 3 else GREEN  # grass
            else:
                colour = MAROON if (gx * 3 + gy) % 5 == 0 else OLIVE  # earth
            # A white Z on the earth.
            if 6 <= gy <= 12 and 4 <= gx <= 11:
                if gy in (6, 12) or gx + gy == 17:
                    colour = WHITE
            row.append((colour, True))
        pixels.append(row)
    return pixels


def image_bytes(size):
    pixels = draw(size)
    xor_stride = ((size * 4 + 31) // 32) * 4
    and_stride = ((size + 31) // 32) * 4
    xor = bytearray()
    mask = bytearray()
    for row in reversed(pixels):  # bottom-up
        line = bytearray(xor_stride)
        bits = bytearray(and_stride)
        for x, (colour, opaque) in enumerate(row):
            line[x // 2] |= colour << (4 if x % 2 == 0 else 0)
            if not opaque:
                bits[x // 8] |= 0x80 >> (x % 8)
        xor += line
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in PALETTE)
    return header + palette + bytes(xor) + bytes(mask)


def png_bytes(size):
    """The picture as an RGBA PNG, transparent where the icon's mask is."""
    rows = b""
    for row in draw(size):
        rows += b"\x00" + b"".join(
            bytes(PALETTE[colour]) + (b"\xff" if opaque else b"\x00") for colour, opaque in row)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--png":
        size = int(sys.argv[2])
        if size % 16:
            sys.exit("the size must be a multiple of 16")
        with open(sys.argv[3], "wb") as f:
            f.write(png_bytes(size))
        return
    images = [(size, image_bytes(size)) for size in (32, 16)]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    out += b"".join(data for _, data in images)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "res", "Zentavo.ico")
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()
