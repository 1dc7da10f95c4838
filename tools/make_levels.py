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
Gates come in groups of two alternatives (left and right), of different statistics and signs:
which one the squad shoots up and runs through builds the weapon that meets the obstacles
after it. A group's gates name each other (m_RelatedGates), so passing one closes the other. A
plinko gate holds a row of multiplier zones (GateMultiplier) at the bottom of its board: the
balls its hits drop raise its number by the value of the zone they fall into.

Pick-ups stand between them: lines of coins, buff tokens and a soldier card the squad fills by
shooting it. After the finish line comes the ending run, laid out from its preset
(assets/Programming/Assets/Presets/EndingPreset.json, written by make_pickups.py): numbered
grounds one after the other to the end of the track, rows of blocks on them whose health grows
row by row, and the best-distance marker beside them. The track is lengthened by the ending
run's length, so what stands before the finish line keeps its place.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "assets", "scenes")
ENDING_PRESET = os.path.join(HERE, "..", "assets", "Programming", "Assets", "Presets", "EndingPreset.json")

# The instance of the shared set-up, and the track inside it every placement refers to.
BASE_TEMPLATE, BASE_NAME = "LevelBase", "Level"
TRACK = {"ref": f"{BASE_NAME}/Track", "component": "Spline"}


# The feedback lists of each template that shake the camera (a knock-back, a big break): each
# instance points their shaker at the level's shooting camera, which its template cannot name.
CAMERA = {"ref": f"{BASE_NAME}/CamShooter", "component": "VirtualCamera"}
SHAKERS = {"Obstacle": ["Feedbacks/Bump", "Feedbacks/Break"], "Enemy": ["Feedbacks/Bump"],
           "Hexagons": [f"Hex {tile}/Feedbacks/{what}" for tile in "LMR" for what in ("Bump", "Break")],
           "Speeder": ["Bike/Feedbacks/Bump", "Bike/Feedbacks/Break"], "MoneyThrower": ["Feedbacks/Break"],
           "LockedGate": ["Lock/Feedbacks/Bump", "Lock/Feedbacks/Break"]}


def placed(kind, name, distance, offset=0.0, extra=None, fields=None):
    """A template instance standing `distance` along the track and `offset` to its right;
    `fields` overrides other components ({"Child/Path:Type": {field: value}})."""
    placement = {"m_Spline": TRACK, "m_Distance": distance}
    if offset:
        placement["m_Offset"] = offset
    placement.update(extra or {})
    shakers = {f"{path}:OrvaneFeedbackVCameraShaker": {"m_Vcam": CAMERA} for path in SHAKERS.get(kind, [])}
    return {"template": kind, "name": name, "overrides": {"TrackPlacement": placement, **(fields or {}), **shakers}}


def level(name, points, objects, section=()):
    """`objects`: (template, distance, offset), optionally followed by the TrackPlacement fields
    and the other overrides of placed(); or a group() of gates. `section`: scene objects of
    their own (the gun-platform section), placed back from the end of the course."""
    points, ending, finish = ending_run(points)
    objects = objects + PICKUPS.get(name, [])
    scene = [{"template": BASE_TEMPLATE, "name": BASE_NAME,
              "overrides": {"Track:Spline": {"m_Points": points},
                            "Finish:TrackPlacement": {"m_Spline": TRACK, "m_Distance": finish, "m_FromEnd": True}}}]
    counts = {}

    def name_of(kind):
        counts[kind] = counts.get(kind, 0) + 1
        return f"{kind} {counts[kind]}"

    for entry in objects:
        if entry[0] == GROUP:
            # Alternatives side by side: each names the others, which close when it is passed.
            _, distance, members = entry
            names = [name_of(kind) for kind, *_ in members]
            for i, (kind, offset, fields) in enumerate(members):
                component = GATE_COMPONENT[kind]
                related = [{"ref": other, "component": GATE_COMPONENT[members[j][0]]}
                           for j, other in enumerate(names) if j != i]
                fields = {**fields, component: {**fields.get(component, {}), "m_RelatedGates": related}}
                scene.append(with_zones(placed(kind, names[i], distance, offset, None, fields)))
            continue
        kind, distance, offset, *extra = entry
        scene.append(with_zones(placed(kind, name_of(kind), distance, offset, *extra)))
    scene += before_ending(section, finish - OLD_FINISH_FROM_END)
    scene.append(ending)
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as f:
        # One object per line (its vectors with it): easy to read and to diff.
        f.write('{"objects": [\n' + ",\n".join(one_per_line(o, "  ") for o in scene) + "\n]}\n")
    print(f"{name}: {len(points)} track points, {len(objects)} objects")


def one_per_line(o, indent):
    """An object on one line; one that groups others (the ending run's holders) with each of
    its children on a line of its own below it."""
    if "children" not in o:
        return indent + json.dumps(o)
    head = json.dumps({k: v for k, v in o.items() if k != "children"})[:-1]
    children = ",\n".join(one_per_line(c, indent + "  ") for c in o["children"])
    return f'{indent}{head}, "children": [\n{children}\n{indent}]}}'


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


# The gate kinds: their template and the component that holds their fields.
GATE_COMPONENT = {"GateDefault": "GateDefault", "LockedGate": "GateDefault", "CloneGate": "CloneGate",
                  "PlinkoGate": "PlinkoGate"}
STAT = {"Damage": 0, "FireRate": 1, "Range": 2}
GROUP = "group"


def gate(stat, value, multiplier=1.0, kind="GateDefault", question=0, lock=0, **more):
    """A gate of `kind` changing `stat` by its `value` (each hit adds `multiplier`); behind a
    question mark of `question` hits, or a lock of `lock` plates."""
    fields = {"m_GateType": STAT[stat], "m_Value": value, "m_IncreaseMultiplier": multiplier, **more}
    if question:
        fields.update({"m_IsQuestionMark": True, "m_QuestionHitCount": question})
    if lock:
        kind = "LockedGate"
        fields["m_LockObstacleHitCount"] = lock
    return kind, {GATE_COMPONENT[kind]: fields}


# The multiplier zones along the bottom of a plinko gate's board, one per compartment between
# its slot walls (0.62 apart), left to right: a ball that falls into one raises the gate's
# number by its value, more at the edges, where fewer balls fall.
PLINKO_ZONES = [2, 1, 1, 1, 1, 2]
PLINKO_FLOOR, PLINKO_SLOT = 0.2, 0.62


def with_zones(entry):
    """A plinko gate's instance with its multiplier zones inside (other entries unchanged)."""
    if entry["template"] != "PlinkoGate":
        return entry
    gate = {"ref": entry["name"], "component": "PlinkoGate"}
    entry["children"] = [
        {"template": "GateMultiplier", "name": f"Zone {i + 1}",
         "transform": {"position": [round((i - (len(PLINKO_ZONES) - 1) / 2) * PLINKO_SLOT, 3), PLINKO_FLOOR, 0]},
         "overrides": {"GateMultiplier": {"m_Gate": gate, "m_IncreaseValue": value}}}
        for i, value in enumerate(PLINKO_ZONES)]
    return entry


def group(distance, left, right):
    """Two gates side by side, half the track each: passing one closes the other."""
    return (GROUP, distance, [(left[0], -2.5, left[1]), (right[0], 2.5, right[1])])


def single(distance, offset, spec):
    """A gate on its own, on one half of the track."""
    kind, fields = spec
    return (kind, distance, offset, None, fields)


def money_thrower(distance, offset, drop="Money", value=10.0, drops=4, hits=24):
    """A machine that throws `drops` tokens of `drop` worth `value`, one per `hits` / `drops` hits."""
    types = {"Money": 0, "FireRate": 1, "Damage": 2, "Range": 3}
    return ("MoneyThrower", distance, offset, None,
            {"MoneyThrower": {"m_DropType": types[drop], "m_Value": value, "m_TotalDropCount": drops,
                              "m_TotalHitCount": hits}})


# --- Pick-ups ---

def coins(distance, offset, count=5, spacing=1.8):
    """A line of `count` coins along the track from `distance`."""
    return [("Coin", round(distance + i * spacing, 2), offset) for i in range(count)]


def token(stat, distance, offset):
    """A buff token of `stat` (Damage, FireRate, Range) standing on the track."""
    return ("Pickup" + stat, distance, offset)


def soldier_card(distance, offset):
    """A card that fills with a soldier per hit and releases them to slide ahead of the squad."""
    return ("SoldierCard", distance, offset)


# Added to each level's objects, in the free stretches between its gates and obstacles.
PICKUPS = {
    "Level1": [*coins(24, 2.5), soldier_card(92, 0), token("FireRate", 142, 2.5), *coins(229, -2.5, 4)],
    "Level2": [*coins(25, -2.5), soldier_card(79, 2.0), token("Damage", 147, 2.5), *coins(207, 0, 4)],
    "Level3": [token("Damage", 47, 2.5), *coins(27, 2.5), soldier_card(103, 0), token("Range", 193, 2.5),
               *coins(268, 0, 4)],
}


# --- Ending run ---

# The last ground ends this far before the end of the track (the end wall stands at 6), and
# the finish line stood this far from the end before the track was lengthened.
ENDING_MARGIN = 8.0
OLD_FINISH_FROM_END = 30.0
# The blocks of a row are the obstacle template with a health instead of a hit count.
HEALTH = 1


def ending_run(points):
    """The track lengthened by the ending run, the ending run's objects (one tree under its
    generator) and the finish line's distance from the end of the track."""
    with open(ENDING_PRESET) as f:
        preset = json.load(f)
    grounds, spacing = preset["ObjectRowCount"], preset["DistanceBetweenPlatforms"]
    start = preset["EndingStartingPoint"][2]

    def ground_from_end(i):
        """The middle of ground `i`, back from the end of the track."""
        return ENDING_MARGIN + spacing / 2 + (grounds - 1 - i) * spacing

    finish = ground_from_end(0) + spacing / 2 + start
    grow = finish - OLD_FINISH_FROM_END
    x, y, z = points[-1]
    points = points + [[x, y, round(z + grow / 2, 3)], [x, y, round(z + grow, 3)]]

    def at(distance, offset=0.0, extra=None):
        placement = {"m_Spline": TRACK, "m_Distance": round(distance, 3), "m_FromEnd": True}
        if offset:
            placement["m_Offset"] = offset
        placement.update(extra or {})
        return placement

    platform = preset["PlatformObject"]["template"]
    ground_objects = [{"template": platform, "name": f"Ground {i}", "overrides": {"TrackPlacement": at(ground_from_end(i))}}
                      for i in range(grounds)]
    blocks, row = [], 0
    for kind in preset["EndingObjects"]:
        every, across = kind["Frequency"], int(kind["ObjectPerRow"])
        # Every `every`-th ground from the second, never the last (the ending object's).
        for g in range(1, grounds - 1, every):
            health = preset["m_StartHealth"] + preset["m_AddHealthPerRow"] * row
            row += 1
            for j in range(across):
                offset = (j - (across - 1) / 2) * kind["DistanceBetweenObjects"] + kind["PositionOffset"][0]
                blocks.append({"template": kind["Object"]["template"], "name": f"Block {g}-{j}", "overrides": {
                    "TrackPlacement": at(ground_from_end(g) - kind["RowDistance"], offset),
                    "ModuleDamageable": {"m_HealhType": HEALTH, "m_MaxHealth": health},
                    # A block stands under the squad's whole fire (six bullets a shot, each
                    # piercing every block of its line, with a platform's skills): room for its
                    # sparks at load.
                    "Feedbacks/Hit:ParticleBurst": {"m_ReservedBursts": 96},
                    # Four-figure healths side by side: a smaller figure keeps each on its block.
                    "Visual/Body/Number:TextLabel": {"m_FontSize": 0.85}}})
    generator = {"ref": "Ending", "component": "RunnerEndingGenerator"}
    marker = {"template": preset["HighScoreObject"]["template"], "name": "HighScore", "overrides": {
        "TrackPlacement": at(ground_from_end(0), 5.6, {"m_OffTrack": True}),
        "HighScoreController": {"m_RunnerEndingGenerator": generator}}}
    ending = {"name": "Ending",
              "components": [{"type": "TrackPlacement", **at(finish)},
                             {"type": "RunnerEndingGenerator", "GeneratorPreset": {"asset": "EndingPreset"},
                              "ObstacleHolder": {"ref": "Ending/Obstacles"},
                              "PlatformHolder": {"ref": "Ending/Grounds"}}],
              "children": [{"name": "Grounds", "children": ground_objects},
                           {"name": "Obstacles", "children": blocks}, marker]}
    return points, ending, finish


# --- Minions and the gun-platform section ---
# The course ends on a straight stretch (the points straight() adds) that holds, counted back
# from the end of the course (where the ending run begins): the minions, the entrance where the squad stops, the gun platform
# on its start pad with its row of reward slots, and a few targets that show the skills the
# squad took with the platform's weapon; the finish line comes after them. Shooting the
# minions on the way in throws the clones that push the platform: the more hits, the more of
# the row's rewards the platform collects.
SLOT_GAP = 3.0
# Clone minions of a level, thrown in turn (the oldest comes back first).
CLONE_POOL = 160


def straight(points, count=6, step=30):
    """`points` with `count` more points `step` apart straight on along +z."""
    x, y, z = points[-1]
    return points + [[x, y, z + step * (i + 1)] for i in range(count)]


def from_end(kind, name, distance, offset=0.0, fields=None):
    return placed(kind, name, distance, offset, {"m_FromEnd": True}, fields)


def before_ending(section, grow):
    """`section` placed back from the end of the course, with the ending run (which lengthens
    the track by `grow`) after it."""
    section = json.loads(json.dumps(section))
    for entry in section:
        placements = [c for c in entry.get("components", []) if c.get("type") == "TrackPlacement"]
        placements += [entry["overrides"]["TrackPlacement"]] if "TrackPlacement" in entry.get("overrides", {}) else []
        for placement in placements:
            placement["m_Distance"] = round(placement["m_Distance"] + grow, 3)
    return section


def platform_section(at, minions, slots, per_health, targets=()):
    """The gun platform `at` from the end of the track on its start pad, the slots `slots`
    (template names) SLOT_GAP apart after it, the last one stopping it; the area's health
    `per_health` per gap; `minions` (distance from the end, offset) before it and the entrance
    just before the first of them; `targets` (template, distance from the end, offset, fields)
    after the row."""
    objects = [from_end("Minion", f"Minion {i + 1}", d, offset) for i, (d, offset) in enumerate(minions)]
    entrance = max(d for d, _ in minions) + 4.0 - at
    # While the squad waits, this camera watches the platform from high over the clones behind
    # it: the row ahead fills the middle of the screen, the clones' hops stay under the lens.
    camera = {"type": "VirtualCamera", "m_Priority": 0, "m_Follow": {"ref": "Platform Section/GunPlatform"},
              "m_LookAt": {"ref": "Platform Section/GunPlatform"}, "m_FollowOffset": [0, 22, -11],
              "m_LookAtOffset": [0, 0, 6], "m_FieldOfView": 55, "m_PositionDamping": 0.5}
    row = [{"template": "PlatformStart", "name": "Start"}]
    for i, kind in enumerate(slots):
        row.append({"template": kind, "name": f"Slot {i + 1}", "transform": {"position": [0, 0, SLOT_GAP * (i + 1)]},
                    "overrides": {"ConveyorReward": {"m_IsLast": i + 1 == len(slots)}}})
    area = {"type": "SimulationArea",
            "m_GunPlatform": {"ref": "Platform Section/GunPlatform", "component": "GunPlatform"},
            "m_PlatformContainer": {"ref": "Platform Section/Platforms"}, "m_CustomizeHealth": True,
            "m_PerHealth": per_health, "m_DistanceBetweenPlatforms": SLOT_GAP}
    clones = {"type": "Pooler", "m_Pools": [{"m_ObjectToPool": {"template": "CloneMinion"}, "m_PoolSize": CLONE_POOL}]}
    # Nothing crowds the interface's bands (the read-outs and the slider at the bottom, the level
    # and the coins at the top) while this camera is live: the clones (in the level's pool) and
    # the slots fade there.
    clear = {"type": "KeepClear", "m_Areas": [[0, 0, 1, 0.2], [0, 0.9, 1, 0.1]]}
    objects.append({"name": "Platform Section", "components": [
        {"type": "TrackPlacement", "m_Spline": TRACK, "m_Distance": at, "m_FromEnd": True}, area, clones],
        "children": [{"template": "SimulationEntrance", "name": "Entrance",
                      "transform": {"position": [0, 0, -entrance]},
                      "overrides": {"SimulationTrigger": {
                          "m_Camera": {"ref": "Platform Section/Camera", "component": "VirtualCamera"}}}},
                     {"name": "Camera", "components": [camera, clear]},
                     {"template": "GunPlatform", "name": "GunPlatform"},
                     {"name": "Platforms", "children": row}]})
    for i, (kind, d, offset, fields) in enumerate(targets):
        objects.append(from_end(kind, f"{kind} P{i + 1}", d, offset, fields))
    return objects


def pierce_row(distance, offset, hits):
    """Three crates one behind the other: a pierce bullet goes through all of them."""
    return [("Obstacle", distance - 5.0 * i, offset, {"ModuleDamageable": {"m_MaxHitCount": hits}}) for i in range(3)]


def enemy_pack(distance, health):
    """Three gunmen close together: a ricochet bullet bounces between them."""
    return [("Enemy", distance - dz, offset, {"ModuleDamageable": {"m_MaxHealth": health}})
            for dz, offset in ((0, -2.5), (2.5, 0.0), (0, 2.5))]


# Each level's gun-platform section: its place, minions, slots, health per gap, the targets after it.
SECTIONS = {
    "Level1": platform_section(118, [(154, -2.2), (148, 2.2)],
                               ["SlotDamage", "SlotDoubleShot", "SlotFireRate", "SlotPierce", "SlotRange",
                                "SlotTripleShot"], 16.0, pierce_row(86, -2.0, 4) + enemy_pack(62, 6)),
    "Level2": platform_section(118, [(154, -2.2), (151, 0.0), (148, 2.2)],
                               ["SlotFireRate", "SlotRicochet", "SlotDamage", "SlotDoubleShot", "SlotRange",
                                "SlotTripleShot"], 18.0, enemy_pack(86, 6) + pierce_row(66, 2.0, 5)),
    "Level3": platform_section(121, [(157, -2.2), (154, 0.0), (151, 2.2)],
                               ["SlotDamage", "SlotTripleShot", "SlotFireRate", "SlotPierce", "SlotRicochet",
                                "SlotDoubleShot", "SlotRange"], 20.0, enemy_pack(88, 8) + pierce_row(68, 0.0, 6)),
}

# Each level lets the player choose: pairs of gates of different statistics and signs (a
# negative gate shot often enough turns positive), gates behind a question mark or a lock, a
# clone gate that spits out extra gates, a money thrower and a plinko gate, between the
# obstacles that the weapon those choices build has to shoot down.
level("Level1", straight(z_points([0, 0, 4, 9, 5, -4, -8, -3, 0, 0])), [
    group(18, gate("Damage", 5), gate("FireRate", -4)), block(34, 0, 3), ("SpeedZone", 45, 0),
    group(58, gate("Range", 10), gate("Damage", -6)), enemy(72, -2.5, 3), block(80, 2.5, 3),
    ("JumpZone", 100, 0), group(114, gate("Damage", 8, question=3), gate("FireRate", 4)), hexagons(128, 0, 2),
    ("SlowZone", 138, 0), single(150, -2.5, gate("Damage", 2, kind="CloneGate")), ("FlyZone", 168, 0),
    speeder(200, 3), block(212, -2.5, 4), group(224, gate("FireRate", 6), gate("Range", -10)),
    enemy(240, 0, 4, aiming=True)],
    SECTIONS["Level1"])
level("Level2", straight(z_points([0, 0, -6, -11, -6, 3, 9, 4, -2, 0, 0])), [
    group(20, gate("Damage", -3), gate("Range", 8)), enemy(35, 2.0, 4), enemy(42, -2.0, 4, aiming=True),
    block(50, 2.0, 4), group(62, gate("FireRate", 5), gate("Damage", -10)), ("SpeedZone", 72, 0),
    hexagons(88, -2.0, 3), ("JumpZone", 100, 0), money_thrower(114, 2.5), speeder(130, 4), block(142, -2.0, 4),
    ("FlyZone", 154, 0),
    group(186, gate("FireRate", 6, kind="PlinkoGate"), gate("Damage", -4)), enemy(198, 0, 5, aiming=True),
    ("SlowZone", 206, 0), group(218, gate("Damage", 12, lock=3), gate("Range", -5)), hexagons(232, 2.0, 3),
    ("SpeedZone", 240, 0), group(252, gate("FireRate", 6, question=4), gate("Damage", 3)), block(266, 0, 5)],
    SECTIONS["Level2"])
level("Level3", straight(z_points([0, 0, 7, 12, 12, 4, -6, -10, -5, 2, 0, 0])), [
    group(22, gate("Damage", 6), gate("FireRate", -6)), ("SpeedZone", 40, 0), enemy(55, -2.5, 5, aiming=True),
    single(62, 2.5, gate("FireRate", 3, kind="CloneGate")), ("JumpZone", 74, 0), hexagons(86, 2.0, 4),
    block(96, -3.0, 5), block(110, 3.0, 5), money_thrower(122, -2.5, "Damage", 0.5, 3, 18), speeder(136, 5),
    ("FlyZone", 146, 0), enemy(176, 2.5, 6), enemy(181, -2.5, 6, aiming=True), ("SlowZone", 190, 0),
    group(202, gate("Damage", 10, lock=3), gate("FireRate", -8, question=2)), ("JumpZone", 215, 0),
    group(226, gate("Range", 10, kind="PlinkoGate"), gate("Damage", -8)), hexagons(240, 0, 4), ("SpeedZone", 252, 0),
    single(264, -2.5, gate("Damage", 4, kind="CloneGate")), block(280, 2.5, 6)],
    SECTIONS["Level3"])
