#!/usr/bin/env python3
"""Writes the level scenes (assets/scenes/Level*.json) from short layout descriptions.

A level is an instance of the shared set-up template (assets/templates/LevelBase.json: level
manager, environment, sun, track ribbon, water, runner, cameras, finish line and end wall) with
its own track points, followed by the objects that stand on its track. Each object names its
template and where it stands: a distance along the track and a sideways offset (and, where
needed, any other TrackPlacement field, and the fields of its other components it changes:
an enemy's pose, a block's hit count). The game places it through its own spline when the
level loads, so this tool knows nothing of the curve. Run it after changing a layout; the
scenes it writes are the level data the game ships.

The obstacles are laid out so that shooting decides how the squad gets through: each stands
in a lane the squad can aim at from far enough away to shoot it down (its hits fit in the
bullets the squad fires while it is in range), and an unbroken one knocks the squad back.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "assets", "scenes")

# The instance of the shared set-up, and the track inside it every placement refers to.
BASE_TEMPLATE, BASE_NAME = "LevelBase", "Level"
TRACK = {"ref": f"{BASE_NAME}/Track", "component": "Spline"}


def placed(kind, name, distance, offset=0.0, extra=None, fields=None):
    """A template instance standing `distance` along the track and `offset` to its right;
    `fields` overrides other components ({"Child/Path:Type": {field: value}})."""
    placement = {"m_Spline": TRACK, "m_Distance": distance}
    if offset:
        placement["m_Offset"] = offset
    placement.update(extra or {})
    return {"template": kind, "name": name, "overrides": {"TrackPlacement": placement, **(fields or {})}}


def level(name, points, objects):
    """`objects`: (template, distance, offset), optionally followed by the TrackPlacement fields
    and the other overrides of placed()."""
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


# The obstacle kinds, each with what the layouts change on it.
def block(distance, offset, hits):
    """A crate that takes `hits` bullets."""
    return ("Obstacle", distance, offset, None, {"ModuleDamageable": {"m_MaxHitCount": hits}})


def enemy(distance, offset, health, aiming=False):
    """A red gunman with `health` (bullet damage comes off it), standing or aiming."""
    return ("Enemy", distance, offset, None,
            {"ObstacleEnemy": {"m_Type": 1 if aiming else 0}, "ModuleDamageable": {"m_MaxHealth": health}})


def hexagons(distance, offset, health):
    """Three hexagonal tiles side by side, each with `health` (more on every loop of the levels)."""
    return ("Hexagons", distance, offset, None,
            {f"Hex {tile}:ModuleDamageable": {"m_MaxHealth": health} for tile in "LMR"})


def speeder(distance, hits, sway=3.0):
    """A hover bike that sways `sway` to either side of the centre line and takes `hits` bullets."""
    return ("Speeder", distance, 0, None,
            {"Bike:ModuleDamageable": {"m_MaxHitCount": hits},
             "Bike:ModuleMovement": {"m_ActionList": [{"m_Action": 1, "m_VerticalSpeed": 1.3,
                                                       "m_MaxVerticalPos": sway}]}})


def locked_gate(distance, offset, hits):
    """A gate behind a lock of `hits` plates."""
    return ("LockedGate", distance, offset, None, {"Gate": {"m_LockObstacleHitCount": hits}})


level("Level1", z_points([0, 0, 4, 9, 5, -4, -8, -3, 0, 0]), [
    block(30, 0, 3), ("SpeedZone", 45, 0), enemy(70, -2.5, 3), block(80, 2.5, 3), ("JumpZone", 105, 0),
    hexagons(125, 0, 2), ("SlowZone", 140, 0), ("FlyZone", 170, 0), speeder(195, 3), block(210, -2.5, 4),
    ("SpeedZone", 225, 0), enemy(240, 0, 4, aiming=True)])
level("Level2", z_points([0, 0, -6, -11, -6, 3, 9, 4, -2, 0, 0]), [
    enemy(35, 2.0, 4), enemy(42, -2.0, 4, aiming=True), block(50, 2.0, 4), ("SpeedZone", 70, 0),
    hexagons(88, -2.0, 3), ("JumpZone", 100, 0), speeder(120, 4), block(130, -2.0, 4), ("FlyZone", 160, 0),
    enemy(180, 0, 5, aiming=True), ("SlowZone", 200, 0), hexagons(215, 2.0, 3), ("SpeedZone", 235, 0),
    block(260, 0, 5)])
level("Level3", z_points([0, 0, 7, 12, 12, 4, -6, -10, -5, 2, 0, 0]), [
    ("SpeedZone", 40, 0), enemy(55, -2.5, 5, aiming=True), ("JumpZone", 70, 0), hexagons(85, 2.0, 4),
    block(95, -3.0, 5), block(110, 3.0, 5), speeder(125, 5), ("FlyZone", 140, 0), enemy(165, 2.5, 6),
    enemy(170, -2.5, 6, aiming=True), ("SlowZone", 185, 0), locked_gate(200, 0, 3), ("JumpZone", 215, 0),
    hexagons(235, 0, 4), ("SpeedZone", 250, 0), block(275, 0, 6)])
