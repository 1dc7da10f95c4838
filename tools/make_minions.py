#!/usr/bin/env python3
"""Writes the minion and gun-platform content: the minion, its clone, the gun platform, the
reward slots with their rewards, the start pad and the entrance of a simulation area
(assets/templates/), their meshes (assets/meshes/), materials and animators
(assets/Programming/Assets/).

The minion is a round, short figure, smaller than a soldier of the squad, coloured by its
level; its body swells for a moment on every hit (a blend shape). Its clones roll out as balls
and unfold into small copies that walk up to the gun platform and push it along a row of
slots, each slot holding a buff or a skill that jumps onto the platform's weapon. The figures
are made of mesh parts (body, face, hands, feet) that their animators move by the integer state
"State". Run it after changing a description; the files it writes are the data the game ships.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from format_json import dumps  # noqa: E402
from make_gates import box, haptic, label, obj, punch, quad, ref, renderer, sound, sparks, sphere  # noqa: E402

ASSETS = os.path.join(HERE, "..", "assets")
TEMPLATES = os.path.join(ASSETS, "templates")
MESHES = os.path.join(ASSETS, "meshes")
DATA = os.path.join(ASSETS, "Programming", "Assets")

# Levels of a minion: its colour and size, the hits that fill its gauge. The clone count and
# the push come from the level layouts (assets/levels) on top of these.
MINION_LEVELS = [("#4CD964", 1.0, 6), ("#3FA9F5", 1.12, 8), ("#A66BFF", 1.24, 10), ("#FFB020", 1.36, 12),
                 ("#FF5F8F", 1.48, 14)]
PLATFORM_LAYER = "Platform"
# The reward slots: what each holds, its colour once given, its icon and the label shown.
REWARDS = {
    # template: (component, display name, colour, icon mesh, buff value or None)
    "SlotDoubleShot": ("DoubleShot", "Double Shot", "#3FA9F5", "IconDoubleShot", None),
    "SlotTripleShot": ("TripleShot", "Triple Shot", "#2F7BFF", "IconTripleShot", None),
    "SlotPierce": ("Pierce", "Pierce", "#FF4F8B", "IconPierce", None),
    "SlotRicochet": ("Ricochet", "Ricochet", "#A66BFF", "IconRicochet", None),
    "SlotDamage": ("RewardDamage", "Damage", "#FF6B3D", "IconDamage", 0.5),
    "SlotFireRate": ("RewardFireRate", "Fire Rate", "#FFB020", "IconFireRate", 0.5),
    "SlotRange": ("RewardRange", "Range", "#3CCB5A", "IconRange", 2.0),
}
SLOT_DEPTH = 2.6


def write(folder, name, value):
    path = os.path.join(folder, name + ".json")
    os.makedirs(folder, exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps(value) + "\n")
    print(f"wrote {os.path.relpath(path, os.path.join(HERE, '..'))}")


def part(shape, position=(0, 0, 0), color=None, rotation=None, scale=None):
    p = {"m_Shape": shape, "m_Position": list(position)}
    if color:
        p["m_Color"] = color
    if rotation:
        p["m_Rotation"] = list(rotation)
    if scale:
        p["m_Scale"] = list(scale)
    return p


def ball(radius, segments=20):
    return sphere(radius, segments)


def capsule(radius, height, segments=12):
    return {"m_Primitive": "Capsule", "m_Radius": radius, "m_Height": height, "m_Segments": segments}


def cylinder(radius, height, segments=20):
    return {"m_Primitive": "Cylinder", "m_Radius": radius, "m_Height": height, "m_Segments": segments}


# --- Meshes ---

def figure_meshes(prefix, r, cy):
    """A round body of radius `r` centred `cy` above the feet (white, so the level's colour
    tints it), with a lighter belly and an antenna, swelling by its blend shape "Bulge"; and a
    face in front of it (-z) that swells with it."""
    write(MESHES, prefix + "Body", {
        "m_Parts": [part(ball(r, 24), (0, 0, 0), "#E2E2E2", scale=(1, 0.92, 1)),
                    part(ball(r * 0.72, 20), (0, -r * 0.16, -r * 0.42), "#FFFFFF", scale=(1, 0.9, 0.62)),
                    part(capsule(r * 0.06, r * 0.5, 8), (0, r * 1.05, 0), "#CFCFCF"),
                    part(ball(r * 0.15, 12), (0, r * 1.32, 0), "#FFFFFF")],
        "m_BlendShapes": [{"m_Name": "Bulge", "m_Kind": 0, "m_Amount": round(r * 0.24, 4)}]})
    eye, z = r * 0.26, -r * 0.86
    write(MESHES, prefix + "Face", {
        "m_Parts": [part(ball(eye, 14), (-r * 0.34, r * 0.3, z), "#FFFFFF", scale=(1, 1.15, 0.6)),
                    part(ball(eye, 14), (r * 0.34, r * 0.3, z), "#FFFFFF", scale=(1, 1.15, 0.6)),
                    part(ball(eye * 0.5, 10), (-r * 0.32, r * 0.28, z - eye * 0.45), "#1B1B2F"),
                    part(ball(eye * 0.5, 10), (r * 0.32, r * 0.28, z - eye * 0.45), "#1B1B2F"),
                    part(ball(eye * 0.17, 6), (-r * 0.28, r * 0.36, z - eye * 0.68), "#FFFFFF"),
                    part(ball(eye * 0.17, 6), (r * 0.36, r * 0.36, z - eye * 0.68), "#FFFFFF"),
                    part(box([r * 0.34, r * 0.08, r * 0.08]), (0, -r * 0.1, z - r * 0.02), "#7A2E3A"),
                    part(ball(eye * 0.45, 8), (-r * 0.6, -r * 0.02, z + r * 0.12), "#FF9FB2",
                         scale=(1, 0.7, 0.5)),
                    part(ball(eye * 0.45, 8), (r * 0.6, -r * 0.02, z + r * 0.12), "#FF9FB2",
                         scale=(1, 0.7, 0.5))],
        "m_BlendShapes": [{"m_Name": "Bulge", "m_Kind": 1, "m_Scale": [1.24, 1.24, 1.24], "m_Pivot": [0, 0, 0]}]})


def icon_meshes():
    bullet = "#8EE7FF"
    # Two rounds side by side, three fanned out, both pointing up, facing -z.
    write(MESHES, "IconDoubleShot", {"m_Parts": [
        part(capsule(0.1, 0.52), (x, 0, 0), bullet) for x in (-0.16, 0.16)]})
    write(MESHES, "IconTripleShot", {"m_Parts": [
        part(capsule(0.09, 0.5), (x, y, 0), bullet, rotation=(0, 0, a))
        for x, y, a in ((-0.24, -0.03, 22), (0, 0.03, 0), (0.24, -0.03, -22))]})
    # An arrow through a plate.
    write(MESHES, "IconPierce", {"m_Parts": [
        part(box([0.1, 0.64, 0.12]), (0.05, 0, 0.04), "#FFFFFF"),
        part(box([0.86, 0.09, 0.09]), (-0.02, 0, 0), "#FF4F8B"),
        part(box([0.2, 0.2, 0.09]), (0.4, 0, 0), "#FF4F8B", rotation=(0, 0, 45)),
        part(box([0.08, 0.22, 0.09]), (-0.43, 0.08, 0), "#FF8FB8", rotation=(0, 0, 35)),
        part(box([0.08, 0.22, 0.09]), (-0.43, -0.08, 0), "#FF8FB8", rotation=(0, 0, -35))]})
    # A path that bounces off two walls, a round at its end.
    write(MESHES, "IconRicochet", {"m_Parts": [
        part(box([0.07, 0.7, 0.1]), (-0.36, 0, 0.03), "#FFFFFF"),
        part(box([0.07, 0.7, 0.1]), (0.36, 0, 0.03), "#FFFFFF"),
        part(box([0.5, 0.08, 0.08]), (-0.08, -0.18, 0), "#C89BFF", rotation=(0, 0, 28)),
        part(box([0.5, 0.08, 0.08]), (0.02, 0.1, 0), "#C89BFF", rotation=(0, 0, -28)),
        part(ball(0.09, 10), (-0.2, 0.28, 0), bullet)]})


def platform_meshes():
    # A cart on wheels, a gold rim, a column under the gun, and a wide bar behind it that the
    # clone minions push.
    wheels = [part(cylinder(0.3, 0.22, 16), (x, 0.3, z), "#2A2E45", rotation=(0, 0, 90))
              for x in (-1.45, 1.45) for z in (-0.7, 0.7)]
    hubs = [part(cylinder(0.12, 0.26, 10), (x, 0.3, z), "#C9CEE8", rotation=(0, 0, 90))
            for x in (-1.45, 1.45) for z in (-0.7, 0.7)]
    write(MESHES, "GunPlatform", {"m_Parts": [
        part(box([2.7, 0.5, 2.1]), (0, 0.55, 0), "#3A4A6B"),
        part(box([2.95, 0.12, 2.3]), (0, 0.86, 0), "#FFC83D"),
        part(cylinder(0.42, 0.8, 20), (0, 1.3, 0), "#5B6C96"),
        part(cylinder(0.55, 0.1, 20), (0, 1.72, 0), "#FFC83D"),
        *wheels, *hubs,
        part(box([0.18, 0.18, 0.7]), (-1.1, 0.55, -1.35), "#5B6C96"),
        part(box([0.18, 0.18, 0.7]), (1.1, 0.55, -1.35), "#5B6C96")]})
    stripes = [part(box([0.6, 0.4, 0.3]), (-4.05 + 0.9 * i, 0.55, -1.75), "#FFC83D" if i % 2 == 0 else "#1F2333")
               for i in range(10)]
    write(MESHES, "PushBar", {"m_Parts": stripes + [
        part(box([0.25, 0.7, 0.36]), (-4.35, 0.55, -1.75), "#1F2333"),
        part(box([0.25, 0.7, 0.36]), (4.35, 0.55, -1.75), "#1F2333")]})
    # The plate that throws a slot's reward: it rises to four times its height and back.
    write(MESHES, "SlotPop", {"m_Parts": [part(cylinder(0.85, 0.18, 24), (0, 0.09, 0), "#FFFFFF")],
                              "m_BlendShapes": [{"m_Name": "Throw", "m_Kind": 1, "m_Scale": [0.8, 5.0, 0.8],
                                                 "m_Pivot": [0, 0, 0]}]})
    chevrons = []
    for i in range(6):
        x = -3.75 + 1.5 * i
        chevrons += [part(box([0.7, 0.06, 0.24]), (x - 0.22, 0.04, 0.2), "#FFC83D", rotation=(0, 35, 0)),
                     part(box([0.7, 0.06, 0.24]), (x + 0.22, 0.04, 0.2), "#FFC83D", rotation=(0, -35, 0))]
    write(MESHES, "SimulationEntrance", {"m_Parts": chevrons + [
        part(box([9.2, 0.04, 1.1]), (0, 0.02, 0), "#1F2333"),
        part(box([0.3, 2.2, 0.3]), (-4.65, 1.1, 0), "#3A4A6B"),
        part(box([0.3, 2.2, 0.3]), (4.65, 1.1, 0), "#3A4A6B"),
        part(ball(0.24, 12), (-4.65, 2.35, 0), "#FFC83D"),
        part(ball(0.24, 12), (4.65, 2.35, 0), "#FFC83D")]})


def meshes():
    figure_meshes("Minion", 0.5, 0.62)
    figure_meshes("Clone", 0.3, 0.36)
    icon_meshes()
    platform_meshes()


# --- Materials and animators ---

def materials():
    write(os.path.join(DATA, "Materials"), "Minion",
          {"type": "Material", "m_Shader": "Lit", "m_Colors": {"_BaseColor": "#FFFFFF"}, "m_Floats": {"_Rim": 0.35}})
    write(os.path.join(DATA, "Materials"), "RewardSlot",
          {"type": "Material", "m_Shader": "Lit", "m_Colors": {"_BaseColor": "#FFFFFF"}, "m_Floats": {"_Rim": 0.1}})


def clip(length, tracks, loop=True):
    return {"type": "AnimationClip", "m_Length": length, "m_Loop": loop, "m_Tracks": tracks}


def track(path, prop, keys, curve=True):
    t = {"m_Path": path, "m_Property": {"position": 0, "euler": 2, "scale": 3, "active": 4}[prop], "m_Keys": keys}
    if curve and prop != "active":
        t["m_Interpolation"] = 1
    return t


def state_transitions(states):
    """Any state to the one whose number "State" holds (never to itself)."""
    return [{"m_To": name, "m_Conditions": [{"m_Parameter": "State", "m_Mode": 2, "m_Threshold": value}]}
            for name, value in states]


def animators():
    folder = os.path.join(DATA, "Animation")
    r, cy = 0.5, 0.62
    # The minion breathes; on each hit it throws up its hands and squashes.
    write(folder, "MinionIdle", clip(1.2, [
        track("Body", "scale", [[0, 1, 1, 1], [0.6, 1.03, 0.96, 1.03], [1.2, 1, 1, 1]]),
        track("Body", "position", [[0, 0, cy, 0]]),
        track("Body/Hand L", "position", [[0, -r * 1.12, -0.1, -0.05], [0.6, -r * 1.12, -0.05, -0.05],
                                          [1.2, -r * 1.12, -0.1, -0.05]]),
        track("Body/Hand R", "position", [[0, r * 1.12, -0.1, -0.05], [0.6, r * 1.12, -0.05, -0.05],
                                          [1.2, r * 1.12, -0.1, -0.05]])]))
    write(folder, "MinionClone", clip(0.3, [
        track("Body", "scale", [[0, 1.1, 0.86, 1.1], [0.12, 0.94, 1.1, 0.94], [0.3, 1, 1, 1]]),
        track("Body", "position", [[0, 0, cy, 0], [0.12, 0, cy + 0.12, 0], [0.3, 0, cy, 0]]),
        track("Body/Hand L", "position", [[0, -r * 1.12, -0.1, -0.05], [0.1, -r * 1.05, r * 0.85, -0.1],
                                          [0.3, -r * 1.12, -0.1, -0.05]]),
        track("Body/Hand R", "position", [[0, r * 1.12, -0.1, -0.05], [0.1, r * 1.05, r * 0.85, -0.1],
                                          [0.3, r * 1.12, -0.1, -0.05]])], loop=False))
    write(folder, "MinionAnimator", {
        "type": "AnimatorController",
        "m_Parameters": [{"m_Name": "State", "m_Type": 1, "m_Default": 0}],
        "m_States": [{"m_Name": "Idle", "m_Clip": {"asset": "MinionIdle"}},
                     {"m_Name": "Clone", "m_Clip": {"asset": "MinionClone"}, "m_Loop": 2}],
        "m_Transitions": state_transitions([("Idle", 0), ("Clone", 1)]),
        "m_DefaultState": "Idle"})

    r, cy = 0.3, 0.36
    limbs = ["Body/Hand L", "Body/Hand R", "Foot L", "Foot R"]
    hands = {"Body/Hand L": -1, "Body/Hand R": 1}
    feet = {"Foot L": -1, "Foot R": 1}

    def limbs_out(scale_keys):
        return [track(p, "active", [[0, 1]]) for p in limbs] + [track(p, "scale", scale_keys) for p in limbs]

    # Rolling: a ball with a face, limbs tucked away, spinning forward.
    write(folder, "CloneRoll", clip(0.32, [
        track("Body", "euler", [[0, 0, 0, 0], [0.32, 360, 0, 0]], curve=False),
        track("Body", "position", [[0, 0, r, 0]]),
        *[track(p, "active", [[0, 0]]) for p in limbs]]))
    # Unfolding: hands and feet pop out, the body stands up.
    write(folder, "CloneIdle", clip(0.25, [
        track("Body", "euler", [[0, 0, 0, 0]]),
        track("Body", "position", [[0, 0, r, 0], [0.25, 0, cy, 0]]),
        *limbs_out([[0, 0, 0, 0], [0.15, 1.3, 1.3, 1.3], [0.25, 1, 1, 1]]),
        *[track(p, "position", [[0, s * r * 1.05, -0.04, -0.02]]) for p, s in hands.items()],
        *[track(p, "position", [[0, s * r * 0.42, 0.05, -0.03]]) for p, s in feet.items()]], loop=False))
    step = 0.4
    write(folder, "CloneWalk", clip(step, [
        track("Body", "euler", [[0, 0, 0, -6], [step / 2, 0, 0, 6], [step, 0, 0, -6]]),
        track("Body", "position", [[0, 0, cy, 0], [step / 4, 0, cy + 0.05, 0], [step / 2, 0, cy, 0],
                                   [3 * step / 4, 0, cy + 0.05, 0], [step, 0, cy, 0]]),
        *limbs_out([[0, 1, 1, 1]]),
        *[track(p, "position", [[0, s * r * 1.05, -0.04, 0.1 * s], [step / 2, s * r * 1.05, -0.04, -0.1 * s],
                                [step, s * r * 1.05, -0.04, 0.1 * s]]) for p, s in hands.items()],
        *[track(p, "position", [[0, s * r * 0.42, 0.05, -0.12 * s], [step / 2, s * r * 0.42, 0.08, 0.12 * s],
                                [step, s * r * 0.42, 0.05, -0.12 * s]]) for p, s in feet.items()]]))
    # Pushing: leaning towards the platform (its front, -z), hands out, feet digging in.
    push = 0.5
    write(folder, "ClonePush", clip(push, [
        track("Body", "euler", [[0, -20, 0, 0], [push / 2, -24, 0, 0], [push, -20, 0, 0]]),
        track("Body", "position", [[0, 0, cy - 0.02, 0.05]]),
        *limbs_out([[0, 1, 1, 1]]),
        *[track(p, "position", [[0, s * r * 0.8, 0.08, -r * 1.05], [push / 2, s * r * 0.8, 0.1, -r * 0.95],
                                [push, s * r * 0.8, 0.08, -r * 1.05]]) for p, s in hands.items()],
        *[track(p, "position", [[0, s * r * 0.42, 0.05, 0.08 + 0.1 * s], [push / 2, s * r * 0.42, 0.05,
                                                                           0.08 - 0.1 * s],
                                [push, s * r * 0.42, 0.05, 0.08 + 0.1 * s]]) for p, s in feet.items()]]))
    # Worn out: it falls on its back and lies there.
    write(folder, "CloneFaint", clip(0.45, [
        track("Body", "euler", [[0, -20, 0, 0], [0.3, 85, 0, 0], [0.45, 78, 0, 0]]),
        track("Body", "position", [[0, 0, cy, 0], [0.3, 0, r * 0.8, 0.1]]),
        *[track(p, "active", [[0, 0]]) for p in ("Foot L", "Foot R")]], loop=False))
    trans = [{"m_To": "Roll", "m_Conditions": [{"m_Parameter": "State", "m_Mode": 2, "m_Threshold": 4}]}]
    for src in ("Roll", "Walk", "Push", "Faint"):
        trans.append({"m_From": src, "m_To": "Idle",
                      "m_Conditions": [{"m_Parameter": "State", "m_Mode": 2, "m_Threshold": 0}]})
    for src, dst, value in (("Idle", "Walk", 2), ("Push", "Walk", 2), ("Idle", "Push", 3), ("Walk", "Push", 3)):
        trans.append({"m_From": src, "m_To": dst,
                      "m_Conditions": [{"m_Parameter": "State", "m_Mode": 2, "m_Threshold": value}]})
    for src in ("Idle", "Walk", "Push"):
        trans.append({"m_From": src, "m_To": "Faint", "m_Conditions": [{"m_Parameter": "Faint"}]})
    write(folder, "CloneMinionAnimator", {
        "type": "AnimatorController",
        "m_Parameters": [{"m_Name": "State", "m_Type": 1, "m_Default": 0}, {"m_Name": "Faint", "m_Type": 3}],
        "m_States": [{"m_Name": "Idle", "m_Clip": {"asset": "CloneIdle"}, "m_Loop": 2},
                     {"m_Name": "Walk", "m_Clip": {"asset": "CloneWalk"}},
                     {"m_Name": "Push", "m_Clip": {"asset": "ClonePush"}},
                     {"m_Name": "Roll", "m_Clip": {"asset": "CloneRoll"}},
                     {"m_Name": "Faint", "m_Clip": {"asset": "CloneFaint"}, "m_Loop": 2}],
        "m_Transitions": trans,
        "m_DefaultState": "Idle"})


# --- Templates ---

def figure_model(prefix, r, cy, animator):
    """Body (tinted, with the face and hands on it) and feet under an animated root facing -z."""
    limb = "#2A2E45"
    hand = sphere(r * 0.24, 12)
    foot = {"m_Primitive": "Sphere", "m_Radius": r * 0.3, "m_Segments": 12}
    return obj("Model", components=[{"type": "Animator", "m_Controller": {"asset": animator}}], children=[
        obj("Body", [0, cy, 0], [{**renderer({"m_Asset": prefix + "Body"}, "Minion"), "m_BlendShapeWeights": [0]}],
            children=[
                obj("Face", components=[{**renderer({"m_Asset": prefix + "Face"}, "Default"),
                                         "m_BlendShapeWeights": [0]}]),
                obj("Hand L", [-r * 1.12, -0.1 * r * 2, -0.05], [renderer(hand, "Default", "#FFFFFF")]),
                obj("Hand R", [r * 1.12, -0.1 * r * 2, -0.05], [renderer(hand, "Default", "#FFFFFF")])]),
        obj("Foot L", [-r * 0.42, r * 0.16, -0.03], [renderer(foot, "Default", limb)], scale=[1, 0.55, 1.3]),
        obj("Foot R", [r * 0.42, r * 0.16, -0.03], [renderer(foot, "Default", limb)], scale=[1, 0.55, 1.3])])


def minion():
    # A push lasts value / power = 4 s and moves the platform by the area's distance per
    # health x 2: slow enough to watch the row of clones lean on it.
    levels = [{"m_Color": color, "m_Scale": [s, s, s], "m_TriggerValue": hits, "m_CloneCount": 2,
               "m_PushPower": 0.5, "m_PushValue": 2.0} for color, s, hits in MINION_LEVELS]
    fields = {
        "m_InteractionLayers": ["Player"], "m_InteractionTags": ["Player"],
        "m_Colliders": [ref("", "BoxCollider")], "m_Container": ref("Model"),
        "m_MinionDataList": levels, "m_Animator": ref("Model", "Animator"),
        "m_CloneMinion": {"template": "CloneMinion"},
        "m_Renderer": ref("Model/Body", "MeshRenderer"),
        "m_BulgeRenderers": [ref("Model/Body/Face", "MeshRenderer")],
        "m_FloatingText": {"template": "FloatingText"}, "m_TextSpawnPoint": ref("TextPoint"),
        "m_DamageFeedback": ref("Feedbacks/Hit", "FeedbackPlayer"),
        "m_IndicatorSlider": ref("Gauge/Fill", "CoreSlider"),
        "m_CurrentCloneText": ref("Gauge/Current", "TextLabel"),
        "m_NextCloneText": ref("Gauge/Next", "TextLabel"),
        "m_ValueDecreaseMultiplier": 5.0,
        # One pop-up at a time: the next hit's count replaces it instead of piling up over it.
        "m_FloatingTextCount": 1}
    gauge = obj("Gauge", [0, 1.55, 0], children=[
        obj("Back", [0, 0, 0.02], [renderer(quad(1.3, 0.26), "Unlit", "#14213D", face_camera=True)]),
        obj("Fill", [0, 0, 0], [renderer(quad(1.18, 0.15), "GaugeFill", face_camera=True),
                                {"type": "CoreSlider", "m_Fill": ref("Gauge/Fill", "MeshRenderer")}]),
        obj("Current", [-1.02, 0.02, 0], [label("", 0.6, face_camera=True)]),
        obj("Next", [0.98, 0.0, 0], [label("", 0.42, "#C9F5FF", face_camera=True)])])
    hit_sparks = sparks("Feedbacks/Hit", ["#FFFFFF", "#C9FFD2", "#4CD964"], 8)
    # A minion takes whole volleys (six bullets a shot with both shot skills): room for them.
    hit_sparks[1]["m_ReservedBursts"] = 128
    feedbacks = obj("Feedbacks", children=[
        obj("Hit", [0, 0.7, -0.55], [{"type": "FeedbackPlayer"}, punch("Model", 1.15, 0.1), *hit_sparks,
                                     sound("ClonePop", (0.45, 0.55), (0.9, 1.2), cooldown=0.08)],
            rotation=[-90, 0, 0])])
    return {"name": "Minion", "layer": "Interactable",
            "components": [{"type": "TrackPlacement"},
                           # Taller than the figure: the squad's bullets fly at its guns' height.
                           {"type": "BoxCollider", "m_Size": [1.6, 2.2, 1.2], "m_Center": [0, 1.1, 0],
                            "m_IsTrigger": True},
                           {"type": "Minion", **fields}, {"type": "FadeGroup"}],
            "children": [figure_model("Minion", 0.5, 0.62, "MinionAnimator"), gauge, obj("TextPoint", [0, 2.1, 0]),
                         feedbacks]}


def clone_minion():
    return {"name": "CloneMinion", "layer": PLATFORM_LAYER,
            "components": [{"type": "Rigidbody", "m_IsKinematic": True, "m_UseGravity": False},
                           {"type": "SphereCollider", "m_Radius": 0.34, "m_Center": [0, 0.34, 0], "m_IsTrigger": True},
                           {"type": "CloneMinion", "m_Animator": ref("Model", "Animator"),
                            "m_TargetLayer": [PLATFORM_LAYER], "m_Renderer": ref("Model/Body", "MeshRenderer"),
                            "m_MinMaxHorizontalValue": [-4, 4], "m_WalkSpeed": 5.0, "m_RollSpeed": 1.0,
                            "m_Collider": ref("", "SphereCollider")},
                           # The section's camera keeps its interface's bands clear of them.
                           {"type": "FadeGroup", "m_FadeSeconds": 0.15}],
            "children": [figure_model("Clone", 0.3, 0.36, "CloneMinionAnimator")]}


def gun_platform():
    fields = {
        "m_InteractionLayers": ["Player"], "m_InteractionTags": ["Player"],
        "m_Colliders": [ref("", "BoxCollider")], "m_Container": ref("Visual"),
        "m_InteractionFeedback": ref("Feedbacks/Take", "FeedbackPlayer"),
        "m_FloatingText": {"template": "FloatingText"}, "m_FloatingTextSpawnPoint": ref("TextPoint"),
        "m_Shooter": ref("Weapon", "CustomShooter"),
        "m_RewardParticle": ref("Feedbacks/Sparkle", "ParticleBurst"),
        "m_BuffFeedback": ref("Feedbacks/Buff", "FeedbackPlayer"),
        # Rewards land in quick succession: each one's pop-up replaces the last.
        "m_FloatingTextCount": 1}
    weapon = {"template": "WeaponCannon", "name": "Weapon", "transform": {"position": [0, 2.1, 0]},
              "overrides": {"CustomShooter": {"m_IsSimulationWeapon": True}}}
    feedbacks = obj("Feedbacks", children=[
        obj("Buff", [0, 2.1, 0], [{"type": "FeedbackPlayer"}, punch("Weapon", 1.25, 0.15, "Gun punch"),
                                  sound("GateUp", (0.8, 0.9)), haptic("Medium")]),
        obj("Sparkle", [0, 2.3, 0], sparks("Feedbacks/Sparkle", ["#FFFFFF", "#FFE36B", "#FFC83D"], 16, (3, 6),
                                           (0.3, 0.0), 11)[1:]),
        obj("Take", [0, 1.2, 0], [{"type": "FeedbackPlayer"}, punch("Visual", 0.9, 0.25, "Squash"),
                                  sound("WeaponChange"), haptic("Success")])])
    return {"name": "GunPlatform", "layer": PLATFORM_LAYER, "tag": "GunPlatform",
            "components": [{"type": "Rigidbody", "m_IsKinematic": True, "m_UseGravity": False},
                           {"type": "BoxCollider", "m_Size": [8.6, 1.0, 2.2], "m_Center": [0, 0.6, -0.6],
                            "m_IsTrigger": True},
                           {"type": "GunPlatform", **fields}],
            "children": [obj("Visual", children=[
                obj("Cart", components=[renderer({"m_Asset": "GunPlatform"}, "Default")]),
                obj("Bar", components=[renderer({"m_Asset": "PushBar"}, "Default")])]),
                weapon, obj("TextPoint", [0, 3.4, 0]), feedbacks]}


def reward_object(name):
    kind, shown, color, icon, value = REWARDS[name]
    fields = {"m_TypeString": shown, "m_Color": color, "m_Container": ref(f"Slot Reward/{shown}/Body")}
    body_children = [obj("Disc", [0, 0, 0.08], [renderer({"m_Asset": "BuffDisc"}, "Default", color)], scale=[1.3, 1.3, 1]),
                     obj("Icon", [0, 0, -0.06], [renderer({"m_Asset": icon}, "GateIcon")], scale=[1.25, 1.25, 1.25])]
    if value is None:
        fields["m_InteractableLayers"] = ["Interactable"]
        if kind == "Pierce":
            fields["m_PierceCount"] = 20
        if kind == "Ricochet":
            fields.update({"m_BounceCount": 3, "m_Range": 12})
    else:
        fields.update({"m_Value": value, "m_FakeMultiplier": 10.0,
                       "m_ValueTexts": [ref(f"Slot Reward/{shown}/Body/Value", "TextLabel")]})
        # Drawn over the clones crowding round the platform, so the row stays readable.
        body_children.append(obj("Value", [0, -0.95, -0.1], [{**label("", 0.5, face_camera=True), "m_OnTop": True}]))
    return obj(shown, [0, 1.35, 0], [{"type": kind, **fields}], children=[obj("Body", children=body_children)])


def reward_slot(name):
    """A slot of the row: a pad across the track, a plate that throws the reward, the reward
    hovering over it and its name on the pad's front edge."""
    kind, shown, color, icon, value = REWARDS[name]
    fields = {
        "m_InteractionLayers": [PLATFORM_LAYER], "m_InteractionTags": ["GunPlatform"],
        "m_Colliders": [ref("", "BoxCollider")], "m_Container": ref("Visual"),
        "m_RewardContainer": ref("Slot Reward"),
        "m_Renderers": [ref("Visual/Pad", "MeshRenderer")],
        "m_BlendShapeRenderer": ref("Visual/Pop", "MeshRenderer"),
        "m_TypeText": ref("Visual/Name", "TextLabel"),
        "m_InteractionColor": "#9AA7D6",
        "m_RewardFeedback": ref("Feedbacks/Give", "FeedbackPlayer")}
    visual = obj("Visual", children=[
        obj("Pad", [0, 0.03, 0], [renderer(box([8.4, 0.06, SLOT_DEPTH - 0.3]), "RewardSlot", "#6F7FD8")]),
        obj("Pop", [0, 0.06, 0], [{**renderer({"m_Asset": "SlotPop"}, "RewardSlot", "#E8ECFF"),
                                   "m_BlendShapeWeights": [0]}]),
        obj("Name", [0, 0.32, -SLOT_DEPTH / 2 + 0.1], [{**label("", 0.6, face_camera=False), "m_OnTop": True}],
            rotation=[35, 0, 0])])
    feedbacks = obj("Feedbacks", children=[
        obj("Give", [0, 0.4, 0], [{"type": "FeedbackPlayer"}, *sparks("Feedbacks/Give", ["#FFFFFF", color], 14,
                                                                       (3, 6), (0.28, 0.0), 5),
                                  sound("Coin", (0.7, 0.8), (1.1, 1.2)), haptic("Light")])])
    return {"name": name, "layer": "Interactable",
            "components": [{"type": "BoxCollider", "m_Size": [8.0, 0.8, 1.0], "m_Center": [0, 0.4, 0],
                            "m_IsTrigger": True},
                           {"type": "ConveyorReward", **fields}, {"type": "FadeGroup"}],
            "children": [visual, obj("Slot Reward", children=[reward_object(name)]), feedbacks]}


def platform_start():
    return obj("PlatformStart", children=[
        obj("Pad", [0, 0.03, 0], [renderer(box([8.4, 0.06, SLOT_DEPTH - 0.3]), "RewardSlot", "#3A4A6B")])])


def simulation_entrance():
    # On the default layer: the squad meets it, bullets fly through it and clones do not see it.
    return {"name": "SimulationEntrance",
            "components": [{"type": "BoxCollider", "m_Size": [9.0, 3.0, 0.6], "m_Center": [0, 1.5, 0],
                            "m_IsTrigger": True},
                           {"type": "SimulationTrigger", "m_InteractionLayers": ["Player"],
                            "m_InteractionTags": ["Player"], "m_Colliders": [ref("", "BoxCollider")],
                            "m_IdleSeconds": 2.5, "m_MaxSeconds": 16.0}, {"type": "FadeGroup"}],
            "children": [obj("Visual", components=[renderer({"m_Asset": "SimulationEntrance"}, "Default")])]}


def main():
    meshes()
    materials()
    animators()
    write(TEMPLATES, "Minion", minion())
    write(TEMPLATES, "CloneMinion", clone_minion())
    write(TEMPLATES, "GunPlatform", gun_platform())
    for name in REWARDS:
        write(TEMPLATES, name, reward_slot(name))
    write(TEMPLATES, "PlatformStart", platform_start())
    write(TEMPLATES, "SimulationEntrance", simulation_entrance())


if __name__ == "__main__":
    main()
