#!/usr/bin/env python3
"""Draws the pictures of the in-level menu's controls as PNG files: the slider knob, the toggle's
box and its tick. White where the scene tints them, with a dark edge so they stand out on any
colour. Uses the PNG writing of make-rank-pictures.py (standard library only).

    tools/make-ui-pictures.py [output folder]   (default: content/Textures/UI)
"""

import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("rank_pictures", os.path.join(HERE, "make-rank-pictures.py"))
pictures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pictures)

EDGE = (27, 27, 58)  # the menu's dark ink


def knob(x, y):
    """A round handle: a white disc in a dark ring."""
    d = math.sqrt(x * x + y * y)
    if d > 0.95:
        return (0, 0, 0, 0)
    if d > 0.78:
        return EDGE + (255,)
    return pictures.blend((255, 255, 255), (220, 230, 255), max(0.0, -y) * 0.6) + (255,)


def box(x, y):
    """A rounded square with a thick dark frame and a white inside."""
    corner = 0.3
    qx, qy = max(abs(x) - (0.95 - corner), 0.0), max(abs(y) - (0.95 - corner), 0.0)
    outside = math.sqrt(qx * qx + qy * qy) - corner
    if outside > 0:
        return (0, 0, 0, 0)
    if outside > -0.16:
        return EDGE + (255,)
    return (255, 255, 255, 255)


def _near_segment(x, y, a, b, width):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    px, py = ax + t * dx - x, ay + t * dy - y
    return px * px + py * py <= width * width


def tick(x, y):
    """A thick green tick."""
    corner = (-0.2, -0.55)
    if _near_segment(x, y, (-0.65, 0.0), corner, 0.17) or _near_segment(x, y, corner, (0.7, 0.6), 0.17):
        return (46, 170, 80, 255)
    return (0, 0, 0, 0)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "Textures", "UI")
    os.makedirs(folder, exist_ok=True)
    for name, paint in (("Knob", knob), ("Box", box), ("Check", tick)):
        pictures.write_png(os.path.join(folder, name + ".png"), pictures.render(paint))


if __name__ == "__main__":
    main()
