#!/usr/bin/env python3
"""Writes the gate templates (assets/templates/) and their meshes (assets/meshes/) from the
descriptions below: the stat gate, the locked gate, the clone gate, the plinko gate with its
ball and the multiplier zone its balls fall into, the money thrower and the buff tokens it
throws.

The gates share one look: a frame as wide as half the track, a translucent panel coloured by
the sign of the number (the preset's colours, set by the game), the signed value big in the
middle with a dark outline, the stat's icon above it and its title on the top bar. A
question-mark gate shows an opaque purple panel with a "?" made of 54 balls and its hit count
under it. The clone gate's panel bulges with its gauge and shows the picture of a camera that
looks at a small stage of clones above the gate (on the "Portal" layer, which only that camera
draws). Run it after changing a description; the files it writes are the data the game ships.
"""
import copy
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from format_json import dumps  # noqa: E402

ASSETS = os.path.join(HERE, "..", "assets")
TEMPLATES = os.path.join(ASSETS, "templates")
MESHES = os.path.join(ASSETS, "meshes")

# Gate sizes: half the track (10 wide) across, a panel a little taller than the squad.
GATE_WIDTH, PANEL_HEIGHT = 5.0, 3.2
PANEL_Y = 1.7
VALUE_Y, ICON_Y, TOP_Y = 1.55, 2.7, 3.55
# The colour of a question-mark cover, and the stage of the clone gate's camera.
QUESTION_PURPLE = "#7B3FD9"
PORTAL_LAYER = "Portal"


def write(folder, name, value):
    path = os.path.join(folder, name + ".json")
    with open(path, "w") as f:
        f.write(dumps(value) + "\n")
    print(f"wrote {os.path.relpath(path, os.path.join(HERE, '..'))}")


def ref(path, component=None):
    r = {"ref": path}
    if component:
        r["component"] = component
    return r


def obj(name, position=None, components=None, children=None, rotation=None, scale=None, layer=None, active=None):
    o = {"name": name}
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    transform = {}
    if position is not None:
        transform["position"] = position
    if rotation is not None:
        transform["rotation"] = rotation
    if scale is not None:
        transform["scale"] = scale
    if transform:
        o["transform"] = transform
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def renderer(mesh, material, color=None, face_camera=False):
    r = {"type": "MeshRenderer", "m_Mesh": mesh, "m_Material": {"asset": material}}
    if color:
        r["m_Properties"] = {"m_Colors": {"_BaseColor": color}}
    if face_camera:
        r["m_FaceCamera"] = True
    return r


def box(size):
    return {"m_Primitive": "Box", "m_Size": size}


def quad(w, h):
    return {"m_Primitive": "Quad", "m_Size": [w, h, 1]}


def sphere(radius, segments=12):
    return {"m_Primitive": "Sphere", "m_Radius": radius, "m_Segments": segments}


def label(text, size, color="#FFFFFF", outline=0.08, outline_color="#14213D", face_camera=False, bold=True):
    return {"type": "TextLabel", "m_Text": text, "m_FontSize": size, "m_Color": color, "m_Bold": bold,
            "m_OutlineWidth": outline, "m_OutlineColor": outline_color, "m_FaceCamera": face_camera}


def punch(target, scale=1.15, duration=0.1, label_="Punch"):
    return {"type": "FeedbackTweenScale", "m_Label": label_, "m_Target": ref(target), "m_Space": 1, "m_Mode": 0,
            "m_From": [1, 1, 1], "m_To": [scale, scale, scale], "m_Duration": duration,
            "m_Curve": {"keys": [[0, 0, 0, 8], [0.35, 1, 0, 0], [1, 0, -2, 0]]}}


def flash(target, pause=0.06):
    return [{"type": "FeedbackSetActive", "m_Target": ref(target), "m_Change": 0, "m_RestoreOnReset": False,
             "m_Label": "Flash on"},
            {"type": "FeedbackPause", "m_PauseDuration": pause},
            {"type": "FeedbackSetActive", "m_Target": ref(target), "m_Change": 1, "m_RestoreOnReset": False,
             "m_Label": "Flash off"}]


def sparks(name, colors, count=10, speed=(2.5, 5.5), size=(0.22, 0.0), seed=3):
    keys = [{"color": c, "time": round(i / max(1, len(colors) - 1), 3)} for i, c in enumerate(colors)]
    return [{"type": "FeedbackParticlesPlay", "m_Particles": ref(name, "ParticleBurst"), "m_Place": 1},
            {"type": "ParticleBurst", "m_Count": count, "m_Speed": list(speed), "m_Lifetime": [0.2, 0.5],
             "m_Size": list(size),
             "m_ColorOverLife": {"colorKeys": keys, "alphaKeys": [{"alpha": 1.0, "time": 0.0},
                                                                 {"alpha": 1.0, "time": 0.6},
                                                                 {"alpha": 0.0, "time": 1.0}]},
             "m_Gravity": [0, -6.0, 0], "m_Drag": 1.0, "m_Spread": 60.0, "m_Seed": seed, "m_Additive": True,
             # A gate under fire shows many bursts at once; room for them is made at load.
             "m_ReservedBursts": 16}]


# --- Sound, haptics and shakes (the game's own feedback kinds) ---

HAPTIC = {"Warning": 0, "Success": 1, "Fail": 2, "Light": 3, "Medium": 4, "Heavy": 5, "Selection": 6}


def sound(clip, volume=(1.0, 1.0), pitch=(1.0, 1.0), cooldown=0.0):
    """A clip of assets/sounds at a volume and pitch drawn from the ranges, through the mixer's
    default group; a cooldown keeps a target hit many times a second from piling it up."""
    out = {"type": "OrvaneFeedbackSound", "m_Label": clip, "Sfx": clip, "MinVolume": volume[0],
           "MaxVolume": volume[1], "MinPitch": pitch[0], "MaxPitch": pitch[1]}
    if cooldown:
        out["m_Timing"] = {"m_Cooldown": cooldown}
    return out


def haptic(kind):
    return {"type": "OrvaneFeedbackHaptics", "HapticType": HAPTIC[kind]}


def shake(intensity, seconds):
    """A shake of the level's shooting camera: the level expander points its m_Vcam there."""
    return {"type": "OrvaneFeedbackVCameraShaker", "m_Intensity": intensity, "m_Timer": seconds,
            "m_NoiseSettings": {"asset": "CameraShakeNoise"}}


# --- Meshes ---

def meshes():
    half = GATE_WIDTH / 2 - 0.15
    write(MESHES, "StatGateFrame", {"m_Parts": [
        {"m_Shape": box([0.3, 3.9, 0.34]), "m_Position": [-half, 1.95, 0]},
        {"m_Shape": box([0.3, 3.9, 0.34]), "m_Position": [half, 1.95, 0]},
        {"m_Shape": box([0.56, 0.16, 0.6]), "m_Position": [-half, 0.08, 0]},
        {"m_Shape": box([0.56, 0.16, 0.6]), "m_Position": [half, 0.08, 0]}]})
    # A cartridge standing up: the case, its rim and the bullet's tip.
    write(MESHES, "IconDamage", {"m_Parts": [
        {"m_Shape": {"m_Primitive": "Cylinder", "m_Radius": 0.16, "m_Height": 0.42, "m_Segments": 16},
         "m_Position": [0, -0.12, 0], "m_Color": "#FFD25A"},
        {"m_Shape": {"m_Primitive": "Cylinder", "m_Radius": 0.19, "m_Height": 0.06, "m_Segments": 16},
         "m_Position": [0, -0.33, 0], "m_Color": "#E0A420"},
        {"m_Shape": {"m_Primitive": "Capsule", "m_Radius": 0.15, "m_Height": 0.46, "m_Segments": 16},
         "m_Position": [0, 0.14, 0], "m_Color": "#FF8A3D"}]})
    # A lightning bolt in the xy plane, facing -z: three slanted bars.
    write(MESHES, "IconFireRate", {"m_Parts": [
        {"m_Shape": box([0.16, 0.42, 0.1]), "m_Position": [0.08, 0.2, 0], "m_Rotation": [0, 0, -28],
         "m_Color": "#FFE14D"},
        {"m_Shape": box([0.42, 0.13, 0.1]), "m_Position": [0.0, 0.0, 0], "m_Rotation": [0, 0, 12],
         "m_Color": "#FFE14D"},
        {"m_Shape": box([0.16, 0.42, 0.1]), "m_Position": [-0.08, -0.2, 0], "m_Rotation": [0, 0, -28],
         "m_Color": "#FFE14D"}]})
    # Cross hairs: a ring of short bars, four ticks and a centre dot.
    ring = []
    for i in range(12):
        a = 2 * math.pi * i / 12
        ring.append({"m_Shape": box([0.12, 0.06, 0.08]),
                     "m_Position": [round(0.3 * math.cos(a), 4), round(0.3 * math.sin(a), 4), 0],
                     "m_Rotation": [0, 0, round(math.degrees(a) + 90, 2)], "m_Color": "#7DFFB0"})
    ticks = [{"m_Shape": box([0.05, 0.18, 0.08]) if x == 0 else box([0.18, 0.05, 0.08]),
              "m_Position": [x, y, 0], "m_Color": "#7DFFB0"}
             for x, y in ((0, 0.42), (0, -0.42), (0.42, 0), (-0.42, 0))]
    write(MESHES, "IconRange", {"m_Parts": ring + ticks + [
        {"m_Shape": sphere(0.07, 10), "m_Position": [0, 0, 0], "m_Color": "#FFFFFF"}]})
    write(MESHES, "BuffDisc", {"m_Parts": [
        {"m_Shape": {"m_Primitive": "Cylinder", "m_Radius": 0.5, "m_Height": 0.14, "m_Segments": 24},
         "m_Rotation": [90, 0, 0]},
        {"m_Shape": {"m_Primitive": "Cylinder", "m_Radius": 0.4, "m_Height": 0.16, "m_Segments": 24},
         "m_Rotation": [90, 0, 0], "m_Color": "#FFFFFFCC"}]})


# --- The parts every stat gate has ---

def question_balls():
    """54 dots drawing a "?": a hook of 38, a stem of 8 and a dot of 8."""
    points = []
    for i in range(38):
        a = math.radians(200 - 290 * i / 37)  # from the upper left, over the top, down the right
        points.append((0.42 * math.cos(a), 0.42 + 0.42 * math.sin(a)))
    for i in range(8):
        points.append((0.0, -0.05 - 0.3 * i / 7))
    for i in range(8):
        a = 2 * math.pi * i / 8
        points.append((0.07 * math.cos(a), -0.62 + 0.07 * math.sin(a)))
    return [obj(f"Ball {i}", [round(x * 1.6, 4), round(y * 1.6 + 0.3, 4), -0.02],
                [renderer(sphere(0.1, 10), "QuestionBall")]) for i, (x, y) in enumerate(points)]


def gate_visual(panel, extra_children=()):
    """The frame, top bar, panel, icons, value, ray, question mark and pass flash of a gate."""
    icons = [obj(f"Icon {kind}", [0, 0, 0], [renderer({"m_Asset": f"Icon{kind}"}, "GateIcon")], scale=[1.35, 1.35, 1.35])
             for kind in ("Damage", "FireRate", "Range")]
    return obj("Visual", children=[
        obj("Frame", components=[renderer({"m_Asset": "StatGateFrame"}, "GateFrame")]),
        obj("Top", [0, TOP_Y, 0], [renderer(box([GATE_WIDTH + 0.1, 0.55, 0.42]), "GateTop")],
            children=[obj("Title", [0, 0, -0.23], [label("", 0.36, outline=0.06)])]),
        panel,
        obj("Icons", [0, ICON_Y, -0.08], children=icons),
        obj("Value", [0, VALUE_Y, -0.1], [label("", 1.3)]),
        obj("Ray", [0, 0.03, -0.6], [renderer({"m_Primitive": "Plane", "m_Size": [GATE_WIDTH - 0.4, 1, 1.4]},
                                               "GateRay")]),
        # The cover is the figure's own renderer (its children are the balls): opaque, so nothing
        # behind the gate shows through while it stands.
        obj("QuestionMark", [0, PANEL_Y, -0.12], [renderer(quad(GATE_WIDTH - 0.3, PANEL_HEIGHT), "QuestionCover")],
            children=question_balls(), active=False),
        obj("QuestionHits", [0, 0.55, -0.2], [label("", 0.7, outline=0.08, outline_color="#2A0E5C")],
            active=False),
        obj("Flash", [0, PANEL_Y, -0.05], [renderer(quad(GATE_WIDTH - 0.3, PANEL_HEIGHT), "HitFlash")],
            active=False),
        *extra_children])


def flat_panel():
    return obj("Panel", [0, PANEL_Y, 0.02], [renderer(quad(GATE_WIDTH - 0.3, PANEL_HEIGHT), "GatePanel")])


def gate_feedbacks(extra=()):
    return obj("Feedbacks", children=[
        obj("Hit", [0, VALUE_Y, -0.3], [{"type": "FeedbackPlayer"},
                                       sound("GateUp", (0.4, 0.5), (0.95, 1.12), cooldown=0.07), punch("Visual"),
                                       *sparks("Feedbacks/Hit", ["#FFFFFF", "#9FD0FF", "#2F7BFF"])],
            rotation=[-90, 0, 0]),
        obj("Pass", [0, PANEL_Y, 0], [{"type": "FeedbackPlayer"}, sound("GatePass", (0.9, 1.0)), haptic("Light"),
                                      *flash("Visual/Flash", 0.05), punch("Visual/Value", 1.35, 0.18, "Number jump")]),
        *extra])


def gate_fields(kind_fields=None):
    fields = {
        "m_InteractionLayers": ["Player"], "m_InteractionTags": ["Player"],
        "m_Colliders": [ref("", "BoxCollider")], "m_Container": ref("Visual"),
        "m_InteractionFeedback": ref("Feedbacks/Pass", "FeedbackPlayer"),
        "m_GateType": 0, "m_Value": 5.0, "m_IncreaseMultiplier": 1.0,
        "m_Preset": {"asset": "DefaultGatePreset"},
        "m_TypeText": ref("Visual/Top/Title", "TextLabel"),
        "m_ValueText": ref("Visual/Value", "TextLabel"),
        "m_TypeIcons": [ref("Visual/Icons/Icon Damage"), ref("Visual/Icons/Icon FireRate"),
                        ref("Visual/Icons/Icon Range")],
        "m_RendererTops": [ref("Visual/Top", "MeshRenderer")],
        "m_RendererFrames": [ref("Visual/Panel", "MeshRenderer")],
        "m_IsQuestionMark": False, "m_QuestionHitCount": 3,
        "m_QuestionMark": ref("Visual/QuestionMark"),
        "m_QuestionMarkColor": QUESTION_PURPLE,
        "m_QuestionHitText": ref("Visual/QuestionHits", "TextLabel"),
        "m_Ray": ref("Visual/Ray")}
    fields.update(kind_fields or {})
    return fields


def gate_components(kind, fields, collider_depth=0.5):
    return [{"type": "TrackPlacement"},
            {"type": "BoxCollider", "m_Size": [GATE_WIDTH - 0.2, 3.6, collider_depth], "m_Center": [0, 1.8, 0],
             "m_IsTrigger": True},
            {"type": kind, **fields},
            {"type": "ModuleDamageable", "m_HealhType": 0,
             "m_DamageFeedbacks": ref("Feedbacks/Hit", "FeedbackPlayer")},
            # Once the squad is through, the camera sees it through the gate.
            {"type": "FadeGroup"}]


def stat_gate():
    return {"name": "GateDefault", "layer": "Interactable",
            "components": gate_components("GateDefault", gate_fields()),
            "children": [gate_visual(flat_panel()), gate_feedbacks()]}


def wide_lock():
    """The gate lock, widened to the stat gate's frame."""
    with open(os.path.join(TEMPLATES, "GateLock.json")) as f:
        lock = json.load(f)
    lock["name"] = "Lock"
    widen = (GATE_WIDTH - 0.3) / 2.9
    for component in lock["components"]:
        if component["type"] == "BoxCollider":
            component["m_Size"][0] = GATE_WIDTH - 0.1
    for child in lock["children"]:
        if child["name"] != "Plates":
            continue
        for plate in child["children"]:
            scale = plate["transform"]["scale"]
            scale[0] = round(scale[0] * widen, 4)
            for rivets in plate.get("children", []):
                rivets["transform"]["scale"][0] = round(1.0 / scale[0], 6)
    return lock


def under(value, prefix):
    """`value` with every object reference made relative to `prefix` (an inlined subtree)."""
    if isinstance(value, dict):
        out = {k: under(v, prefix) for k, v in value.items()}
        if "ref" in value and isinstance(value["ref"], str):
            out["ref"] = prefix + ("/" + value["ref"] if value["ref"] else "")
        return out
    if isinstance(value, list):
        return [under(v, prefix) for v in value]
    return value


def locked_gate():
    """A variant of the stat gate: its lock in front, which the squad's bullets break first."""
    return {"template": "GateDefault", "name": "LockedGate",
            "overrides": {"GateDefault": {"m_UseLockObstacle": True, "m_LockObstacle": ref("Lock", "ObstacleGateLock"),
                                          "m_LockObstacleHitCount": 3}},
            "children": [under(wide_lock(), "Lock")]}


# --- Clone gate ---

def clone_stage():
    """What the clone gate's camera sees: three soldiers on a disc against a violet backdrop,
    high above the gate on a layer no other camera draws."""
    soldiers = [obj(f"Clone {i}", [x, 0, 0], [renderer({"m_Asset": "Soldier"}, "Runner")], rotation=[0, 180 + r, 0],
                    layer=PORTAL_LAYER)
                for i, (x, r) in enumerate(((-0.9, 20), (0, 0), (0.9, -20)))]
    # The soldiers wear the shop's squad colour and weapon skin, as the squad does.
    return obj("Stage", [0, 40, 0], [{"type": "SquadLook", "m_Slots": [1, 0]}], layer=PORTAL_LAYER, children=[
        obj("Floor", [0, -0.05, 0.3], [renderer({"m_Primitive": "Cylinder", "m_Radius": 1.9, "m_Height": 0.1,
                                                 "m_Segments": 32}, "Default", "#8EE7FF")], layer=PORTAL_LAYER),
        obj("Glow", [0, 1.4, 2.5], [renderer(quad(7, 5), "Unlit", "#C86BFF")],
            layer=PORTAL_LAYER),
        *soldiers,
        obj("Eye", [0, 1.5, -3.6], [{"type": "Camera", "m_FieldOfView": 42, "m_Near": 0.3, "m_Far": 30,
                                     "m_Clear": 1, "m_BackgroundColor": "#3B1E7A",
                                     "m_CullingMask": 1 << 12, "m_TargetTexture": {"asset": "CloneView"}},
                                    {"type": "NoFogForCamera"}], rotation=[8, 0, 0])])


def clone_gate():
    fields = gate_fields({
        "m_Value": 5.0,
        "m_RendererFrames": [ref("Visual/Panel", "MeshRenderer")],
        "m_GateDataList": [{"m_TriggerValue": 8}, {"m_TriggerValue": 12}, {"m_TriggerValue": 16}],
        "m_ValueDecreaseMultiplier": 0.6,
        "m_ClonePoint": ref("ClonePoint"),
        "m_BulgePercents": [0.3, 1.0],
        "m_CloneText": ref("Visual/CloneSign", "TextLabel"),
        "m_BezierPath": ref("Path", "BezierPath"),
        "m_Deformer": ref("Visual/Deformer"),
        "m_RendererList": [ref("Visual/Panel", "MeshRenderer")],
        "m_CameraList": [ref("Stage/Eye", "Camera")],
        "m_SpawnGate": {"template": "GateDefault"},
        "m_GaugeSlider": ref("Visual/Gauge", "CoreSlider")})
    panel = obj("Panel", [0, PANEL_Y, 0.02],
                [renderer({"m_Primitive": "Plane", "m_Size": [GATE_WIDTH - 0.3, 1, PANEL_HEIGHT], "m_Segments": 24},
                          "ClonePanel")], rotation=[-90, 0, 0])
    extra = [
        obj("CloneSign", [0, TOP_Y + 0.62, -0.05], [label("CLONE", 0.5, "#8EF3FF", 0.09, "#102A4C")]),
        obj("Deformer", [0, TOP_Y, -0.3], [renderer(sphere(0.2, 14), "Glow", "#8EF3FF")]),
        obj("GaugeBack", [0, 0.32, -0.18], [renderer(quad(GATE_WIDTH - 0.7, 0.42), "Unlit", "#14213D")]),
        obj("Gauge", [0, 0.32, -0.2], [renderer(quad(GATE_WIDTH - 0.9, 0.28), "GaugeFill"),
                                        {"type": "CoreSlider", "m_Fill": ref("Visual/Gauge", "MeshRenderer")}])]
    half = GATE_WIDTH / 2 - 0.15
    path = obj("Path", [0, 0, -0.3], [{"type": "BezierPath", "m_Anchors": [
        {"m_Position": [-half, 0.5, 0], "m_OutHandle": [0, 2.0, 0]},
        {"m_Position": [0, TOP_Y + 0.3, 0], "m_InHandle": [-1.6, 0, 0], "m_OutHandle": [1.6, 0, 0]},
        {"m_Position": [half, 0.5, 0], "m_InHandle": [0, 2.0, 0]}]}])
    return {"name": "CloneGate", "layer": "Interactable",
            "components": gate_components("CloneGate", fields),
            "children": [gate_visual(panel, extra), path, obj("ClonePoint", [0, 0, 0.6]), clone_stage(),
                         gate_feedbacks()]}


# --- Plinko gate ---

def plinko_board():
    """Pegs between a front and a back pane, walls and a floor, in the gate's container; the
    balls and the board are on the Debris layer, which meets nothing but itself."""
    pegs = []
    for row in range(5):
        y = 3.0 - row * 0.5
        count = 7 if row % 2 == 0 else 6
        for i in range(count):
            x = (i - (count - 1) / 2) * 0.62
            pegs.append(obj(f"Peg {row}-{i}", [round(x, 3), y, 0],
                            [renderer(sphere(0.07, 10), "Default", "#FFFFFF"),
                             {"type": "SphereCollider", "m_Radius": 0.07}], layer="Debris"))
    wall = GATE_WIDTH / 2 - 0.35
    solids = [obj("Front", [0, 1.8, -0.22], [{"type": "BoxCollider", "m_Size": [GATE_WIDTH - 0.6, 3.4, 0.05]}],
                  layer="Debris"),
              obj("Back", [0, 1.8, 0.22], [{"type": "BoxCollider", "m_Size": [GATE_WIDTH - 0.6, 3.4, 0.05]}],
                  layer="Debris"),
              obj("Left", [-wall, 1.8, 0], [{"type": "BoxCollider", "m_Size": [0.1, 3.4, 0.5]}], layer="Debris"),
              obj("Right", [wall, 1.8, 0], [{"type": "BoxCollider", "m_Size": [0.1, 3.4, 0.5]}], layer="Debris"),
              obj("Floor", [0, 0.15, 0], [renderer(box([GATE_WIDTH - 0.6, 0.1, 0.44]), "Default", "#FFC83D"),
                                          {"type": "BoxCollider", "m_Size": [GATE_WIDTH - 0.6, 0.1, 0.5]}],
                  layer="Debris")]
    slots = [obj(f"Slot {i}", [round((i - 3) * 0.62, 3), 0.45, 0],
                 [renderer(box([0.05, 0.5, 0.44]), "Default", "#FFFFFF"),
                  {"type": "BoxCollider", "m_Size": [0.05, 0.5, 0.44]}], layer="Debris") for i in range(7)]
    return obj("Board", children=pegs + solids + slots)


def plinko_gate():
    fields = gate_fields({
        "m_GateType": 1, "m_Value": 10.0,
        "m_Container": ref("Board"),
        "m_GateDataList": [{"m_TriggerValue": 0, "m_CloneCount": 1}, {"m_TriggerValue": 6, "m_CloneCount": 2},
                           {"m_TriggerValue": 14, "m_CloneCount": 3}],
        "m_PlinkoBall": {"template": "PlinkoBall"},
        "m_SpawnPoint": ref("SpawnPoint"),
        "m_ValueDecreaseMultiplier": 0.5,
        "m_BallLifetime": 5.0,
        "m_GaugeSlider": ref("Visual/Gauge", "CoreSlider")})
    panel = obj("Panel", [0, PANEL_Y, 0.3], [renderer(quad(GATE_WIDTH - 0.3, PANEL_HEIGHT), "GatePanel")])
    extra = [
        obj("PlinkoSign", [0, TOP_Y + 0.62, -0.05], [label("PLINKO", 0.5, "#FFE36B", 0.09, "#4C2A10")]),
        obj("GaugeBack", [0, 4.55, -0.05], [renderer(quad(3.2, 0.36), "Unlit", "#14213D", face_camera=True)]),
        obj("Gauge", [0, 4.55, -0.08], [renderer(quad(3.0, 0.22), "GaugeFill", face_camera=True),
                                          {"type": "CoreSlider", "m_Fill": ref("Visual/Gauge", "MeshRenderer")}])]
    visual = gate_visual(panel, extra)
    for child in visual["children"]:
        if child["name"] in ("Value",):
            child["transform"]["position"] = [0, 2.2, -0.35]
        if child["name"] == "Icons":
            child["transform"]["position"] = [0, 3.05, -0.35]
            for icon in child["children"]:
                icon["transform"]["scale"] = [1.1, 1.1, 1.1]
    # The multiplier zones along the bottom of the board, one per compartment between its slot
    # walls (0.62 apart), left to right: a ball that falls into one raises the gate's number by
    # its value, more at the edges, where fewer balls fall.
    zones = [{"template": "GateMultiplier", "name": f"Zone {i + 1}",
              "transform": {"position": [round((i - (len(PLINKO_ZONES) - 1) / 2) * 0.62, 3), 0.2, 0]},
              "overrides": {"GateMultiplier": {"m_Gate": {"ref": "", "component": "PlinkoGate"}, "m_IncreaseValue": value}}}
             for i, value in enumerate(PLINKO_ZONES)]
    return {"name": "PlinkoGate", "layer": "Interactable",
            "components": gate_components("PlinkoGate", fields),
            "children": [visual, plinko_board(), obj("SpawnPoint", [0, 3.35, 0]), gate_feedbacks()] + zones}


PLINKO_ZONES = [2, 1, 1, 1, 1, 2]


def gate_multiplier():
    """A multiplier zone: one compartment at the bottom of a plinko board. A ball that falls into
    it is swallowed and raises the gate's number by the zone's value; the level names the gate
    and the value. A translucent block in the gate's colour for the value's sign, its "+N" on
    the front. On the Debris layer, the balls' own."""
    width, height, depth = MULTIPLIER_SIZE
    return obj("GateMultiplier", layer="Debris", components=[
        {"type": "BoxCollider", "m_Size": [width, height, depth], "m_Center": [0, height / 2, 0], "m_IsTrigger": True},
        {"type": "GateMultiplier", "m_LayerMask": ["Debris"], "m_IncreaseValue": 1.0,
         "m_ValueText": ref("Label", "TextLabel"), "m_Renderer": ref("Block", "MeshRenderer")}],
        children=[
            obj("Block", [0, height / 2, 0], [renderer(box([width, height, depth]), "GatePanel")]),
            obj("Label", [0, height / 2, -depth / 2 - 0.06], [label("", 0.3, outline=0.09)])])


# A compartment of the plinko board between two of its slot walls, up to their tops.
MULTIPLIER_SIZE = (0.56, 0.5, 0.4)


def plinko_ball():
    return obj("PlinkoBall", layer="Debris", components=[
        {"type": "Rigidbody", "m_Mass": 2.0, "m_Drag": 0.2},
        {"type": "SphereCollider", "m_Radius": 0.11},
        renderer(sphere(0.11, 12), "Default", "#FFC83D")])


# --- Money thrower and its tokens ---

BUFFS = {
    # template: (drop type, disc colour, what the token shows)
    "BuffMoney": (0, "#FFC83D", "$"),
    "BuffFireRate": (1, "#FFB020", "FireRate"),
    "BuffDamage": (2, "#FF6B3D", "Damage"),
    "BuffRange": (3, "#3CCB5A", "Range"),
}


def buff_token(name):
    drop, color, shows = BUFFS[name]
    face = ([obj("Symbol", [0, 0, -0.1], [label("$", 0.62, "#FFFFFF", 0.08, "#6B4A00")])] if shows == "$" else
            [obj("Icon", [0, 0, -0.1], [renderer({"m_Asset": f"Icon{shows}"}, "GateIcon")])])
    return {"name": name, "layer": "Interactable",
            "components": [
                {"type": "Rigidbody", "m_Mass": 1.0, "m_Drag": 0.6, "m_AngularDrag": 0.8, "m_Constraints": 80},
                {"type": "SphereCollider", "m_Radius": 0.45},
                {"type": "BoxCollider", "m_Size": [1.8, 1.6, 1.8], "m_IsTrigger": True},
                {"type": "CollectableBuff", "m_InteractionLayers": ["Player"], "m_InteractionTags": ["Player"],
                 "m_Colliders": [ref("", "SphereCollider"), ref("", "BoxCollider")],
                 "m_InteractionFeedback": ref("Feedbacks/Pop", "FeedbackPlayer"),
                 "m_BuffType": drop, "m_Value": 10.0 if drop == 0 else 0.25, "m_FakeMultiplier": 10.0,
                 "m_ValueTexts": [ref("Amount", "TextLabel")], "m_FloatingText": {"template": "FloatingText"},
                 "m_TextSpawnPoint": ref("Amount")}],
            "children": [
                obj("Visual", children=[obj("Disc", components=[renderer({"m_Asset": "BuffDisc"}, "Default", color)]),
                                        *face]),
                obj("Amount", [0, 0.95, 0], [label("", 0.5, face_camera=True)]),
                obj("Feedbacks", children=[obj("Pop", components=[
                    {"type": "FeedbackPlayer"},
                    *([sound("Coin", (0.8, 0.9), (1.0, 1.15)), haptic("Selection")] if drop == 0 else
                      [sound("ClonePop", (0.8, 0.9), (0.95, 1.1)), haptic("Light")]),
                    punch("Visual", 1.6, 0.2, "Pop"),
                    {"type": "FeedbackSetActive", "m_Target": ref("Visual"), "m_Change": 1, "m_RestoreOnReset": False,
                     "m_Label": "Hide"},
                    {"type": "FeedbackSetActive", "m_Target": ref("Amount"), "m_Change": 1, "m_RestoreOnReset": False,
                     "m_Label": "Hide amount"}])])]}


def floating_text():
    return obj("FloatingText", children=[
        obj("Text", [0, 0.4, 0], [label("", 0.55, "#FFFFFF", 0.08, "#14213D", face_camera=True)])])


def money_thrower():
    balls = []
    for i in range(10):
        col, row = i % 5, i // 5
        balls.append(obj(f"Ball {i}", [round(-0.8 + col * 0.4, 3), round(1.35 + row * 0.36 + (col % 2) * 0.12, 3),
                                       -0.9], [renderer(sphere(0.16, 12), "Default", "#FFE36B")], scale=[0, 0, 0]))
    fields = {
        "m_InteractionLayers": ["Player"], "m_InteractionTags": ["Player"],
        "m_Colliders": [ref("", "BoxCollider")], "m_Container": ref("Visual"),
        "m_DropType": 0, "m_Value": 10.0, "m_DropPoint": ref("DropPoint"),
        "m_Preset": {"asset": "CloneGatePreset"},
        "m_Basket": ref("Visual/BasketRail/Basket"),
        "m_MachineRenderer": ref("Visual/Body", "MeshRenderer"),
        "m_MachineSideRenderers": [ref("Visual/Side L", "MeshRenderer"), ref("Visual/Side R", "MeshRenderer")],
        "m_LampRenderer": ref("Visual/Lamp", "MeshRenderer"),
        "m_ButtonRenderer": ref("Visual/Button", "MeshRenderer"),
        "m_FillableBalls": [ref(f"Visual/Balls/Ball {i}") for i in range(10)],
        "m_IndicatorSlider": ref("Visual/Bar/Fill", "CoreSlider"),
        "m_DropPushPower": 250.0, "m_DropRotatePower": 40.0,
        "m_TotalDropCount": 4, "m_TotalHitCount": 24, "m_ValueDecreaseMultiplier": 0.5,
        "m_DamageFeedback": ref("Feedbacks/Hit", "FeedbackPlayer"),
        "m_BreakFeedback": ref("Feedbacks/Break", "FeedbackPlayer")}
    visual = obj("Visual", children=[
        obj("Body", [0, 1.7, 0], [renderer(box([2.6, 3.4, 1.6]), "Default", "#FFC83D")]),
        obj("Side L", [-1.45, 1.8, 0], [renderer(box([0.3, 3.6, 1.8]), "Default", "#FFC83D")]),
        obj("Side R", [1.45, 1.8, 0], [renderer(box([0.3, 3.6, 1.8]), "Default", "#FFC83D")]),
        obj("Window", [0, 1.85, -0.81], [renderer(box([2.1, 1.3, 0.02]), "Default", "#2A2F4A")]),
        obj("Glass", [0, 1.85, -1.02], [renderer(quad(2.1, 1.3), "GlassPane")]),
        obj("Balls", children=balls),
        obj("Lamp", [0, 3.62, 0], [renderer(sphere(0.32, 16), "Unlit", "#FF3B3B")]),
        obj("Button", [0.75, 0.55, -0.86], [renderer(box([0.4, 0.3, 0.14]), "Default", "#3CCB5A")]),
        obj("Chute", [0, 0.55, -0.95], [renderer(box([1.0, 0.5, 0.3]), "Default", "#2A2F4A")]),
        obj("Sign", [0, 3.15, -0.82], [label("SHOOT ME", 0.34, "#FFFFFF", 0.08, "#4C2A10")]),
        # The basket lowers a fifth of the way for each of the gauge's 5 units.
        obj("BasketRail", [-1.0, 3.0, -0.95], scale=[1, 0.5, 1], children=[
            obj("Basket", children=[obj("Cup", [0, 0, 0], [renderer({"m_Primitive": "Cylinder", "m_Radius": 0.2,
                                                                      "m_Height": 0.25, "m_Segments": 14},
                                                                     "Default", "#B5651D")], scale=[1, 2, 1])])]),
        obj("Bar", [0, 4.35, 0], children=[
            obj("Back", [0, 0, 0.01], [renderer(quad(2.6, 0.4), "Unlit", "#14213D", face_camera=True)]),
            obj("Fill", [0, 0, 0], [renderer(quad(2.4, 0.26), "GaugeFill", face_camera=True),
                                    {"type": "CoreSlider", "m_Fill": ref("Visual/Bar/Fill", "MeshRenderer")}])]),
        obj("Flash", [0, 1.7, 0], [renderer(box([2.7, 3.5, 1.7]), "HitFlash")], active=False)])
    feedbacks = obj("Feedbacks", children=[
        obj("Hit", [0, 1.8, -1.0], [{"type": "FeedbackPlayer"}, sound("Hit", (0.5, 0.6), (1.1, 1.25), cooldown=0.05),
                                   punch("Visual", 1.08), *flash("Visual/Flash"),
                                   *sparks("Feedbacks/Hit", ["#FFFFFF", "#FFE36B", "#FFC83D"])], rotation=[-90, 0, 0]),
        obj("Break", [0, 2.0, -0.8], [{"type": "FeedbackPlayer"}, sound("Break"), haptic("Medium"), shake(2.0, 0.25),
                                     punch("Visual", 0.92, 0.3, "Shut down"),
                                     *sparks("Feedbacks/Break", ["#FFFFFF", "#9AA3B0", "#4A4F6A"], 24, (3, 7),
                                             (0.3, 0.04), 9)])])
    # Tokens land on a strip in front of the machine and roll towards the squad.
    landing = obj("Landing", [0, -0.25, -14.0], [{"type": "BoxCollider", "m_Size": [10.0, 0.5, 30.0]}])
    return {"name": "MoneyThrower", "layer": "Interactable",
            "components": [{"type": "TrackPlacement"},
                           {"type": "BoxCollider", "m_Size": [3.2, 3.8, 1.9], "m_Center": [0, 1.9, 0],
                            "m_IsTrigger": True},
                           {"type": "MoneyThrower", **fields}, {"type": "FadeGroup"}],
            "children": [visual, obj("DropPoint", [0, 0.8, -1.3]), landing, feedbacks]}


def main():
    meshes()
    write(TEMPLATES, "GateDefault", stat_gate())
    write(TEMPLATES, "LockedGate", locked_gate())
    write(TEMPLATES, "CloneGate", clone_gate())
    write(TEMPLATES, "PlinkoGate", plinko_gate())
    write(TEMPLATES, "PlinkoBall", plinko_ball())
    write(TEMPLATES, "GateMultiplier", gate_multiplier())
    write(TEMPLATES, "MoneyThrower", money_thrower())
    write(TEMPLATES, "FloatingText", floating_text())
    for name in BUFFS:
        write(TEMPLATES, name, buff_token(name))


if __name__ == "__main__":
    main()
