#!/usr/bin/env python3
"""Draws the ten rank badges and the victory screen's glow and burst as PNG files.

Each rank has its own colour and shape, so a child tells them apart at a glance; small white
pips along the bottom count the rank. Standard library only (zlib + struct PNG writing).

    tools/make-rank-pictures.py [output folder]   (default: content/Textures/Ranks)
"""

import math
import os
import struct
import sys
import zlib

SIZE = 256
SAMPLES = 2  # per axis, for smooth edges

# (colour, shape, sides or points) per rank, in rank order.
RANKS = [
    ((76, 217, 100), "circle", 0),
    ((61, 193, 255), "polygon", 4),
    ((255, 159, 28), "polygon", 3),
    ((255, 95, 162), "diamond", 4),
    ((179, 140, 255), "polygon", 5),
    ((32, 201, 178), "polygon", 6),
    ((235, 64, 52), "shield", 0),
    ((255, 200, 61), "star", 5),
    ((120, 160, 255), "star", 6),
    ((255, 120, 220), "star", 8),
]


def regular(sides, radius, rotation):
    return [(radius * math.cos(rotation + 2 * math.pi * i / sides), radius * math.sin(rotation + 2 * math.pi * i / sides))
            for i in range(sides)]


def star(points, outer, inner):
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + math.pi * i / points
        corners.append((r * math.cos(a), r * math.sin(a)))
    return corners


def shield(radius):
    """A flat top over a round bottom."""
    top = [(-radius * 0.85, radius * 0.8), (radius * 0.85, radius * 0.8)]
    bottom = [(radius * 0.85 * math.cos(a), -radius * 1.05 * math.sin(a)) for a in [math.pi * i / 16 for i in range(17)]]
    return top + bottom


def inside_polygon(x, y, corners):
    hit = False
    j = len(corners) - 1
    for i, (xi, yi) in enumerate(corners):
        xj, yj = corners[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def shape_test(shape, count, radius):
    if shape == "circle":
        return lambda x, y: x * x + y * y <= radius * radius
    if shape == "polygon":
        corners = regular(count, radius, math.pi / 2 if count % 2 else math.pi / count)
    elif shape == "diamond":
        corners = regular(4, radius, math.pi / 2)
    elif shape == "star":
        corners = star(count, radius, radius * (0.5 if count < 8 else 0.7))
    else:
        corners = shield(radius)
    return lambda x, y: inside_polygon(x, y, corners)


def blend(under, over, alpha):
    return tuple(u + (o - u) * alpha for u, o in zip(under, over))


def render(paint):
    """paint(x, y) -> (r, g, b, a) in 0-255, x and y from -1 to 1, y up."""
    rows = []
    for py in range(SIZE):
        row = bytearray()
        for px in range(SIZE):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / SIZE * 2 - 1
                    y = 1 - (py + (sy + 0.5) / SAMPLES) / SIZE * 2
                    r, g, b, a = paint(x, y)
                    total[0] += r * a
                    total[1] += g * a
                    total[2] += b * a
                    total[3] += a
            n = SAMPLES * SAMPLES
            alpha = total[3] / n
            colour = [c / total[3] if total[3] else 0 for c in total[:3]]
            row += bytes(int(round(max(0, min(255, v)))) for v in colour + [alpha])
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def badge(colour, shape, count, rank):
    border = shape_test(shape, count, 0.92)
    body = shape_test(shape, count, 0.78)
    pips = [(0.16 * (i - (rank - 1) / 2), -0.42) for i in range(rank)] if rank <= 5 else \
        [(0.16 * (i - 2), -0.3) for i in range(5)] + [(0.16 * (i - (rank - 6) / 2), -0.48) for i in range(rank - 5)]

    def paint(x, y):
        if not border(x, y):
            return (0, 0, 0, 0)
        if not body(x, y):
            return (255, 255, 255, 255)
        # Lighter towards the top, like a shiny sticker.
        shade = blend(colour, (255, 255, 255), max(0.0, y) * 0.45)
        if any((x - px) ** 2 + (y - py) ** 2 <= 0.055 ** 2 for px, py in pips):
            return (255, 255, 255, 255)
        return shade + (255,)

    return paint


def glow(x, y):
    d = math.sqrt(x * x + y * y)
    return (255, 255, 255, 255 * max(0.0, 1 - d) ** 2)


def burst(x, y):
    d = math.sqrt(x * x + y * y)
    rays = 0.5 + 0.5 * math.cos(12 * math.atan2(y, x))
    return (255, 255, 255, 255 * rays * max(0.0, 1 - d) if d > 0.2 else 255 * (1 - d))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content", "Textures",
                                                                "Ranks")
    os.makedirs(folder, exist_ok=True)
    for rank, (colour, shape, count) in enumerate(RANKS, start=1):
        write_png(os.path.join(folder, f"Rank{rank:02d}.png"), render(badge(colour, shape, count, rank)))
    write_png(os.path.join(folder, "Glow.png"), render(glow))
    write_png(os.path.join(folder, "Burst.png"), render(burst))


if __name__ == "__main__":
    main()
