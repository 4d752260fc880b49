#!/usr/bin/env python3
"""Writes the characters' templates: the boy and the girl (the avatar), the enemy (a guard) and
the drone (a friendly robot), each a low-poly model of the renderer's primitives under the
components the game runs it with. The same run gives the same files; change a character here
and run it again (docs/characters.md).

    tools/make-characters.py [content folder]   (default: content)

The parts the game and its tests rely on keep their names and places: the avatar's children are
CameraLocator, Body (the model the facing rig turns; every part directly under it has a mesh),
FocusPoint and MenuFocus; the enemy's are Effects, Model (with PatrolView and SleepyView) and
Shadow; the drone's first child is Body. Parts tagged "Hair" and "Skin" take the saved colours.
"""

import json
import os
import sys

# The avatar's and the drone's models stand on the levels' half-unit tiles: built at the size a
# whole-unit tile would take, drawn at half of it (the level compiler scales its guards the same).
MODEL_SCALE = 0.5

# --- building blocks -------------------------------------------------------------------------


def mesh(shape, size, tint, shadows=True):
    renderer = {"type": "MeshRenderer", "Shape": shape, "Size": list(size), "Tint": tint}
    if not shadows:
        renderer["CastShadows"] = False
        renderer["ReceiveShadows"] = False
    return renderer


def part(name, shape, size, tint, position, rotation=None, tag=None, children=None, components=None,
         shadows=True, active=True):
    """One object with a mesh (first component), at `position` in its parent."""
    obj = {"name": name}
    if tag:
        obj["tag"] = tag
    if not active:
        obj["active"] = False
    obj["position"] = [round(v, 4) for v in position]
    if rotation:
        obj["rotation"] = list(rotation)
    obj["components"] = [mesh(shape, size, tint, shadows)] + (components or [])
    if children:
        obj["children"] = children
    return obj


def node(name, position=(0, 0, 0), children=None, components=None, rotation=None, active=True, scale=None):
    obj = {"name": name}
    if not active:
        obj["active"] = False
    obj["position"] = list(position)
    if rotation:
        obj["rotation"] = list(rotation)
    if scale:
        obj["scale"] = [scale] * 3
    if components:
        obj["components"] = components
    if children:
        obj["children"] = children
    return obj


def pair(make):
    """A left and a right part: make(side, suffix) with side -1 for the left."""
    return [make(-1, "Left"), make(1, "Right")]


# --- the avatar --------------------------------------------------------------------------------

INK = "#23233A"      # pupils, brows, mouth
WHITE = "#FFFFFF"    # the whites of the eyes
CHEEK = "#FF9A9A"
SHOE = "#3A2E4A"

# The default look of the tagged parts before the save's colours are put on.
HAIR = "#5A3A22"
SKIN = "#F6D1B0"


def face(skin):
    """Eyes (large whites that stand out of the head, so they read from the side too), pupils,
    brows, nose, cheeks, a smile and ears, in the head's own space (radius 0.22)."""
    parts = []
    for side, suffix in ((-1, "Left"), (1, "Right")):
        eye = part("Eye" + suffix, "Sphere", (0.12, 0.14, 0.09), WHITE, (0.095 * side, 0.02, 0.175),
                   rotation=(0, 18 * side, 0), children=[
                       part("Pupil", "Sphere", (0.07, 0.09, 0.05), INK, (0.005 * side, -0.005, 0.035)),
                       part("Glint", "Sphere", (0.025, 0.025, 0.02), WHITE, (0.015 * side, 0.02, 0.058)),
                   ])
        parts.append(eye)
        parts.append(part("Brow" + suffix, "Box", (0.09, 0.022, 0.03), INK, (0.095 * side, 0.115, 0.185),
                          rotation=(0, 18 * side, -8 * side)))
        parts.append(part("Cheek" + suffix, "Sphere", (0.07, 0.045, 0.03), CHEEK, (0.14 * side, -0.06, 0.16),
                          rotation=(0, 35 * side, 0)))
        parts.append(part("Ear" + suffix, "Sphere", (0.06, 0.1, 0.08), skin, (0.215 * side, 0, 0), tag="Skin"))
    parts.append(part("Nose", "Sphere", (0.05, 0.045, 0.05), skin, (0, -0.03, 0.215), tag="Skin"))
    parts.append(part("Mouth", "Capsule", (0.025, 0.08, 0.02), INK, (0, -0.1, 0.19), rotation=(0, 0, 90)))
    return parts


def limbs(sleeve, trousers, skin):
    """Arms hanging from the shoulders, legs from the hips; the pose rig swings each about the
    top of its mesh."""
    def arm(side, suffix):
        return part("Arm" + suffix, "Capsule", (0.1, 0.28, 0.1), sleeve, (0.2 * side, 0.5, 0),
                    rotation=(0, 0, 8 * side), children=[
                        part("Hand", "Sphere", (0.1, 0.1, 0.1), skin, (0, -0.14, 0), tag="Skin")])

    def leg(side, suffix):
        return part("Leg" + suffix, "Capsule", (0.13, 0.3, 0.13), trousers, (0.085 * side, 0.19, 0), children=[
            part("Shoe", "Sphere", (0.14, 0.09, 0.21), SHOE, (0, -0.13, 0.035))])
    return pair(arm), pair(leg)


def avatar(name, look):
    arms, legs = limbs(look["sleeve"], look["trousers"], SKIN)
    body = [
        part("Torso", "Capsule", (0.32, 0.36, 0.25), look["shirt"], (0, 0.48, 0)),
        part("Scarf", "Cone", (0.3, 0.12, 0.26), "#FF9F1C", (0, 0.62, 0.04), rotation=(180, 0, 0)),
        part("Backpack", "Box", (0.24, 0.26, 0.12), "#2FA36B", (0, 0.5, -0.16), children=[
            part("Flap", "Box", (0.25, 0.08, 0.13), "#23825A", (0, 0.1, 0))]),
        look["lower"],
        *arms,
        *legs,
        part("Head", "Sphere", (0.44, 0.44, 0.44), SKIN, (0, 0.86, 0), tag="Skin", children=face(SKIN)),
        *look["hair"],
    ]
    head_parts = ["./Body/" + h["name"] for h in look["hair"]]
    return {
        "name": name,
        "tag": "Player",
        "components": [
            {"type": "PlayerAgent",
             "Parameters": {"Type": "player", "CapabilitiesMask": "Move, Jump, Boost, Teleport, Trigger"}},
            {"type": "PlayerInput", "ParticleTap": "Templates/TapMarker", "CameraLocator": "./CameraLocator",
             "CameraFocusLocators": ["./FocusPoint", "./MenuFocus"], "DragSensitivity": [150, 10],
             "CameraMinAngle": 1.5, "CameraMaxAngle": 5, "CameraTurnRate": 0.1},
            {"type": "AudioSource", "PlayOnAwake": False},
            {"type": "PlayerSoundEffect",
             "_audioClips": ["Sounds/TeleportDeparture", "Sounds/TeleportArrival", "Sounds/Jump", "Sounds/Boost",
                             "Sounds/Collectible_pick", "Sounds/Collect_orb"],
             "_footSteps": ["Sounds/Footstep_01", "Sounds/Footstep_02", "Sounds/Footstep_03"]},
            {"type": "Animator", "Controller": "Animators/" + name},
            {"type": "PlayerAnimationController", "Figure": "./Body",
             "ArmLeft": "./Body/ArmLeft", "ArmRight": "./Body/ArmRight", "LegLeft": "./Body/LegLeft",
             "LegRight": "./Body/LegRight", "Head": "./Body/Head", "HeadParts": head_parts, "Girl": look["girl"]},
            {"type": "CapsuleCollider", "IsTrigger": True, "Center": [0, 0.5, 0], "Radius": 0.25, "Height": 1},
            {"type": "RigidBody", "UseGravity": False, "IsKinematic": True},
        ],
        "children": [
            node("CameraLocator", (0, 0.8, 0), components=[
                {"type": "RigidBody", "UseGravity": False, "IsKinematic": True},
                {"type": "PositionConstraint", "Weight": 0, "TranslationAtRest": [0, 0.8, 0],
                 "Sources": [{"Source": "./FocusPoint", "Weight": 1}, {"Source": "./MenuFocus", "Weight": 0}]},
            ]),
            node("Body", children=body, scale=MODEL_SCALE),
            node("FocusPoint", (0, 0.8, 1.5)),
            node("MenuFocus", (1.6, 1.2, 0)),
        ],
    }


BOY = {
    "girl": False,
    "shirt": "#3D7BE0",
    "sleeve": "#3D7BE0",
    "trousers": "#2E4C8C",
    "lower": part("Shorts", "Capsule", (0.3, 0.2, 0.23), "#2E4C8C", (0, 0.33, 0)),
    "hair": [
        part("Hair", "Sphere", (0.48, 0.3, 0.48), HAIR, (0, 0.99, -0.02), tag="Hair"),
        part("Fringe", "Box", (0.34, 0.08, 0.12), HAIR, (0.02, 1.03, 0.16), rotation=(-20, 0, -8), tag="Hair"),
        part("Tuft", "Cone", (0.12, 0.16, 0.12), HAIR, (0.04, 1.16, 0.02), rotation=(-15, 0, -20), tag="Hair"),
    ],
}

GIRL = {
    "girl": True,
    "shirt": "#F0559A",
    "sleeve": "#F0559A",
    "trousers": "#F6D1B0",
    "lower": part("Skirt", "Cone", (0.42, 0.24, 0.38), "#8E5BD8", (0, 0.34, 0)),
    "hair": [
        part("Hair", "Sphere", (0.5, 0.32, 0.5), HAIR, (0, 0.99, -0.03), tag="Hair"),
        part("Fringe", "Box", (0.36, 0.08, 0.12), HAIR, (0, 1.03, 0.16), rotation=(-20, 0, 0), tag="Hair"),
        part("PigtailLeft", "Capsule", (0.13, 0.3, 0.13), HAIR, (-0.25, 0.86, -0.06), rotation=(0, 0, -20),
             tag="Hair"),
        part("PigtailRight", "Capsule", (0.13, 0.3, 0.13), HAIR, (0.25, 0.86, -0.06), rotation=(0, 0, 20),
             tag="Hair"),
        part("BowLeft", "Sphere", (0.1, 0.08, 0.08), "#FFD23F", (-0.22, 0.99, -0.06)),
        part("BowRight", "Sphere", (0.1, 0.08, 0.08), "#FFD23F", (0.22, 0.99, -0.06)),
    ],
}

# The girl's legs show skin under the skirt.
GIRL_LEG_TAG = "Skin"


def girl():
    made = avatar("PlayerGirl", GIRL)
    for child in made["children"][1]["children"]:
        if child["name"].startswith("Leg"):
            child["tag"] = GIRL_LEG_TAG
    return made


# --- the enemy: a guard --------------------------------------------------------------------

ARMOUR = "#6B3FC9"
ARMOUR_DARK = "#4A2A96"
GOLD = "#FFC233"
CREST = "#FF4D4D"


def exclamation():
    """A red "!" over the head, for the alert."""
    return node("Alert", (0, 1.85, 0), active=False, children=[
        part("Bar", "Capsule", (0.13, 0.34, 0.13), CREST, (0, 0.16, 0), shadows=False),
        part("Dot", "Sphere", (0.13, 0.13, 0.13), CREST, (0, -0.1, 0), shadows=False),
    ])


def question():
    """A yellow "?" over the head, for the search: a hook of beads, a stem and a dot."""
    beads = []
    hook = [(-0.1, 0.3), (-0.06, 0.38), (0.02, 0.41), (0.1, 0.37), (0.12, 0.28), (0.07, 0.2), (0, 0.14)]
    for i, (x, y) in enumerate(hook):
        beads.append(part("Hook%d" % i, "Sphere", (0.1, 0.1, 0.1), GOLD, (x, y, 0), shadows=False))
    beads.append(part("Stem", "Capsule", (0.09, 0.12, 0.09), GOLD, (0, 0.06, 0), shadows=False))
    beads.append(part("Dot", "Sphere", (0.11, 0.11, 0.11), GOLD, (0, -0.1, 0), shadows=False))
    return node("Search", (0, 1.85, 0), active=False, children=beads)


def guard_face():
    parts = [part("Visor", "Box", (0.44, 0.14, 0.1), "#1D1B3A", (0, 0.02, 0.21))]
    for side, suffix in ((-1, "Left"), (1, "Right")):
        parts.append(part("Eye" + suffix, "Sphere", (0.12, 0.09, 0.06), "#FFE066", (0.1 * side, 0.02, 0.26),
                          children=[part("Pupil", "Sphere", (0.05, 0.06, 0.03), "#1D1B3A", (0, 0, 0.025))]))
    parts += [
        part("Helmet", "Sphere", (0.56, 0.36, 0.56), GOLD, (0, 0.12, -0.02)),
        part("Crest", "Box", (0.06, 0.16, 0.4), CREST, (0, 0.32, -0.04)),
        part("Brim", "Cylinder", (0.6, 0.03, 0.6), "#E0A21E", (0, 0.04, 0)),
    ]
    return parts


def enemy():
    def arm(side, suffix):
        children = [part("Glove", "Sphere", (0.14, 0.14, 0.14), ARMOUR_DARK, (0, -0.17, 0))]
        if side > 0:
            # A spear in the right hand, point up.
            children.append(part("Spear", "Cylinder", (0.05, 1.05, 0.05), "#8A5A2B", (0, 0.0, 0.08), children=[
                part("Point", "Cone", (0.12, 0.2, 0.12), "#D8DEE9", (0, 0.6, 0))]))
        return part("Arm" + suffix, "Capsule", (0.14, 0.36, 0.14), ARMOUR, (0.33 * side, 0.66, 0),
                    rotation=(0, 0, 10 * side), children=children)

    def leg(side, suffix):
        return part("Leg" + suffix, "Capsule", (0.18, 0.34, 0.18), ARMOUR_DARK, (0.13 * side, 0.2, 0), children=[
            part("Boot", "Sphere", (0.2, 0.12, 0.28), "#2B1D52", (0, -0.14, 0.05))])

    # The figure bobs and squashes with the pose; the views on the ground stay where they are.
    figure = node("Figure", children=[
        part("Body", "Capsule", (0.56, 0.6, 0.46), ARMOUR, (0, 0.62, 0)),
        part("Chest", "Box", (0.42, 0.3, 0.14), GOLD, (0, 0.7, 0.19), children=[
            part("Badge", "Sphere", (0.12, 0.12, 0.05), CREST, (0, 0.02, 0.07))]),
        part("Belt", "Cylinder", (0.58, 0.08, 0.48), "#2B1D52", (0, 0.44, 0)),
        *pair(arm),
        *pair(leg),
        part("Head", "Sphere", (0.5, 0.46, 0.48), "#8F5FF0", (0, 1.1, 0.02), children=guard_face()),
    ])
    model = node("Model", children=[
        figure,
        node("PatrolView", (0, 0.03, 0), components=[{"type": "ViewCone", "Segments": 6, "Tint": "#FF5533A0"}]),
        part("SleepyView", "Cylinder", (2, 0.01, 2), "#8FB8FF44", (0, 0.03, 0), shadows=False, active=False,
             components=[{"type": "ViewCone", "Sleepy": True}]),
    ])
    effects = node("Effects", children=[
        node("Exclamation", (0, 1.75, 0), rotation=(-90, 0, 0), components=[
            {"type": "ParticleSystem", "PlayOnAwake": False, "Looping": False, "Duration": 0.8, "StartLifetime": 0.8,
             "StartSpeed": 1.4, "StartSize": 0.2, "StartColor": "#FF4D4D", "RateOverTime": 0,
             "Bursts": [{"Time": 0, "Count": 7}], "Shape": "Cone", "ShapeRadius": 0.05, "ShapeAngle": 12,
             "ColorOverLifetime": True, "EndColor": "#FFD23F00"}]),
        node("Sleep", (0.15, 1.5, 0), rotation=(-90, 0, 0), components=[
            {"type": "ParticleSystem", "StartLifetime": 2.2, "StartSpeed": 0.3, "StartSize": 0.14,
             "StartColor": "#CFE3FF", "RateOverTime": 1.5, "Shape": "Cone", "ShapeRadius": 0.05, "ShapeAngle": 18,
             "ColorOverLifetime": True, "EndColor": "#CFE3FF00"}]),
        exclamation(),
        question(),
    ])
    return {
        "name": "Enemy",
        "tag": "Enemy",
        "components": [
            {"type": "Animator", "Controller": "Animators/Enemy"},
            {"type": "AudioSource", "PlayOnAwake": False},
            {"type": "EnemySoundEffect", "_audioClips": ["Sounds/Enemy_SeePlayer"],
             "_footSteps": ["Sounds/Footstep_01", "Sounds/Footstep_02", "Sounds/Footstep_03"]},
            {"type": "EnemyAnimationController", "Figure": "./Model/Figure",
             "ArmLeft": "./Model/Figure/ArmLeft", "ArmRight": "./Model/Figure/ArmRight",
             "LegLeft": "./Model/Figure/LegLeft", "LegRight": "./Model/Figure/LegRight",
             "Head": "./Model/Figure/Head", "StrideSeconds": 0.8,
             "Alert": "./Effects/Alert", "Search": "./Effects/Search"},
            {"type": "EnemyAgent", "PatrolSpeed": 1.5,
             "Parameters": {"MoveSpeed": 3.5, "RotationSpeed": 6, "Type": "enemy", "CapabilitiesMask": "Move"}},
            {"type": "EnemyAI", "PlayerLayerMask": 1, "StartBehaviour": "Idle", "ViewParent": "./Model",
             "ExclamationMark": "./Effects/Exclamation", "Sleeping": "./Effects/Sleep",
             "PatrolView": "./Model/PatrolView", "SleepyView": "./Model/SleepyView"},
        ],
        "children": [
            effects,
            model,
            part("Shadow", "Cylinder", (0.8, 0.01, 0.8), "#1A143366", (0, 0.01, 0)),
        ],
    }


# --- the drone: a friendly robot -----------------------------------------------------------

SHELL = "#F4F7FF"
TRIM = "#FF8A3D"
METAL = "#9AA3C7"


def drone():
    def arm(side, suffix):
        return part("Arm" + suffix, "Cylinder", (0.06, 0.26, 0.06), METAL, (0.42 * side, 0.1, 0),
                    rotation=(0, 0, 90))

    def rotor(side, suffix):
        return part("Rotor" + suffix, "Cylinder", (0.36, 0.025, 0.36), "#7B5CFF", (0.58 * side, 0.17, 0), children=[
            part("Blade", "Box", (0.4, 0.02, 0.06), "#5A3FE0", (0, 0.02, 0))])

    frame = node("Frame", children=[
        part("Shell", "Sphere", (0.7, 0.62, 0.7), SHELL, (0, 0, 0)),
        part("Belly", "Cylinder", (0.74, 0.1, 0.74), TRIM, (0, -0.18, 0)),
        part("Face", "Box", (0.46, 0.26, 0.12), "#23264A", (0, 0.04, 0.31), children=[
            part("EyeLeft", "Sphere", (0.11, 0.12, 0.06), "#5EF2FF", (-0.1, 0.02, 0.06)),
            part("EyeRight", "Sphere", (0.11, 0.12, 0.06), "#5EF2FF", (0.1, 0.02, 0.06)),
            part("Smile", "Capsule", (0.03, 0.12, 0.03), "#5EF2FF", (0, -0.07, 0.06), rotation=(0, 0, 90)),
        ]),
        part("Antenna", "Cylinder", (0.04, 0.2, 0.04), METAL, (0, 0.38, -0.05), children=[
            part("Tip", "Sphere", (0.11, 0.11, 0.11), "#FFD23F", (0, 0.13, 0))]),
        *pair(arm),
        *pair(rotor),
    ])
    return {
        "name": "Drone",
        "layer": 13,
        "components": [
            {"type": "SphereCollider", "Radius": 0.5, "Center": [0, 0.85, 0]},
            {"type": "Animator", "Controller": "Animators/Drone"},
            {"type": "AudioSource", "PlayOnAwake": False},
            {"type": "DroneSoundEffect",
             "SoundsIdle": ["Sounds/Drone_Beep_01", "Sounds/Drone_Beep_02", "Sounds/Drone_Beep_03",
                            "Sounds/Drone_Beep_04", "Sounds/Drone_Beep_05"],
             "SoundsPositive": ["Sounds/Drone_Positive_01", "Sounds/Drone_Positive_02"],
             "SoundsNegative": ["Sounds/Drone_Negative_01", "Sounds/Drone_Negative_02"],
             "SoundAlarm": "Sounds/Drone_Alarm"},
            {"type": "TargetIndicator"},
            {"type": "DroneAnimationController", "RotationDamping": 6, "Frame": "./Body/Frame",
             "RotorLeft": "./Body/Frame/RotorLeft", "RotorRight": "./Body/Frame/RotorRight"},
            {"type": "DroneAgent",
             "Parameters": {"MoveSpeed": 1.2, "Type": "drone", "CapabilitiesMask": "Move"},
             "GoUpCurve": {"easeInOut": [0, 0, 1, 1]},
             "GoDownCurve": {"keys": [[0, 0, 0, 2], [1, 1, 0, 0]]},
             "ShowPathSpeed": 3.5},
            {"type": "DroneAI", "MoveStyle": "Spawn", "TimeBeforeIdleSound": 45},
        ],
        "children": [node("Body", (0, 0.85, 0), children=[frame], scale=MODEL_SCALE)],
    }


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else "content"
    templates = {
        "PlayerBoy": avatar("PlayerBoy", BOY),
        "PlayerGirl": girl(),
        "Enemy": enemy(),
        "Drone": drone(),
    }
    for name, template in templates.items():
        path = os.path.join(content, "Templates", name + ".json")
        with open(path, "w", encoding="utf-8") as out:
            json.dump(template, out, indent=1)
            out.write("\n")
        print(path)


if __name__ == "__main__":
    main()
