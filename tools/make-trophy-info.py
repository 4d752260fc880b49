#!/usr/bin/env python3
# tools/make-trophy-info.py [project folder, default the one this script is in]
# Writes content/Templates/TrophyRoom.json and InfoScreen.json (the trophy room's models are
# built from primitives in their world's colours; the model parts' rotations undo the ring's
# model orientation (-90, 90, 0), so that the totems stand upright).
import json, math, os, sys
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')

def rect(pos, size, amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "AnchorMin": list(amin), "AnchorMax": list(amax or amin),
            "Pivot": list(pivot), "AnchoredPosition": list(pos), "SizeDelta": list(size)}

def text(t, size, color="#FFFFFF", align="middleCenter"):
    return {"type": "Text", "Text": t, "FontSize": size, "Color": color, "Alignment": align, "RaycastTarget": False}

def image(color="#FFFFFF", sprite=None, raycast=False, **kw):
    c = {"type": "Image", "Color": color, "RaycastTarget": raycast}
    if sprite: c["Sprite"] = sprite
    c.update(kw)
    return c

def node(name, comps, children=None, **kw):
    o = {"name": name, "components": comps}
    if children: o["children"] = children
    o.update(kw)
    return o

def button(name, label, pos, size, amin=(0.5, 0.5), pivot=(0.5, 0.5), color="#FFFFFF", fsize=44):
    return node(name, [rect(pos, size, amin, None, pivot), image(color, raycast=True), {"type": "Button", "Interactable": True}],
                [node("Label", [rect((0, 0), (0, 0), (0, 0), (1, 1)), text(label, fsize, "#1B1B3A")])])

def back_button():
    return node("Back", [rect((40, -40), (340, 150), (0, 1), None, (0, 1))],
                [node("Arrow", [rect((0, 0), (150, 150), (0, 0.5), None, (0, 0.5)), image("#FFFFFF", "Textures/Menu/IconBack")]),
                 node("Button", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image("#FFFFFF00", raycast=True), {"type": "Button", "Interactable": True}],
                      [node("Label", [rect((75, 0), (-150, 0), (0, 0), (1, 1)), text("Terug", 48, "#FFFFFF")])])])

# --- quaternion helpers (the engine's Euler: y, then x, then z) ---
def qmul(a, b):
    ax, ay, az, aw = a; bx, by, bz, bw = b
    return (aw*bx + ax*bw + ay*bz - az*by, aw*by - ax*bz + ay*bw + az*bx,
            aw*bz + ax*by - ay*bx + az*bw, aw*bw - ax*bx - ay*by - az*bz)
def axis(deg, v):
    h = math.radians(deg) / 2; s = math.sin(h)
    return (v[0]*s, v[1]*s, v[2]*s, math.cos(h))
def euler(x, y, z):
    return qmul(qmul(axis(y, (0, 1, 0)), axis(x, (1, 0, 0))), axis(z, (0, 0, 1)))
def conj(q): return (-q[0], -q[1], -q[2], q[3])
def rot(q, v):
    p = qmul(qmul(q, (v[0], v[1], v[2], 0)), conj(q)); return p[:3]
def to_euler(q):
    # The engine's EulerAngles inverse of Euler(): y x z order.
    x, y, z, w = q
    sinx = 2 * (w * x - y * z)
    sinx = max(-1, min(1, sinx))
    ex = math.degrees(math.asin(sinx))
    ey = math.degrees(math.atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)))
    ez = math.degrees(math.atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)))
    return [round(ex, 4), round(ey, 4), round(ez, 4)]

MODEL = euler(-90, 90, 0)
UNDO = conj(MODEL)
def r(v): return [round(c, 4) for c in v]

WORLDS = {
    "Orion": {"base": "#23325E", "body": "#5AA7FF", "crown": "#FFD24A", "crownShape": "Cone"},
    "Kalambi": {"base": "#7A4E22", "body": "#E8B85A", "crown": "#C0392B", "crownShape": "Box"},
    "Tisti": {"base": "#24502F", "body": "#4FBF6A", "crown": "#F28C28", "crownShape": "Sphere"},
}
# Our levels with a totem: (collectible ID, scene); the IDs are the levels' numbers.
def totems():
    found = []
    scenes = os.path.join(ROOT, "content", "Scenes")
    for f in sorted(os.listdir(scenes)):
        if not f[:2] in ("01", "02", "03") or not f.endswith(".json"): continue
        s = open(os.path.join(scenes, f)).read()
        import re
        m = re.search(r'"collectible":\s*\{"ID":\s*(\d+)', s)
        if m: found.append((int(m.group(1)), f[:-5]))
    return found

INFO = {
    "Orion": "Uit de academie van Orion, les {n}. Een teken van de Orion orde.",
    "Kalambi": "Uit de Kalambi vlakte, les {n}. Het oude volk maakte het van zand en zon.",
    "Tisti": "Uit de jungle van Tisti, les {n}. Het gloeit als de vulkaan.",
}

def part(name, shape, size, offset, tint):
    # Upright in the ring's space: rotation and offset undo the model's orientation.
    return {"name": name, "position": r(rot(UNDO, offset)), "rotation": to_euler(UNDO),
            "components": [{"type": "MeshRenderer", "Shape": shape, "Size": size, "Tint": tint}]}

def model(cid, scene):
    world = scene.split("_")[1]
    n = int(scene.split("_")[2])
    c = WORLDS[world]
    name = "Trophy_%02d %s %d" % (cid, world, n)
    children = [
        part(world + " Base", "Cylinder", [0.6, 0.16, 0.6], (0, 0.08, 0), c["base"]),
        part(world + " Body", "Capsule", [0.42, 0.8, 0.42], (0, 0.55, 0), c["body"]),
        part(world + " Crown", c["crownShape"], [0.34, 0.3, 0.34], (0, 1.05, 0), c["crown"]),
        part(world + " Eye Left", "Sphere", [0.09, 0.09, 0.09], (-0.09, 0.72, -0.19), "#FFFFFF"),
        part(world + " Eye Right", "Sphere", [0.09, 0.09, 0.09], (0.09, 0.72, -0.19), "#FFFFFF"),
        part(world + " Band", "Cylinder", [0.46, 0.08, 0.46], (0, 0.45, 0), c["crown"]),
    ]
    return {"name": name, "components": [
        {"type": "MenuTrophy", "ID": cid, "Height": 0.12, "UPDownSpeed": 2, "TargetEmissive": 0.6}], "children": children}, \
        INFO[world].format(n=n)

def trophy_room():
    found = totems()
    models, infos = zip(*[model(cid, scene) for cid, scene in found])
    room = node("Room", [
        {"type": "WorldAnchor", "Element": "./RingAnchor", "Depth": 12},
        {"type": "ScrollTrophies", "Trophies": ["./Room/Models/" + m["name"] for m in models], "Radius": 4,
         "LockedMat": "Textures/Trophies/Locked", "UnlockedOrionMat": "Textures/Trophies/Orion",
         "UnlockedKalambiMat": "Textures/Trophies/Kalambi", "UnlockedTistiMat": "Textures/Trophies/Tisti",
         "TrophyName": "./NameLine", "TrophyNumberOne": "./CountPanel/Number", "TrophyNumberTwo": "./Dial/Number",
         "TrophyMaxNumber": "./CountPanel/Max", "TrophyGaugeOne": "./CountPanel/Gauge/Fill",
         "TrophyGaugeTwo": "./Dial/Fill", "ArtefactName": "Totem", "Found": "Gevonden! ", "NotFound": "Nog niet gevonden. ",
         "InfoTrophy": list(infos), "DragArea": "./DragArea", "GoForwardButton": "./Next", "GoBackButton": "./Previous",
         "CloseButton": "./Back/Button"}],
        [node("Ring", []), node("Models", [], list(models), active=False)])
    back = back_button()
    count = node("CountPanel", [rect((-60, -60), (420, 230), (1, 1), None, (1, 1)), image("#1B1B3ACC")], [
        node("Label", [rect((0, -20), (380, 50), (0.5, 1), None, (0.5, 1)), text("Gevonden", 36, "#BFD4FF")]),
        node("Number", [rect((-60, 0), (200, 110), (0.5, 0.5)), text("0", 96, "#FFD24A", "middleRight")]),
        node("Max", [rect((115, -10), (160, 80), (0.5, 0.5)), text("/0", 56, "#FFFFFF", "middleLeft")]),
        node("Gauge", [rect((0, 25), (360, 26), (0.5, 0), None, (0.5, 0)), image("#3A3A55")], [
            node("Fill", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image("#FFD24A", Type="filled", FillMethod="horizontal", FillAmount=0)])])])
    dial = node("Dial", [rect((-510, -75), (200, 200), (1, 1), None, (1, 1)), image("#3A3A55", "Textures/Menu/Dot")], [
        node("Fill", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image("#5AA7FF", "Textures/Menu/Dot", Type="filled", FillMethod="radial360", FillAmount=0)]),
        node("Hole", [rect((0, 0), (150, 150)), image("#101A3C", "Textures/Menu/Dot")]),
        node("Number", [rect((0, 0), (150, 100)), text("0", 56, "#FFFFFF")])])
    children = [
        node("Title", [rect((0, -50), (900, 110), (0.5, 1), None, (0.5, 1)), text("Totems", 80, "#FFFFFF")]),
        node("RingAnchor", [rect((0, -150), (10, 10))]),
        node("DragArea", [rect((0, 20), (1300, 640)), {"type": "Collider2D"}]),
        node("NameLine", [rect((0, 70), (1500, 150), (0.5, 0), None, (0.5, 0)), text("Totem", 46, "#FFFFFF")]),
        count, dial, back,
        button("Previous", "<", (120, 20), (150, 150), (0, 0.5), fsize=80),
        button("Next", ">", (-120, 20), (150, 150), (1, 0.5), fsize=80),
        room,
    ]
    return {"name": "TrophyRoom", "components": [
        {"type": "Canvas", "SortingOrder": 10, "ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 0.5}],
        "children": children}

PAGES = [
    ("Wat is Padvinder?",
     "Padvinder is een puzzelavontuur in het Nederlands voor kinderen. Je kind tikt op een plek en de padvinder "
     "loopt erheen, trekt aan hendels, opent deuren en ontwijkt wachters. Er zijn drie werelden met elk zes "
     "lessen. Er zijn geen advertenties en er valt niets te kopen.",
     [("Lees meer", "Info/Ouders.html", False)]),
    ("Zo blijft de voortgang bewaard",
     "Na elke stap (een gewonnen les, een gevonden totem, een gekozen kleur) schrijft het spel de voortgang "
     "meteen weg op dit apparaat, in de map met spelgegevens (~/.local/share/padvinder). Een nieuw spel maakt "
     "een nieuwe voortgang; er gaat niets verloren als het spel stopt.",
     []),
    ("Privacy",
     "Op dit apparaat: de voortgang, de instellingen en een logboek van gebeurtenissen (bezochte schermen, "
     "gekozen uiterlijk, gevonden totems, starten en pauzeren). Een onthouden login staat in de sleutelbos "
     "van de computer. Verstuurd wordt alleen: bij inloggen de naam en het wachtwoord en daarna de scores, "
     "naar de ingestelde scoredienst. Gebeurtenissen verlaten het apparaat alleen als een verzamelaar is ingesteld.",
     [("Lees meer", "Info/Privacy.html", False)]),
    ("Makers en licenties",
     "Lettertype Comfortaa (SIL Open Font License 1.1). Gebouwd met SDL2, SDL2_ttf, SDL2_mixer en SDL2_image "
     "(zlib), libepoxy (MIT), nlohmann-json (MIT), pugixml (MIT), libcurl (curl), OpenSSL (Apache 2.0), "
     "libsecret (LGPL 2.1), OpenCV (Apache 2.0), libzip (BSD), WebKitGTK en GTK (LGPL 2.1).",
     [("Alle licenties", "Info/Licenties.html", False),
      ("Lettertype-licentie", "https://openfontlicense.org/open-font-license-official-text/", True)]),
]

def info_screen():
    pages = []
    for i, (title, body, buttons) in enumerate(PAGES):
        kids = [node("Title", [rect((0, -20), (1500, 110), (0.5, 1), None, (0.5, 1)), text(title, 66, "#FFD24A")]),
                node("Body", [rect((0, 30), (1400, 420)), text(body, 38, "#FFFFFF", "upperLeft")])]
        for j, (label, url, browser) in enumerate(buttons):
            name = "WebButton%d" % (j + 1)
            b = button(name, label, (-260 + 520 * j if len(buttons) > 1 else 0, 40), (480, 144), (0.5, 0), (0.5, 0))
            b["components"].append({"type": "ZorvanInfo", "Url": url, "URLButton": "./Informations/Page%d/%s" % (i + 1, name),
                                    "OpenInBrowser": browser})
            kids.append(b)
        pages.append(node("Page%d" % (i + 1), [rect((1920 * i, -20), (1700, 720)), image("#1B1B3ACC")], kids))
    strip = node("Informations", [rect((0, 0), (1920, 760)), {"type": "TargetPosition", "LerpSpeed": 0.15}], pages)
    web = node("WebBar", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image("#101A3C", raycast=True)], [
        button("Close", "Sluiten", (40, -8), (300, 114), (0, 1), (0, 1)),
        button("Back", "<", (-380, -8), (150, 114), (1, 1), (1, 1), fsize=70),
        button("Forward", ">", (-210, -8), (150, 114), (1, 1), (1, 1), fsize=70),
        node("Progress", [rect((-40, -8), (150, 114), (1, 1), None, (1, 1)), text("0%", 40, "#FFFFFF")]),
        node("Status", [rect((0, -8), (900, 114), (0.5, 1), None, (0.5, 1)), dict(text("", 30, "#BFD4FF"), RichText=False)]),
    ], active=False)
    back = back_button()
    children = [
        node("Backdrop", [rect((0, 0), (0, 0), (0, 0), (1, 1)), image("#101A3C")]),
        node("Title", [rect((0, -50), (900, 110), (0.5, 1), None, (0.5, 1)), text("Info voor ouders", 70, "#FFFFFF")]),
        strip,
        button("Previous", "Vorige", (60, 40), (360, 144), (0, 0), (0, 0)),
        button("Next", "Volgende", (-60, 40), (360, 144), (1, 0), (1, 0)),
        back, web,
    ]
    return {"name": "InfoScreen", "components": [
        {"type": "Canvas", "SortingOrder": 10, "ReferenceResolution": [1920, 1080], "MatchWidthOrHeight": 0.5},
        {"type": "InfoMenuManager", "Informations": "./Informations", "InfosTemplate": "./Informations/Page1",
         "NextButton": "./Next", "PreviousButton": "./Previous", "BackButton": "./Back/Button"},
        {"type": "WebView", "Url": "Info/Ouders.html", "BackgroundInfo": "./WebBar",
         "GoForwardInfo": "./WebBar/Forward", "GoBackInfo": "./WebBar/Back", "CloseInfo": "./WebBar/Close",
         "ProgressInfo": "./WebBar/Progress", "status": "./WebBar/Status"}],
        "children": children}

for name, data in (("TrophyRoom", trophy_room()), ("InfoScreen", info_screen())):
    with open(os.path.join(ROOT, "content", "Templates", name + ".json"), "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
