#!/usr/bin/env python3
"""Writes the level scenes (assets/scenes/Level*.json) from short layout descriptions.

A level is an instance of the shared set-up template (assets/templates/LevelBase.json: level
manager, environment, sun, track ribbon, water, runner, cameras, finish line and end wall) with
its own track points, followed by the objects that stand on its track. Each object names its
template and where it stands: a distance along the track and a sideways offset (and, where
needed, any other TrackPlacement field). The game places it through its own spline when the
level loads, so this tool knows nothing of the curve. Run it after changing a layout; the
scenes it writes are the level data the game ships.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "assets", "scenes")

# The instance of the shared set-up, and the track inside it every placement refers to.
BASE_TEMPLATE, BASE_NAME = "LevelBase", "Level"
TRACK = {"ref": f"{BASE_NAME}/Track", "component": "Spline"}


def placed(kind, name, distance, offset=0.0, extra=None):
    """A template instance standing `distance` along the track and `offset` to its right."""
    placement = {"m_Spline": TRACK, "m_Distance": distance}
    if offset:
        placement["m_Offset"] = offset
    placement.update(extra or {})
    return {"template": kind, "name": name, "overrides": {"TrackPlacement": placement}}


def level(name, points, objects):
    """`objects`: (template, distance, offset) or (template, distance, offset, {field: value})."""
    scene = [{"template": BASE_TEMPLATE, "name": BASE_NAME,
              "overrides": {"Track:Spline": {"m_Points": points}}}]
    counts = {}
    for kind, distance, offset, *extra in objects:
        counts[kind] = counts.get(kind, 0) + 1
        scene.append(placed(kind, f"{kind} {counts[kind]}", distance, offset, *extra))
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as f:
        # One object per line (its vectors with it): easy to read and to diff.
        f.write('{"objects": [\n' + ",\n".join("  " + json.dumps(o) for o in scene) + "\n]}\n")
    print(f"{name}: {len(points)} track points, {len(objects)} objects")


def z_points(xs, step=30):
    """Control points `step` apart along +z, swinging to the given x."""
    return [[x, 0, i * step] for i, x in enumerate(xs)]


level("Level1", z_points([0, 0, 4, 9, 5, -4, -8, -3, 0, 0]), [
    ("SpeedZone", 45, 0), ("Obstacle", 75, -2.5), ("JumpZone", 105, 0), ("SlowZone", 140, 0),
    ("FlyZone", 170, 0), ("Obstacle", 205, 2.5), ("SpeedZone", 225, 0)])
level("Level2", z_points([0, 0, -6, -11, -6, 3, 9, 4, -2, 0, 0]), [
    ("Obstacle", 50, 2.0), ("SpeedZone", 70, 0), ("JumpZone", 100, 0), ("Obstacle", 130, -2.0),
    ("FlyZone", 160, 0), ("SlowZone", 200, 0), ("SpeedZone", 235, 0), ("Obstacle", 260, 0)])
level("Level3", z_points([0, 0, 7, 12, 12, 4, -6, -10, -5, 2, 0, 0]), [
    ("SpeedZone", 40, 0), ("JumpZone", 70, 0), ("Obstacle", 95, -3.0), ("Obstacle", 110, 3.0),
    ("FlyZone", 140, 0), ("SlowZone", 185, 0), ("JumpZone", 215, 0), ("SpeedZone", 250, 0),
    ("Obstacle", 275, 0)])
