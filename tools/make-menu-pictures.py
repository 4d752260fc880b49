#!/usr/bin/env python3
"""Draws the main menu's pictures as PNG files: the icons beside the home and page buttons' labels,
the boy and girl buttons (plain and lit), the colour wheel's dot, ring and marker, the splash logo,
the backdrop and a preview picture per world in its palette (Orion blue, Kalambi sand, Tisti
jungle). Uses the PNG writing of make-rank-pictures.py (standard library only); the same run
gives the same files.

    tools/make-menu-pictures.py [output folder]   (default: content/Textures/Menu)
"""

import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("rank_pictures", os.path.join(HERE, "make-rank-pictures.py"))
pictures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pictures)
pictures.SIZE = 128

INK = (27, 27, 58)
GOLD = (255, 201, 60)
CLEAR = (0, 0, 0, 0)


def disc(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def segment(x, y, a, b, width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx - x, ay + t * dy - y
    return px * px + py * py <= width * width


def ink(hit):
    return INK + (255,) if hit else CLEAR


def play(x, y):
    return ink(pictures.inside_polygon(x, y, [(-0.5, -0.7), (-0.5, 0.7), (0.7, 0.0)]))


def score(x, y):
    return ink(pictures.inside_polygon(x, y, pictures.star(5, 0.9, 0.4)))


def totem(x, y):
    return ink(any(abs(x) <= w and abs(y - cy) <= 0.16 for w, cy in ((0.35, 0.6), (0.5, 0.2), (0.35, -0.2), (0.55, -0.62))))


def info(x, y):
    return ink(disc(x, y, 0, 0.55, 0.15) or (abs(x) <= 0.13 and -0.75 <= y <= 0.25))


def back(x, y):
    return ink(segment(x, y, (-0.6, 0), (0.6, 0), 0.13) or segment(x, y, (-0.6, 0), (-0.1, 0.5), 0.13) or
               segment(x, y, (-0.6, 0), (-0.1, -0.5), 0.13))


def globe(x, y):
    d = math.sqrt(x * x + y * y)
    ring = 0.72 <= d <= 0.86
    lines = d < 0.8 and (abs(y) < 0.06 or abs(x * x / 0.16 + y * y / 0.64 - 1) < 0.12)
    return ink(ring or lines)


def person(x, y, ponytail):
    head = disc(x, y, 0, 0.35, 0.3)
    body = disc(x, y, 0, -0.75, 0.55) and y < -0.3
    tail = ponytail and segment(x, y, (0.25, 0.55), (0.5, 0.0), 0.12)
    return head or body or tail


def character(x, y):
    return ink(person(x, y, False))


def dice(x, y):
    corner = max(abs(x), abs(y))
    if corner > 0.85:
        return CLEAR
    if any(disc(x, y, cx, cy, 0.14) for cx, cy in ((-0.42, 0.42), (0, 0), (0.42, -0.42))):
        return INK + (255,)
    return (255, 255, 255, 255) if corner < 0.72 else INK + (255,)


def avatar(ponytail, lit):
    def paint(x, y):
        if lit and 0.82 <= math.sqrt(x * x + y * y) <= 0.97:
            return GOLD + (255,)
        return (255, 255, 255, 255) if person(x * 1.2, y * 1.2 + 0.1, ponytail) else CLEAR
    return paint


def dot(x, y):
    return (255, 255, 255, 255) if disc(x, y, 0, 0, 0.9) else CLEAR


def wheel(x, y):
    d = math.sqrt(x * x + y * y)
    return (255, 255, 255, 255) if 0.93 <= d <= 0.99 or d <= 0.3 else CLEAR


def marker(x, y):
    return GOLD + (255,) if pictures.inside_polygon(x, y, [(-0.7, 0.8), (0.7, 0.8), (0.0, -0.7)]) else CLEAR


def halo(x, y):
    d = math.sqrt(x * x + y * y)
    return (127, 212, 255, int(255 * max(0.0, 1 - d) ** 1.5))


def logo(x, y):
    if pictures.inside_polygon(x, y, pictures.star(4, 0.95, 0.25)):
        return pictures.blend(GOLD, (255, 255, 255), max(0.0, y)) + (255,)
    d = math.sqrt(x * x + y * y)
    return (127, 212, 255, 255) if 0.62 <= d <= 0.7 else CLEAR


def backdrop(x, y):
    sky = pictures.blend((16, 26, 60), (46, 72, 140), (y + 1) / 2)
    spark = math.sin(x * 91.7 + y * 37.3) * math.sin(x * 13.1 - y * 71.9)
    return (sky + (255,)) if spark < 0.97 else (255, 255, 255, 255)


def preview(sky, ground, feature):
    def paint(x, y):
        horizon = -0.2 + 0.12 * math.sin(x * 3.0)
        if feature(x, y):
            return feature(x, y)
        return (pictures.blend(ground, sky, 0.3) if y < horizon else pictures.blend(sky, (255, 255, 255), (y + 1) / 4)) + (255,)
    return paint


def academy(x, y):
    if abs(x) < 0.12 and -0.3 < y < 0.55 or pictures.inside_polygon(x, y, [(-0.2, 0.55), (0.2, 0.55), (0, 0.85)]):
        return (230, 236, 255, 255)
    return None


def ruins(x, y):
    if any(abs(x - cx) < 0.07 and -0.25 < y < top for cx, top in ((-0.5, 0.2), (-0.3, 0.05), (0.4, 0.3))):
        return (150, 110, 60, 255)
    return None


def volcano(x, y):
    if pictures.inside_polygon(x, y, [(-0.5, -0.2), (0.5, -0.2), (0.12, 0.5), (-0.12, 0.5)]):
        return (90, 60, 50, 255) if y < 0.4 else (255, 110, 40, 255)
    return None


PICTURES = {
    "IconPlay": play, "IconScore": score, "IconTotem": totem, "IconInfo": info, "IconBack": back,
    "IconGlobe": globe, "IconCharacter": character, "IconDice": dice,
    "IconBoy": avatar(False, False), "IconBoyGlow": avatar(False, True),
    "IconGirl": avatar(True, False), "IconGirlGlow": avatar(True, True),
    "Dot": dot, "Wheel": wheel, "Marker": marker, "Halo": halo, "Logo": logo, "Backdrop": backdrop,
    "PreviewOrion": preview((70, 130, 230), (40, 60, 120), academy),
    "PreviewKalambi": preview((240, 190, 110), (200, 150, 70), ruins),
    "PreviewTisti": preview((90, 190, 120), (30, 110, 60), volcano),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "Textures", "Menu")
    os.makedirs(folder, exist_ok=True)
    for name, paint in PICTURES.items():
        pictures.write_png(os.path.join(folder, name + ".png"), pictures.render(paint))


if __name__ == "__main__":
    main()
