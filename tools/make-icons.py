#!/usr/bin/env python3
"""Draws the game's application icon at the usual sizes: the scout avatar standing on a small
planet with a ring, under two stars. Plain Python (zlib only), the same files on every run.

    tools/make-icons.py [OUT_DIR]      (default packaging/icons: padvinder-<size>.png)
"""
import math
import os
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)

# Colours (r, g, b, a) in 0..1.
SPACE = (0.10, 0.13, 0.30, 1.0)
PLANET_LIGHT = (0.42, 0.80, 0.56, 1.0)
PLANET_DARK = (0.12, 0.42, 0.38, 1.0)
LAND = (0.96, 0.83, 0.42, 1.0)
RING = (0.98, 0.62, 0.28, 1.0)
SKIN = (0.98, 0.80, 0.64, 1.0)
SHIRT = (0.20, 0.52, 0.90, 1.0)
SCARF = (0.93, 0.26, 0.26, 1.0)
HAT = (0.45, 0.30, 0.16, 1.0)
STAR = (1.0, 0.95, 0.70, 1.0)
OUTLINE = (0.06, 0.07, 0.16, 1.0)


# Signed distances in icon units (0..1 across the icon, y down): negative inside.
def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def ellipse(x, y, cx, cy, rx, ry):
    # Scaled circle distance: exact enough for anti-aliasing an edge.
    k = math.hypot((x - cx) / rx, (y - cy) / ry)
    return (k - 1.0) * min(rx, ry)


def box(x, y, cx, cy, hw, hh, r):
    qx = abs(x - cx) - hw + r
    qy = abs(y - cy) - hh + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def capsule(x, y, ax, ay, bx, by, r):
    px, py, dx, dy = x - ax, y - ay, bx - ax, by - ay
    t = max(0.0, min(1.0, (px * dx + py * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - dx * t, py - dy * t) - r


def star(x, y, cx, cy, r):
    # A four-pointed sparkle: two thin diamonds.
    ax, ay = abs(x - cx), abs(y - cy)
    return min(ax + ay * 4.0, ax * 4.0 + ay) / 4.0 - r / 4.0


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def over(dst, src, coverage):
    a = src[3] * coverage
    out_a = a + dst[3] * (1.0 - a)
    if out_a <= 0.0:
        return (0.0, 0.0, 0.0, 0.0)
    rgb = tuple((src[i] * a + dst[i] * dst[3] * (1.0 - a)) / out_a for i in range(3))
    return rgb + (out_a,)


PLANET = (0.5, 0.68, 0.27)  # centre x, centre y, radius


def planet_colour(x, y):
    cx, cy, r = PLANET
    # Lit from the upper left.
    light = max(0.0, min(1.0, 1.0 - math.hypot(x - (cx - r * 0.45), y - (cy - r * 0.45)) / (r * 1.7)))
    colour = mix(PLANET_DARK, PLANET_LIGHT, light)
    # Two fixed patches of land.
    land = min(ellipse(x, y, cx - 0.13, cy + 0.06, 0.09, 0.05), ellipse(x, y, cx + 0.12, cy + 0.16, 0.07, 0.04))
    if land < 0.0:
        colour = mix(colour, LAND, 0.75 * light + 0.25)
    return colour


def layers(x, y):
    """(distance, colour) from back to front at the point."""
    cx, cy, r = PLANET
    ring_back = ellipse(x, y, cx, cy + 0.02, 0.43, 0.09)
    ring_hole = ellipse(x, y, cx, cy + 0.02, 0.34, 0.058)
    ring = max(ring_back, -ring_hole)
    yield max(ring, -(y - (cy + 0.02))), RING  # the ring's far half, behind the planet
    yield circle(x, y, cx, cy, r + 0.012), OUTLINE
    yield circle(x, y, cx, cy, r), planet_colour(x, y)
    yield max(ring, y - (cy + 0.02)), RING  # the near half, in front
    # The scout, standing on the planet's top, drawn at scale `k` about its feet.
    feet = cy - r + 0.012
    k = 0.85
    sx, sy = 0.5 + (x - 0.5) / k, feet + (y - feet) / k
    for distance, colour in scout(sx, sy, feet):
        yield distance * k, colour
    yield star(x, y, 0.17, 0.17, 0.09), STAR
    yield star(x, y, 0.84, 0.27, 0.06), STAR


def scout(x, y, feet):
    yield capsule(x, y, 0.47, feet - 0.07, 0.46, feet, 0.035), OUTLINE
    yield capsule(x, y, 0.53, feet - 0.07, 0.54, feet, 0.035), OUTLINE
    yield box(x, y, 0.5, feet - 0.14, 0.075, 0.08, 0.04), OUTLINE
    yield box(x, y, 0.5, feet - 0.14, 0.06, 0.066, 0.03), SHIRT
    yield capsule(x, y, 0.44, feet - 0.2, 0.56, feet - 0.19, 0.022), SCARF
    yield circle(x, y, 0.5, feet - 0.275, 0.078), OUTLINE
    yield circle(x, y, 0.5, feet - 0.275, 0.064), SKIN
    yield box(x, y, 0.5, feet - 0.335, 0.1, 0.018, 0.012), HAT
    yield ellipse(x, y, 0.5, feet - 0.365, 0.055, 0.04), HAT
    yield circle(x, y, 0.475, feet - 0.27, 0.011), OUTLINE
    yield circle(x, y, 0.525, feet - 0.27, 0.011), OUTLINE


def render(size):
    pixel = 1.0 / size
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            x, y = (i + 0.5) * pixel, (j + 0.5) * pixel
            colour = (0.0, 0.0, 0.0, 0.0)
            # The rounded square of night sky behind everything.
            sky = box(x, y, 0.5, 0.5, 0.47, 0.47, 0.16)
            colour = over(colour, SPACE, max(0.0, min(1.0, 0.5 - sky / pixel)))
            for distance, layer in layers(x, y):
                coverage = max(0.0, min(1.0, 0.5 - distance / pixel))
                if coverage > 0.0:
                    colour = over(colour, layer, coverage)
            row.extend(round(max(0.0, min(1.0, c)) * 255) for c in colour)
        rows.append(bytes(row))
    return rows


def png(rows, size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "packaging", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        with open(os.path.join(out, "padvinder-%d.png" % size), "wb") as f:
            f.write(png(render(size), size))


if __name__ == "__main__":
    main()
