#!/usr/bin/env python3
"""Writes the level scenes (assets/scenes/Level*.json) from short layout descriptions.

The track is the same centripetal Catmull-Rom curve the engine's Spline builds through the
control points, so that objects placed at a distance along it stand on the track. Run it after
changing a layout; the scenes it writes are the level data the game ships.
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..", "assets", "scenes")


def sub(a, b): return [a[i] - b[i] for i in range(3)]
def add(a, b): return [a[i] + b[i] for i in range(3)]
def mul(a, s): return [a[i] * s for i in range(3)]
def length(a): return math.sqrt(sum(c * c for c in a))


def catmull_rom(p0, p1, p2, p3):
    """Hermite segment (p1, m1, p2, m2) of the centripetal curve, as the engine builds it."""
    eps = 1e-4
    t12 = math.sqrt(length(sub(p2, p1)))
    t01 = math.sqrt(length(sub(p1, p0)))
    if t01 < eps:
        p0, t01 = sub(mul(p1, 2), p2), t12
    t23 = math.sqrt(length(sub(p3, p2)))
    if t23 < eps:
        p3, t23 = sub(mul(p2, 2), p1), t12
    m1 = add(sub(p2, p1), mul(sub(mul(sub(p1, p0), 1 / t01), mul(sub(p2, p0), 1 / (t01 + t12))), t12))
    m2 = add(sub(p2, p1), mul(sub(mul(sub(p3, p2), 1 / t23), mul(sub(p3, p1), 1 / (t12 + t23))), t12))
    return p1, m1, p2, m2


def hermite(seg, s):
    p1, m1, p2, m2 = seg
    s2, s3 = s * s, s * s * s
    h00, h10, h01, h11 = 2 * s3 - 3 * s2 + 1, s3 - 2 * s2 + s, -2 * s3 + 3 * s2, s3 - s2
    return [h00 * p1[i] + h10 * m1[i] + h01 * p2[i] + h11 * m2[i] for i in range(3)]


class Track:
    def __init__(self, points):
        n = len(points)
        self.segments = []
        for i in range(n - 1):
            before = points[i - 1] if i > 0 else sub(mul(points[0], 2), points[1])
            after = points[i + 2] if i + 2 < n else sub(mul(points[-1], 2), points[-2])
            self.segments.append(catmull_rom(before, points[i], points[i + 1], after))
        self.samples = []  # (distance, position)
        total, last = 0.0, None
        for seg in self.segments:
            for k in range(200):
                p = hermite(seg, k / 200)
                if last is not None:
                    total += length(sub(p, last))
                self.samples.append((total, p))
                last = p
        p = points[-1]
        total += length(sub(p, last))
        self.samples.append((total, p))
        self.length = total

    def at(self, distance):
        distance = max(0.0, min(distance, self.length))
        lo, hi = 0, len(self.samples) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.samples[mid][0] <= distance:
                lo = mid
            else:
                hi = mid
        (d0, p0), (d1, p1) = self.samples[lo], self.samples[hi]
        f = 0 if d1 == d0 else (distance - d0) / (d1 - d0)
        pos = add(p0, mul(sub(p1, p0), f))
        fwd = sub(p1, p0)
        yaw = math.degrees(math.atan2(fwd[0], fwd[2]))
        return pos, yaw

    def place(self, distance, x=0.0):
        pos, yaw = self.at(distance)
        right = [math.cos(math.radians(yaw)), 0.0, -math.sin(math.radians(yaw))]
        pos = add(pos, mul(right, x))
        return {"position": [round(c, 3) for c in pos], "rotation": [0, round(yaw, 2), 0]}


# Bright, clean and the same in every level: a blue sky fading to a pale horizon that the fog
# and the water below the track melt into.
ENVIRONMENT = {
    "m_AmbientColor": "#C9D6FF", "m_AmbientGroundColor": "#8FA3C8", "m_AmbientIntensity": 0.5,
    "m_Fog": True, "m_FogColor": "#CFE8FF", "m_FogStart": 45.0, "m_FogEnd": 170.0,
    "m_HeightFog": True, "m_HeightFogColor": "#B9DCFF", "m_HeightFogDensity": 0.35, "m_HeightFogHeight": -0.5,
    "m_SkyTopColor": "#3D8BFF", "m_SkyBottomColor": "#CFE8FF", "m_SkyIntensity": 1.0, "m_SkySaturation": 1.1,
}


def level(name, points, objects):
    track = Track(points)
    scene = [
        {"name": "LevelManager", "components": [{"type": "LevelManager",
                                                  "m_Runner": {"ref": "Runner", "component": "Runner"},
                                                  "m_Light_1": {"ref": "Sun", "component": "Light"}}]},
        {"name": "Environment", "components": [{"type": "Environment", **ENVIRONMENT}]},
        {"name": "Sun", "transform": {"rotation": [48, -25, 0]},
         "components": [{"type": "Light", "m_Color": "#FFF4D6", "m_Intensity": 0.8}]},
        {"name": "Track", "layer": "Track", "components": [
            {"type": "Spline", "m_Points": points},
            {"type": "SplineRibbon", "m_Spline": {"ref": "Track", "component": "Spline"}, "m_Width": 10.0,
             "m_Thickness": 0.6, "m_RailWidth": 0.35, "m_RailHeight": 0.45,
             "m_SurfaceColor": "#A9B6EA", "m_RailColor": "#FF4F8B", "m_SideColor": "#5C6BC0"},
            {"type": "MeshRenderer", "m_Material": {"asset": "Track"}}]},
        {"name": "Water", "transform": {"position": [0, -2.5, track.length / 2], "scale": [1, 1, 1]},
         "components": [{"type": "MeshRenderer", "m_Mesh": {"m_Primitive": "Plane", "m_Size": [400, 1, track.length + 400]},
                         "m_Material": {"asset": "Ground"}}]},
        {"template": "Runner", "name": "Runner",
         "overrides": {
             "SplineFollower": {"m_Spline": {"ref": "Track", "component": "Spline"}},
             "Runner": {"m_OffsetZ": 2.0,
                        "m_VCamStart": {"ref": "CamStart", "component": "VirtualCamera"},
                        "m_VCamShooter": {"ref": "CamShooter", "component": "VirtualCamera"},
                        "m_VCamFinish": {"ref": "CamFinish", "component": "VirtualCamera"}}}},
        {"name": "CamStart", "components": [
            {"type": "VirtualCamera", "m_Priority": 1, "m_Follow": {"ref": "Runner"}, "m_LookAt": {"ref": "Runner"},
             "m_FollowOffset": [0, 7.5, -11.0], "m_LookAtOffset": [0, 1.0, 7], "m_FieldOfView": 55}]},
        {"name": "CamShooter", "components": [
            {"type": "VirtualCamera", "m_Priority": 0, "m_Follow": {"ref": "Runner"}, "m_LookAt": {"ref": "Runner"},
             "m_FollowOffset": [0, 10, -13], "m_LookAtOffset": [0, 0, 10], "m_FieldOfView": 60,
             "m_PositionDamping": 0.15},
            {"type": "CameraNoise", "m_AmplitudeGain": 0},
            {"type": "CameraShake"}]},
        {"name": "CamFinish", "components": [
            {"type": "VirtualCamera", "m_Priority": 0, "m_Follow": {"ref": "Runner"}, "m_LookAt": {"ref": "Runner"},
             "m_FollowOffset": [5, 7, -11], "m_LookAtOffset": [0, 1, 8], "m_FieldOfView": 60}]},
    ]
    counts = {}
    for kind, distance, x in objects:
        counts[kind] = counts.get(kind, 0) + 1
        scene.append({"template": kind, "name": f"{kind} {counts[kind]}", "transform": track.place(distance, x)})
    scene.append({"template": "FinishLine", "name": "Finish", "transform": track.place(track.length - 30)})
    scene.append({"template": "EndWall", "name": "End", "transform": track.place(track.length - 6)})
    path = os.path.join(SCENES, name + ".json")
    with open(path, "w") as f:
        # One object per line: easy to read and to diff.
        f.write('{"objects": [\n' + ",\n".join("  " + json.dumps(o) for o in scene) + "\n]}\n")
    print(f"{name}: track {track.length:.1f} units, {len(objects)} objects")


def z_points(xs, step=30.0):
    return [[x, 0.0, i * step] for i, x in enumerate(xs)]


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
