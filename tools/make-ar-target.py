#!/usr/bin/env python3
"""Draws the printable AR target: a square picture full of the game's shapes in the three worlds'
colours (night blues and violets, jungle greens and oranges, ice whites and teal), rich in
corners and without repeats, so that a camera finds it at any angle. Two rings in the lower
corners mark the virtual buttons. Writes the PNG and an A4 PDF with the picture at its printed
size and the size written under it. Standard library only; the same run gives the same files.

    tools/make-ar-target.py [output folder]   (default: content/AR)

The data set is then built from the PNG by the game's tool (see docs/ar.md).
"""

import math
import os
import random
import struct
import sys
import zlib

SIDE = 1200          # pixels
WIDTH_MM = 180       # printed width (and height)
NAME = "PadvinderKaart"
# The virtual buttons, in millimetres from the top left: (name, left, top, right, bottom).
BUTTONS = [("KnopLinks", 12, 136, 44, 168), ("KnopRechts", 136, 136, 168, 168)]

PALETTE = [
    (40, 52, 140), (92, 60, 170), (150, 110, 230), (255, 214, 90),     # Orion
    (40, 140, 70), (120, 200, 80), (250, 150, 40), (200, 80, 30),      # Kalambi
    (235, 245, 250), (80, 200, 200), (20, 120, 140), (170, 230, 240),  # Tisti
    (30, 30, 50), (250, 250, 245),
]


class Canvas:
    def __init__(self, side, colour):
        self.side = side
        self.pixels = bytearray(bytes(colour) * side * side)

    def polygon(self, corners, colour):
        """Fills a polygon by scan lines (even-odd)."""
        ys = [y for _, y in corners]
        top = max(0, int(math.floor(min(ys))))
        bottom = min(self.side - 1, int(math.ceil(max(ys))))
        edges = list(zip(corners, corners[1:] + corners[:1]))
        paint = bytes(colour)
        for row in range(top, bottom + 1):
            y = row + 0.5
            xs = []
            for (x0, y0), (x1, y1) in edges:
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                left = max(0, int(round(a)))
                right = min(self.side, int(round(b)))
                if right > left:
                    start = (row * self.side + left) * 3
                    self.pixels[start:start + (right - left) * 3] = paint * (right - left)

    def write_png(self, path):
        raw = b"".join(b"\x00" + bytes(self.pixels[r * self.side * 3:(r + 1) * self.side * 3])
                       for r in range(self.side))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.side, self.side, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            f.write(chunk(b"IEND", b""))


def regular(cx, cy, radius, sides, turn):
    return [(cx + radius * math.cos(turn + 2 * math.pi * k / sides),
             cy + radius * math.sin(turn + 2 * math.pi * k / sides)) for k in range(sides)]


def star(cx, cy, outer, inner, points, turn):
    corners = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = turn + math.pi * k / points
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return corners


def shapes(canvas, rng, count, smallest, largest):
    for _ in range(count):
        cx, cy = rng.uniform(0, canvas.side), rng.uniform(0, canvas.side)
        size = rng.uniform(smallest, largest)
        colour = rng.choice(PALETTE)
        kind = rng.randrange(5)
        turn = rng.uniform(0, 2 * math.pi)
        if kind == 0:    # a low-poly mountain or crystal
            canvas.polygon(regular(cx, cy, size, 3, turn), colour)
        elif kind == 1:  # a pad
            canvas.polygon(regular(cx, cy, size, 4, turn), colour)
            canvas.polygon(regular(cx, cy, size * 0.55, 4, turn), rng.choice(PALETTE))
        elif kind == 2:  # a star of Orion's sky
            canvas.polygon(star(cx, cy, size, size * 0.45, rng.choice([4, 5, 6]), turn), colour)
        elif kind == 3:  # a leaf of Kalambi's jungle
            canvas.polygon([(cx, cy - size), (cx + size * 0.4, cy), (cx, cy + size * 0.7), (cx - size * 0.35, cy)],
                           colour)
        else:            # an ice shard of Tisti
            canvas.polygon(regular(cx, cy, size, rng.choice([5, 6]), turn), colour)


def button_ring(canvas, button):
    _, left, top, right, bottom = button
    px = SIDE / WIDTH_MM
    cx, cy = (left + right) / 2 * px, (top + bottom) / 2 * px
    radius = (right - left) / 2 * px
    canvas.polygon(regular(cx, cy, radius, 24, 0), (250, 250, 245))
    canvas.polygon(regular(cx, cy, radius * 0.86, 24, 0), (30, 30, 50))
    rng = random.Random(int(left * 1000 + top))
    for k in range(7):  # a star pattern inside, so the ring is told from a hand
        canvas.polygon(star(cx + rng.uniform(-0.4, 0.4) * radius, cy + rng.uniform(-0.4, 0.4) * radius,
                            radius * rng.uniform(0.2, 0.4), radius * 0.1, 5, rng.uniform(0, 6)),
                       PALETTE[(k * 5) % len(PALETTE)])


def picture():
    rng = random.Random(23)
    canvas = Canvas(SIDE, (24, 30, 80))
    shapes(canvas, rng, 90, 60, 160)   # large shapes first
    shapes(canvas, rng, 700, 12, 45)   # then many small ones: corners everywhere
    edge = 18
    for corners in ([(0, 0), (SIDE, 0), (SIDE, edge), (0, edge)], [(0, SIDE - edge), (SIDE, SIDE - edge), (SIDE, SIDE), (0, SIDE)],
                    [(0, 0), (edge, 0), (edge, SIDE), (0, SIDE)], [(SIDE - edge, 0), (SIDE, 0), (SIDE, SIDE), (SIDE - edge, SIDE)]):
        canvas.polygon(corners, (30, 30, 50))
    for button in BUTTONS:
        button_ring(canvas, button)
    return canvas


def write_pdf(canvas, path):
    """An A4 page with the picture at WIDTH_MM, centred, and its size written under it."""
    mm = 72 / 25.4
    page_w, page_h = 595.28, 841.89
    size = WIDTH_MM * mm
    x, y = (page_w - size) / 2, (page_h - size) / 2 + 20
    image = zlib.compress(bytes(canvas.pixels), 9)
    text = (f"Padvinder AR-kaart: {WIDTH_MM} x {WIDTH_MM} mm. Druk af op ware grootte (100 %, niet schalen).")
    content = (f"q {size:.2f} 0 0 {size:.2f} {x:.2f} {y:.2f} cm /Im0 Do Q\n"
               f"BT /F1 11 Tf {x:.2f} {y - 24:.2f} Td ({text}) Tj ET\n").encode("latin-1")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        (f"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 {page_w} {page_h}] "
         f"/Resources << /XObject << /Im0 4 0 R >> /Font << /F1 5 0 R >> >> /Contents 6 0 R >>").encode(),
        (f"<< /Type /XObject /Subtype /Image /Width {canvas.side} /Height {canvas.side} /ColorSpace /DeviceRGB "
         f"/BitsPerComponent 8 /Filter /FlateDecode /Length {len(image)} >>\nstream\n").encode() + image + b"\nendstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
        f"<< /Length {len(content)} >>\nstream\n".encode() + content + b"endstream",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += f"{number} 0 obj\n".encode() + body + b"\nendobj\n"
    xref = len(out)
    out += f"xref\n0 {len(objects) + 1}\n0000000000 65535 f \n".encode()
    for offset in offsets:
        out += f"{offset:010d} 00000 n \n".encode()
    out += f"trailer\n<< /Size {len(objects) + 1} /Root 1 0 R >>\nstartxref\n{xref}\n%%EOF\n".encode()
    with open(path, "wb") as f:
        f.write(out)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "AR")
    os.makedirs(folder, exist_ok=True)
    canvas = picture()
    canvas.write_png(os.path.join(folder, NAME + ".png"))
    write_pdf(canvas, os.path.join(folder, NAME + ".pdf"))
    buttons = " ".join(f"--button {n}={l},{t},{r},{b}" for n, l, t, r, b in BUTTONS)
    print(f"wrote {NAME}.png and {NAME}.pdf; the data set: padvinder-ar build-dataset {folder}/{NAME}.png "
          f"--name {NAME} --width-mm {WIDTH_MM} {buttons} --out {folder}")


if __name__ == "__main__":
    main()
