#!/usr/bin/env python3
"""Draws the portraits of the five speakers of the dialogues as PNG files.

Each portrait is a friendly face on a round background in the speaker's own colour, built from
circles, ellipses and boxes, so a child knows at a glance who speaks: the scout (Player), old
explorer Buck with his beard and hat, Jim with his cap and goggles, the drone with its one big
eye and rotors, and tall Lankey with his top hat and round glasses; and the tutorial hint's
pointing hand (Hand.png). Deterministic; standard
library only (the PNG writing is the rank pictures' own).

    tools/make-portraits.py [output folder]   (default: content/Textures/Portraits)
"""

import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("rank_pictures", os.path.join(HERE, "make-rank-pictures.py"))
pictures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(pictures)

SKIN = (246, 200, 160)
DARK = (40, 30, 50)
WHITE = (255, 255, 255)


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def ring(cx, cy, outer, inner):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def eyes(y, spread=0.22, size=0.07):
    return [(ellipse(-spread, y, size, size * 1.25), DARK), (ellipse(spread, y, size, size * 1.25), DARK),
            (ellipse(-spread + 0.025, y + 0.035, size * 0.35, size * 0.35), WHITE),
            (ellipse(spread + 0.025, y + 0.035, size * 0.35, size * 0.35), WHITE)]


def smile(cy, width=0.2):
    outer = ellipse(0, cy, width, width * 0.7)
    inner = ellipse(0, cy + 0.05, width * 0.85, width * 0.6)
    return (lambda x, y: outer(x, y) and not inner(x, y) and y < cy, DARK)


def cheeks(y):
    return [(ellipse(-0.36, y, 0.08, 0.05), (255, 150, 150)), (ellipse(0.36, y, 0.08, 0.05), (255, 150, 150))]


def player():
    return [(ellipse(0, -0.95, 0.75, 0.45), (60, 150, 90)),                  # shirt
            (box(-0.18, -0.7, 0.18, -0.5), (230, 80, 60)),                     # scarf knot
            (ellipse(0, 0, 0.52, 0.58), SKIN),
            (ellipse(0, 0.38, 0.56, 0.3), (120, 70, 40)),                      # hair
            (ellipse(-0.5, 0.05, 0.09, 0.14), SKIN), (ellipse(0.5, 0.05, 0.09, 0.14), SKIN),
            *eyes(0.05), *cheeks(-0.15), smile(-0.12)]


def buck():
    return [(ellipse(0, -0.95, 0.75, 0.45), (170, 130, 80)),
            (ellipse(0, 0, 0.5, 0.56), (226, 176, 132)),
            (ellipse(0, -0.3, 0.48, 0.36), (240, 240, 235)),                   # beard
            (ellipse(0, -0.12, 0.22, 0.07), (240, 240, 235)),                  # moustache
            smile(-0.22, 0.12),
            (ellipse(0, 0.42, 0.8, 0.12), (150, 120, 70)),                     # hat brim
            (box(-0.42, 0.42, 0.42, 0.78), (170, 140, 85)),                    # hat
            (box(-0.42, 0.44, 0.42, 0.52), (110, 80, 50)),                     # hat band
            (box(-0.34, 0.2, -0.12, 0.24), (240, 240, 235)), (box(0.12, 0.2, 0.34, 0.24), (240, 240, 235)),
            *eyes(0.1, 0.22, 0.06)]


def jim():
    return [(ellipse(0, -0.95, 0.75, 0.45), (60, 110, 200)),
            (ellipse(0, 0, 0.5, 0.56), SKIN),
            (ellipse(0, 0.36, 0.54, 0.26), (240, 130, 40)),                    # orange hair
            (ellipse(0, 0.5, 0.5, 0.2), (40, 90, 200)),                        # cap
            (ellipse(0.42, 0.38, 0.34, 0.08), (40, 90, 200)),                  # peak
            (ring(-0.22, 0.05, 0.15, 0.11), (90, 90, 100)), (ring(0.22, 0.05, 0.15, 0.11), (90, 90, 100)),
            (box(-0.07, 0.03, 0.07, 0.07), (90, 90, 100)),
            *eyes(0.05, 0.22, 0.06), *cheeks(-0.18), smile(-0.14, 0.22),
            (ellipse(-0.2, -0.05, 0.02, 0.02), (200, 120, 80)), (ellipse(0.2, -0.05, 0.02, 0.02), (200, 120, 80))]


def drone():
    metal = (180, 190, 210)
    return [(box(-0.75, 0.45, -0.2, 0.5), DARK), (box(0.2, 0.45, 0.75, 0.5), DARK),        # rotor arms
            (ellipse(-0.48, 0.55, 0.3, 0.05), (120, 220, 255)), (ellipse(0.48, 0.55, 0.3, 0.05), (120, 220, 255)),
            (ellipse(0, -0.05, 0.6, 0.5), metal),
            (ellipse(0, -0.02, 0.48, 0.38), (230, 235, 245)),
            (ellipse(0, 0.02, 0.26, 0.26), (20, 40, 70)),                      # the eye
            (ellipse(0, 0.02, 0.18, 0.18), (60, 220, 255)),
            (ellipse(0.06, 0.09, 0.06, 0.06), WHITE),
            (box(-0.18, -0.3, 0.18, -0.26), (60, 220, 255)),                   # mouth light
            (box(-0.02, 0.45, 0.02, 0.62), DARK), (ellipse(0, 0.65, 0.05, 0.05), (255, 90, 90))]


def lankey():
    return [(ellipse(0, -0.98, 0.6, 0.42), (120, 70, 160)),
            (ellipse(0, -0.1, 0.36, 0.62), (236, 206, 176)),                   # long face
            (ellipse(0, 0.46, 0.55, 0.08), (70, 40, 100)),                     # hat brim
            (box(-0.3, 0.46, 0.3, 0.92), (90, 50, 130)),                       # top hat
            (box(-0.3, 0.5, 0.3, 0.58), (250, 200, 60)),
            (ring(-0.16, 0.05, 0.14, 0.11), DARK), (ring(0.16, 0.05, 0.14, 0.11), DARK),
            *eyes(0.05, 0.16, 0.05),
            (ellipse(0, -0.14, 0.05, 0.1), (220, 170, 140)),                   # long nose
            smile(-0.36, 0.14), *cheeks(-0.25)]


SPEAKERS = {
    "Player": ((140, 210, 255), player),
    "Buck": ((255, 214, 120), buck),
    "Jim": ((255, 170, 140), jim),
    "Drone": ((150, 140, 255), drone),
    "Lankey": ((170, 230, 170), lankey),
}


def portrait(background, layers):
    back = ellipse(0, 0, 0.98, 0.98)
    rim = ring(0, 0, 0.98, 0.9)

    def paint(x, y):
        if not back(x, y):
            return (0, 0, 0, 0)
        colour = pictures.blend(background, WHITE, max(0.0, y) * 0.35)
        for test, layer_colour in layers:
            if test(x, y):
                colour = layer_colour
        if rim(x, y):
            colour = WHITE
        return tuple(colour) + (255,)

    return paint


def hand(x, y):
    """The hint's pointing hand: a finger up over a round palm, white with a dark outline."""
    parts = [ellipse(0, -0.35, 0.42, 0.4), box(-0.13, -0.2, 0.13, 0.72), ellipse(0, 0.72, 0.13, 0.13),
             ellipse(-0.38, -0.1, 0.14, 0.22), box(-0.42, -0.8, 0.42, -0.55)]
    outline = [ellipse(0, -0.35, 0.5, 0.48), box(-0.21, -0.2, 0.21, 0.72), ellipse(0, 0.72, 0.21, 0.21),
               ellipse(-0.38, -0.1, 0.22, 0.3), box(-0.5, -0.88, 0.5, -0.55)]
    if any(part(x, y) for part in parts):
        return (255, 255, 255, 255)
    if any(part(x, y) for part in outline):
        return DARK + (255,)
    return (0, 0, 0, 0)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "content", "Textures", "Portraits")
    os.makedirs(folder, exist_ok=True)
    for name, (background, layers) in SPEAKERS.items():
        pictures.write_png(os.path.join(folder, name + ".png"), pictures.render(portrait(background, layers())))
    pictures.write_png(os.path.join(folder, "Hand.png"), pictures.render(hand))


if __name__ == "__main__":
    main()
