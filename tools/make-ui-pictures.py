#!/usr/bin/env python3
"""Draws the pictures of the in-level menu's controls as PNG files: the slider knob, the toggle's
box and its tick; the rounded button, held and not, and the rounded plate under the HUD's texts;
the icons beside the buttons' and the HUD's Dutch labels. White where the scene tints them (the
knob and box with a dark edge so they stand out on any colour). Uses the PNG writing of
make-rank-pictures.py (standard library only).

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


def _rounded(x, y, corner, inset=0.0):
    """How far outside a rounded square of the picture's size, less `inset`, (x, y) lies."""
    half = 0.98 - inset
    qx, qy = max(abs(x) - (half - corner), 0.0), max(abs(y) - (half - corner), 0.0)
    return math.sqrt(qx * qx + qy * qy) - corner


def button(x, y):
    """A rounded button, lit from above: a pale top, a darker lip along the bottom."""
    if _rounded(x, y, 0.42) > 0:
        return (0, 0, 0, 0)
    if _rounded(x, y + 0.14, 0.42, 0.0) > 0 or y < -0.84:
        return (178, 178, 190, 255)
    return pictures.blend((255, 255, 255), (232, 232, 238), max(0.0, -y)) + (255,)


def button_pressed(x, y):
    """The same button held down: pushed onto its lip, a shade darker, the shadow inside at the top."""
    if _rounded(x, y, 0.42) > 0:
        return (0, 0, 0, 0)
    if y > 0.84 or _rounded(x, y - 0.1, 0.42, 0.0) > 0:
        return (150, 150, 162, 255)
    return (214, 214, 222, 255)


def plate(x, y):
    """A plain rounded plate (the HUD's texts stand on it)."""
    return (255, 255, 255, 255) if _rounded(x, y, 0.6) <= 0 else (0, 0, 0, 0)


def icon_play(x, y):
    """Verder: a triangle pointing on."""
    inside = x > -0.55 and abs(y) < (0.6 - x) * 0.72 and x < 0.62
    return (255, 255, 255, 255) if inside else (0, 0, 0, 0)


def _in_polygon(x, y, corners):
    inside = False
    for (ax, ay), (bx, by) in zip(corners, corners[1:] + corners[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def icon_again(x, y):
    """Opnieuw: a ring going round, an arrowhead at its open end."""
    d = math.sqrt(x * x + y * y)
    angle = math.atan2(y, x)
    ring = 0.42 < d < 0.7 and not (0.35 < angle < 1.45)
    head = _in_polygon(x, y, [(0.2, 0.98), (0.86, 0.36), (0.1, 0.3)])
    return (255, 255, 255, 255) if ring or head else (0, 0, 0, 0)


def icon_levels(x, y):
    """Levels: a board of four tiles."""
    inside = all(0.12 < abs(v) < 0.72 for v in (x, y))
    return (255, 255, 255, 255) if inside else (0, 0, 0, 0)


def icon_home(x, y):
    """Menu: a little house."""
    roof = y > 0.05 and abs(x) < (0.8 - y) * 1.0 and y < 0.8
    walls = abs(x) < 0.5 and -0.7 < y <= 0.1 and not (abs(x) < 0.16 and y < -0.2)
    return (255, 255, 255, 255) if roof or walls else (0, 0, 0, 0)


def icon_star(x, y):
    """Score: a five-pointed star."""
    corners = []
    for i in range(10):
        reach = 0.9 if i % 2 == 0 else 0.38
        angle = math.pi / 2 + i * math.pi / 5
        corners.append((reach * math.cos(angle), reach * math.sin(angle) - 0.06))
    return (255, 255, 255, 255) if _in_polygon(x, y, corners) else (0, 0, 0, 0)


def icon_flag(x, y):
    """The level: a flag on a pole."""
    pole = -0.62 < x < -0.46 and -0.85 < y < 0.85
    cloth = -0.46 <= x < 0.7 and 0.05 < y < 0.8 - 0.15 * math.sin((x + 0.46) * 4.0)
    return (255, 255, 255, 255) if pole or cloth else (0, 0, 0, 0)


def icon_pause(x, y):
    """Pauze: two bars."""
    inside = 0.14 < abs(x) < 0.5 and abs(y) < 0.7
    return (255, 255, 255, 255) if inside else (0, 0, 0, 0)


PICTURES = (("Knob", knob), ("Box", box), ("Check", tick), ("Button", button), ("ButtonPressed", button_pressed),
            ("Plate", plate), ("IconPlay", icon_play), ("IconAgain", icon_again), ("IconLevels", icon_levels),
            ("IconHome", icon_home), ("IconStar", icon_star), ("IconFlag", icon_flag), ("IconPause", icon_pause))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "Textures", "UI")
    os.makedirs(folder, exist_ok=True)
    for name, paint in PICTURES:
        pictures.write_png(os.path.join(folder, name + ".png"), pictures.render(paint))


if __name__ == "__main__":
    main()
