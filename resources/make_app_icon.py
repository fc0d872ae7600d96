#!/usr/bin/env python3
"""Draws the program's own icon (a controller with its display and four status
lamps) as RGBA PNGs at the sizes desktops look for.

Standard library only. Run once after changing the picture; the PNGs are kept
in the repository in resources/app/:  python3 resources/make_app_icon.py
"""
import os
import struct
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)
SAMPLES = 4  # per pixel and axis, for smooth edges

BODY = (44, 62, 96)
BODY_EDGE = (20, 28, 44)
TERMINAL = (196, 196, 196)
DISPLAY = (168, 208, 128)
DISPLAY_TEXT = (32, 56, 24)
# The status window's colours: input, output, flag, marker.
LAMPS = ((0, 176, 0), (224, 0, 0), (240, 224, 0), (0, 64, 232))


def rounded_box(x, y, left, top, right, bottom, radius):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def colour_at(x, y):
    """The colour at a point of the unit square, or None where transparent."""
    for i in range(5):
        left = 0.14 + i * 0.16
        if rounded_box(x, y, left, 0.04, left + 0.08, 0.2, 0.02):
            return TERMINAL
    if rounded_box(x, y, 0.04, 0.14, 0.96, 0.92, 0.1):
        if not rounded_box(x, y, 0.08, 0.18, 0.92, 0.88, 0.07):
            return BODY_EDGE
        if 0.2 <= x <= 0.8 and (0.36 <= y <= 0.41 or 0.47 <= y <= 0.52) and x <= (0.8 if y < 0.45 else 0.6):
            return DISPLAY_TEXT
        if rounded_box(x, y, 0.16, 0.28, 0.84, 0.6, 0.03):
            return DISPLAY
        for i, lamp in enumerate(LAMPS):
            cx = 0.24 + i * 0.173
            if (x - cx) ** 2 + (y - 0.74) ** 2 <= 0.065 ** 2:
                return lamp
        return BODY
    return None


def pixel(px, py, size):
    """Averages the samples of one pixel into straight RGBA."""
    total = [0, 0, 0]
    covered = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            colour = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
            if colour is not None:
                covered += 1
                total = [t + c for t, c in zip(total, colour)]
    if covered == 0:
        return bytes(4)
    return bytes([round(t / covered) for t in total] + [round(255 * covered / SAMPLES ** 2)])


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(size):
    rows = b"".join(b"\x00" + b"".join(pixel(x, y, size) for x in range(size)) for y in range(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "app")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(folder, "zel10prog-%d.png" % size), "wb") as out:
            out.write(png(size))


if __name__ == "__main__":
    main()
