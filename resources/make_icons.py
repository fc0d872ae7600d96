#!/usr/bin/env python3
"""Draws the status window's row icons as 16x16 palette PNGs (at most 16 colours).

Standard library only. Run once after changing a picture; the PNGs are kept in
the repository beside this script:  python3 resources/make_icons.py
"""
import math
import os
import struct
import zlib

SIZE = 16
CENTRE = 7.5
RADIUS = 6.9
SHADES = 8  # shades of a ball's colour; with transparency, outline and highlight < 16

BALLS = {
    "Z_INPUT_ON": (0, 176, 0),
    "Z_OUTPUT_ON": (224, 0, 0),
    "Z_MARKER_ON": (0, 64, 232),
    "Z_FLAG_ON": (240, 224, 0),
    "Z_COUNTER_ON": (0, 208, 224),
    "Z_TIMER_ON": (216, 0, 216),
}


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(palette, pixels):
    """Palette PNG; palette entry 0 is fully transparent."""
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 4, 3, 0, 0, 0)
    plte = b"".join(bytes(colour) for colour in palette)
    trns = bytes([0] + [255] * (len(palette) - 1))
    rows = bytearray()
    for y in range(SIZE):
        row = pixels[y * SIZE:(y + 1) * SIZE]
        rows.append(0)
        for x in range(0, SIZE, 2):
            rows.append((row[x] << 4) | row[x + 1])
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", plte)
            + chunk(b"tRNS", trns) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
            + chunk(b"IEND", b""))


def distance(x, y):
    return math.hypot(x - CENTRE, y - CENTRE)


def disc(outline):
    """White disc; with outline a black ring one pixel wide at its edge."""
    palette = [(0, 0, 0), (0, 0, 0), (255, 255, 255)]
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            d = distance(x, y)
            if d > RADIUS:
                pixels.append(0)
            elif outline and d > RADIUS - 1.2:
                pixels.append(1)
            else:
                pixels.append(2)
    return png(palette, pixels)


def shade(colour, level):
    factor = 0.35 + 0.65 * level / (SHADES - 1)
    return tuple(min(255, round(c * factor)) for c in colour)


def ball(colour):
    """A ball lit from the upper left: shades of the colour, a dark rim and a white highlight."""
    palette = [(0, 0, 0), tuple(c // 3 for c in colour)]
    palette += [shade(colour, level) for level in range(SHADES)]
    palette.append((255, 255, 255))
    light = (-0.45, -0.55, 0.70)
    norm = math.sqrt(sum(c * c for c in light))
    light = tuple(c / norm for c in light)
    pixels = []
    for y in range(SIZE):
        for x in range(SIZE):
            d = distance(x, y)
            if d > RADIUS:
                pixels.append(0)
                continue
            if d > RADIUS - 1.0:
                pixels.append(1)
                continue
            nx, ny = (x - CENTRE) / RADIUS, (y - CENTRE) / RADIUS
            nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
            lit = max(0.0, nx * light[0] + ny * light[1] + nz * light[2])
            if lit > 0.97:
                pixels.append(len(palette) - 1)
            else:
                pixels.append(2 + min(SHADES - 1, int(lit * SHADES)))
    return png(palette, pixels)


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(folder, exist_ok=True)
    images = {"Z_INPUT_OFF": disc(outline=True), "Z_CONSTANT": disc(outline=False)}
    images.update({name: ball(colour) for name, colour in BALLS.items()})
    for name, data in images.items():
        with open(os.path.join(folder, name + ".png"), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
