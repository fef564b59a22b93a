#!/usr/bin/python3
"""Draws the page's icons: the game's flat-topped hexagon tile, its six edges
in the terrain colours of the landscape, on the meadow green.

Usage: make_icons.py OUT_DIR SIZE...
Writes icon-SIZE.png for each size (square, opaque, maskable: the tile stays
inside the middle 80 %).
"""
import math
import os
import struct
import sys
import zlib

MEADOW = (0.62, 0.82, 0.50)
# The six sides' terrains, clockwise.
EDGES = [
    (0.95, 0.84, 0.50),  # farm: wheat
    (0.40, 0.70, 0.92),  # water
    (0.88, 0.83, 0.74),  # city: paving
    (0.42, 0.66, 0.38),  # forest: moss
    (0.95, 0.84, 0.50),  # farm
    (0.86, 0.78, 0.64),  # road: gravel
]
OUTLINE = (0.98, 0.96, 0.88)
SQRT3 = math.sqrt(3.0)


def colour_at(x, y):
    """The tile's colour at (x, y) in units of its outer radius, or None off it."""
    ax, ay = abs(x), abs(y)
    # Flat-topped: corners at angles 0, 60, ...; inside when within every edge.
    inside = ay <= SQRT3 / 2 and SQRT3 * ax + ay <= SQRT3
    if not inside:
        return None
    edge_distance = min(SQRT3 / 2 - ay, (SQRT3 - SQRT3 * ax - ay) / 2)
    if edge_distance < 0.045:
        return OUTLINE
    # Each side of the hexagon is one edge of the tile, from the north side clockwise.
    bearing = math.degrees(math.atan2(x, y)) % 360.0
    edge = int(((bearing + 30.0) % 360.0) // 60.0) % 6
    centre = x * x + y * y < 0.18
    return MEADOW if centre else EDGES[edge]


def render(size, samples=3):
    rows = []
    scale = 2.0 / (size * 0.8) * 1.0  # the tile's width fills 80 % of the icon
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            r = g = b = 0.0
            for sy in range(samples):
                for sx in range(samples):
                    x = ((px + (sx + 0.5) / samples) - size / 2) * scale
                    y = (size / 2 - (py + (sy + 0.5) / samples)) * scale
                    c = colour_at(x, y) or MEADOW
                    r += c[0]
                    g += c[1]
                    b += c[2]
            n = samples * samples
            row += bytes((round(r / n * 255), round(g / n * 255), round(b / n * 255)))
        rows.append(bytes(row))
    return b''.join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(pixels, 9)) + chunk(b'IEND', b'')


def main():
    out_dir = sys.argv[1]
    for size in map(int, sys.argv[2:]):
        with open(os.path.join(out_dir, f'icon-{size}.png'), 'wb') as f:
            f.write(png(size, render(size, 3 if size <= 256 else 2)))


if __name__ == '__main__':
    main()
