#!/usr/bin/env python3
"""Writes the pick-up and ending-run templates (assets/templates/), their spin clips
(assets/Programming/Assets/Animation/) and the ending layout preset
(assets/Programming/Assets/Presets/EndingPreset.json) from the descriptions below.

Pick-ups: the spinning coin, the buff tokens as they stand on the track (the money thrower's
tokens, held still and turning slowly), the soldier card with the soldiers it releases. The
ending run: the numbered grounds (wide plates with "X" and their multiplier, coloured warmer
towards the end by the preset's gradient), the ending object on the last ground with its
camera, and the best-distance marker, a flag beside the track with a line across it.
The level expander (game/levels) lays the ending run out from the preset. Run it after changing a
description; the files it writes are the data the game ships.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_gates import (TEMPLATES, box, haptic, label, obj, punch, quad, ref, renderer, sound, sparks,  # noqa: E402
                        sphere, write)

ASSETS = os.path.join(HERE, "..", "assets", "Programming", "Assets")
ANIMATION = os.path.join(ASSETS, "Animation")
PRESETS = os.path.join(ASSETS, "Presets")

PLAYER = {"m_InteractionLayers": ["Player"], "m_InteractionTags": ["Player"]}
GOLD, GOLD_DARK, NAVY = "#FFC83D", "#6B4A00", "#14213D"


def spin_clip(path, seconds):
    """A looping turn of `path` about its up axis in `seconds`."""
    tracks = [{"m_Path": path, "m_Property": 2, "m_Keys": [[0, 0, 0, 0], [seconds, 0, 360, 0]]}]
    return {"type": "AnimationClip", "m_Length": seconds, "m_Loop": True, "m_Tracks": tracks}


def sway_clip(path, seconds, angle, height):
    """A looping sway of `path` `angle` degrees to either side, bobbing `height` up and down:
    a disc that keeps its face to the squad."""
    half = seconds / 2
    return {"type": "AnimationClip", "m_Length": seconds, "m_Loop": True, "m_Tracks": [
        {"m_Path": path, "m_Property": 2, "m_Interpolation": 1,
         "m_Keys": [[0, 0, -angle, 0], [half, 0, angle, 0], [seconds, 0, -angle, 0]]},
        {"m_Path": path, "m_Property": 0, "m_Interpolation": 1,
         "m_Keys": [[0, 0, 0, 0], [half, 0, height, 0], [seconds, 0, 0, 0]]}]}


def one_state_animator(clip):
    return {"type": "AnimatorController", "m_Parameters": [],
            "m_States": [{"m_Name": "Spin", "m_Clip": {"asset": clip}}], "m_Transitions": []}


def pop_feedbacks(target, colors, also_hide=(), clip="Coin"):
    """A pick-up's answer: it pops, hides and sparks in its colours, with a bright sound and a tap."""
    hides = [{"type": "FeedbackSetActive", "m_Target": ref(t), "m_Change": 1, "m_RestoreOnReset": False,
              "m_Label": f"Hide {t}"} for t in (target, *also_hide)]
    return obj("Feedbacks", children=[obj("Pop", [0, 0.8, 0], [
        {"type": "FeedbackPlayer"}, punch(target, 1.6, 0.15, "Pop"), *hides,
        *sparks("Feedbacks/Pop", colors, 12, (2.0, 4.5), (0.2, 0.0), 5),
        sound(clip, (0.8, 0.9), (0.95, 1.1)), haptic("Light")], rotation=[-90, 0, 0])])


# --- Coins and tokens ---

COIN_HEIGHT = 0.75


def coin():
    """A gold coin standing up and spinning; run into, it pops and its coins fly to the counter.
    Its trigger reaches down to the track and stays under the bullets' height, so the squad's
    shots fly over it."""
    return {"name": "Coin", "layer": "Interactable",
            "components": [
                {"type": "TrackPlacement"},
                {"type": "BoxCollider", "m_Size": [1.3, 1.25, 1.0], "m_Center": [0, 0.62, 0], "m_IsTrigger": True},
                {"type": "CollectibleMoney", **PLAYER, "m_Colliders": [ref("", "BoxCollider")],
                 "m_InteractionFeedback": ref("Feedbacks/Pop", "FeedbackPlayer"),
                 "m_isDynamicValue": True, "m_Money": 10, "m_MoneyUIEffectActive": True},
                {"type": "Animator", "m_Controller": {"asset": "CoinAnimator"}}],
            "children": [
                obj("Visual", [0, COIN_HEIGHT, 0], children=[
                    obj("Disc", components=[renderer({"m_Asset": "Coin"}, "Coin")], scale=[1.5, 1.5, 1.5])]),
                pop_feedbacks("Visual", ["#FFFFFF", "#FFE9A0", GOLD])]}


TOKENS = {"PickupDamage": "BuffDamage", "PickupFireRate": "BuffFireRate", "PickupRange": "BuffRange"}


def track_token(name):
    """A buff token standing on the track: the money thrower's token, larger, its body held
    still (kinematic), swaying and bobbing above the track."""
    return {"name": name,
            "components": [{"type": "TrackPlacement"},
                           {"type": "Animator", "m_Controller": {"asset": "TokenAnimator"}}, {"type": "FadeGroup"}],
            "children": [{"template": TOKENS[name], "name": "Token",
                          "transform": {"position": [0, 1.1, 0], "scale": [1.4, 1.4, 1.4]},
                          "overrides": {"Rigidbody": {"m_IsKinematic": True, "m_UseGravity": False}}}]}


# --- Soldier card ---

CARD_W, CARD_H, CARD_Y = 3.2, 3.3, 2.1
SLOTS, SLOT_W = 5, 0.56


def soldier_card():
    """A card on a post, as wide as a third of the track: "SOLDIERS", five soldier figures on a
    strip that fills green from the left by one figure a hit, and the count under them."""
    strip_w = SLOTS * SLOT_W
    strip = renderer(quad(strip_w + 0.1, 1.05), "GaugeFill")
    strip["m_Properties"] = {"m_Colors": {"_BaseColor": "#3CCB5A", "_BackColor": "#14213DE0"}}
    figures = [obj(f"Soldier {i}", [round((i + 0.5) * SLOT_W - strip_w / 2, 3), -0.42, -0.16],
                   [renderer({"m_Asset": "Soldier"}, "Unlit", "#FFFFFF")], rotation=[0, 180, 0],
                   scale=[0.48, 0.48, 0.48])
               for i in range(SLOTS)]
    visual = obj("Visual", children=[
        obj("Post", [0, 0.3, 0.1], [renderer(box([0.3, 0.6, 0.3]), "Default", "#2A4F9E")]),
        obj("Card", [0, CARD_Y, 0], [renderer(box([CARD_W, CARD_H, 0.22]), "Default", "#3A7BFF")], children=[
            obj("Border", [0, 0, 0.02], [renderer(box([CARD_W + 0.2, CARD_H + 0.2, 0.2]), "Default", "#FFFFFF")]),
            obj("Title", [0, 1.22, -0.13], [label("SOLDIERS", 0.42, outline=0.07, outline_color=NAVY)]),
            obj("Strip", [0, 0.25, -0.12], [strip], children=figures),
            obj("Count", [0, -0.95, -0.13], [label("0/5", 0.8, outline=0.08, outline_color=NAVY)]),
            obj("Flash", [0, 0, -0.14], [renderer(quad(CARD_W, CARD_H), "HitFlash")], active=False)])])
    hit = obj("Hit", [0, CARD_Y, -0.3], [
        {"type": "FeedbackPlayer"}, punch("Visual/Card", 1.08),
        {"type": "FeedbackSetActive", "m_Target": ref("Visual/Card/Flash"), "m_Change": 0, "m_RestoreOnReset": False,
         "m_Label": "Flash on"},
        {"type": "FeedbackPause", "m_PauseDuration": 0.05},
        {"type": "FeedbackSetActive", "m_Target": ref("Visual/Card/Flash"), "m_Change": 1, "m_RestoreOnReset": False,
         "m_Label": "Flash off"},
        *sparks("Feedbacks/Hit", ["#FFFFFF", "#9FD0FF", "#3A7BFF"], 8),
        sound("Hit", (0.5, 0.6), (1.1, 1.25), cooldown=0.06)], rotation=[-90, 0, 0])
    full = obj("Full", [0, CARD_Y, -0.3], [
        {"type": "FeedbackPlayer"}, punch("Visual/Card", 1.3, 0.25, "Full"),
        *sparks("Feedbacks/Full", ["#FFFFFF", "#B8FFC8", "#3CCB5A"], 24, (3.0, 7.0), (0.3, 0.04), 11),
        sound("ClonePop"), haptic("Success")],
        rotation=[-90, 0, 0])
    touch = obj("Touch", [0, CARD_Y, 0], [{"type": "FeedbackPlayer"}, punch("Visual/Card", 1.2, 0.15, "Touch"),
                                          sound("GatePass", (0.7, 0.8)), haptic("Light")])
    return {"name": "SoldierCard", "layer": "Interactable",
            "components": [
                {"type": "TrackPlacement"},
                {"type": "BoxCollider", "m_Size": [CARD_W + 0.2, 3.9, 0.6], "m_Center": [0, 1.95, 0],
                 "m_IsTrigger": True},
                {"type": "CollectibleSoldierCard", **PLAYER, "m_Colliders": [ref("", "BoxCollider")],
                 "m_Container": ref("Visual"), "m_InteractionFeedback": ref("Feedbacks/Touch", "FeedbackPlayer"),
                 "m_MaxSoldier": SLOTS, "m_ConveyorAnimDuration": 0.3, "m_PerSoldierSpawnDelay": 0.1,
                 "m_SilhouetteList": [ref(f"Visual/Card/Strip/Soldier {i}", "MeshRenderer") for i in range(SLOTS)],
                 "m_FillList": [ref("Visual/Card/Strip", "MeshRenderer")],
                 "m_InfoText": ref("Visual/Card/Count", "TextLabel"),
                 "m_SoldierPooler": ref("", "Pooler"),
                 "m_FullFeedbacks": ref("Feedbacks/Full", "FeedbackPlayer")},
                # Hits count soldiers and never break the card.
                {"type": "ModuleDamageable", "m_HealhType": 0,
                 "m_DamageFeedbacks": ref("Feedbacks/Hit", "FeedbackPlayer")},
                {"type": "Pooler", "m_Pools": [{"m_ObjectToPool": {"template": "RecruitSoldier"},
                                                "m_PoolSize": SLOTS}]},
                # Once the squad is through, the camera sees it through the card.
                {"type": "FadeGroup"}],
            "children": [visual, obj("Feedbacks", children=[hit, full, touch])]}


def recruit_soldier():
    """A soldier of the squad's own look that a card releases to slide ahead and knock into what
    stands there. The card scales it up five times (the release of the card's own design), so
    the figure inside is a fifth of the squad's size; its knock is carried by a bullet of its
    own, switched off with the rest of its behaviour when it is released. On the Soldier layer,
    which meets the track objects only."""
    # Its collider, body and push are made with the pooled figure (the card sets them up at each
    # release), so a release in play allocates nothing.
    return obj("RecruitSoldier", layer="Soldier",
               components=[{"type": "BoxCollider", "m_Size": [0.3, 0.5, 0.3], "m_Center": [0, 0.25, 0]},
                           {"type": "Rigidbody", "m_UseGravity": False, "m_Constraints": 112},
                           {"type": "ConstantForce"},
                           {"type": "ReleasedSoldier", "m_Lifetime": 2.5, "m_KnockSeconds": 0.8,
                            "m_Hit": ref("", "Bullet")},
                           {"type": "Bullet"},
                           # In the squad's colours and weapon skin, as the squad itself.
                           {"type": "SquadLook", "m_Slots": [1, 0]}],
               children=[obj("Body", components=[renderer({"m_Asset": "Soldier"}, "Runner")], scale=[0.2, 0.2, 0.2])])


# --- Ending run ---

GROUND_W, GROUND_D = 9.8, 5.7
# From cool to warm: the further the ground, the hotter its colour.
GROUND_COLORS = ["#3D8BFF", "#35C6E8", "#3CCB5A", "#B5D63A", "#FFC83D", "#FF9A3D", "#FF6B3D", "#F2545B"]
ENDING_COLORS = ["#FFC83D", "#FF6B3D", "#B55CFF", "#3CCB5A", "#35C6E8"]


def ending_ground():
    """One numbered plate of the ending run: the squad touching it marks how far it got."""
    return {"name": "EndingGround", "layer": "Interactable",
            "components": [
                {"type": "TrackPlacement"},
                # Low enough that the squad's shots fly over it.
                {"type": "BoxCollider", "m_Size": [GROUND_W, 0.6, GROUND_D], "m_Center": [0, 0.3, 0],
                 "m_IsTrigger": True},
                {"type": "EndingGroundController", **PLAYER, "m_Colliders": [ref("", "BoxCollider")],
                 "GraphicsRenderer": ref("Visual/Plate", "MeshRenderer"),
                 "MultiplyText": ref("Visual/Multiplier", "TextLabel"),
                 "RuntimeColor": GROUND_COLORS[0],
                 "SelectionColorGradient": {"colorKeys": [{"color": "#FFFFFF", "time": 0.0},
                                                          {"color": GROUND_COLORS[0], "time": 1.0}],
                                            "alphaKeys": [{"alpha": 1.0, "time": 0.0}]},
                 "m_RefEndingObject": {"template": "EndingObject"},
                 "m_EndingObjectContainer": ref("Container")}],
            "children": [
                obj("Visual", children=[
                    obj("Rim", [0, 0.04, 0], [renderer(box([GROUND_W + 0.2, 0.08, GROUND_D]), "Default", "#FFFFFF")]),
                    obj("Plate", [0, 0.1, 0], [renderer(box([GROUND_W - 0.3, 0.1, GROUND_D - 0.35]), "Default")]),
                    obj("Multiplier", [0, 0.17, -0.9], [label("X1", 2.2, outline=0.08, outline_color=NAVY)],
                        rotation=[90, 0, 0])]),
                obj("Container", [0, 0.15, 1.9])]}


def ending_object():
    """The prize at the end of the run: a big block with its push value, lit in the colour of
    how many times it was reached, with its own camera that frames it with the squad from behind,
    between the level-complete screen's coin count and its NEXT button."""
    visual = obj("Visual", children=[
        obj("Body", [0, 1.7, 0], [renderer(box([6.4, 3.4, 1.8]), "Default", ENDING_COLORS[0])]),
        obj("Cap", [0, 3.5, 0], [renderer(box([6.8, 0.3, 2.1]), "Default", "#FFFFFF")]),
        obj("Base", [0, 0.12, 0], [renderer(box([6.8, 0.24, 2.1]), "Default", "#FFFFFF")]),
        obj("Text", [0, 1.8, -0.92], [label("+100 PUSH", 1.0, outline=0.08, outline_color=NAVY)]),
        obj("Star L", [-2.6, 3.9, 0], [renderer(sphere(0.35, 14), "Glow", "#FFE36B")]),
        obj("Star R", [2.6, 3.9, 0], [renderer(sphere(0.35, 14), "Glow", "#FFE36B")])])
    show = obj("Show", [0, 2.2, -1.2], [
        {"type": "FeedbackPlayer"}, punch("Visual", 1.2, 0.35, "Show"),
        *sparks("Feedbacks/Show", ["#FFFFFF", "#FFE36B", "#FF6B3D", "#B55CFF"], 40, (4.0, 9.0), (0.35, 0.05), 17),
        sound("GateUp"), haptic("Heavy")],
        rotation=[-90, 0, 0])
    return {"name": "EndingObject",
            "components": [{"type": "EndingObject", "m_Value": 100.0, "m_Colors": ENDING_COLORS,
                            "m_Vcam": ref("Cam", "VirtualCamera"), "m_Text": ref("Visual/Text", "TextLabel"),
                            "m_Renderer": ref("Visual/Body", "MeshRenderer"),
                            "m_ShowFeedbacks": ref("Feedbacks/Show", "FeedbackPlayer")}],
            "children": [visual,
                         obj("Cam", [-6.0, 8.5, -19.0], [{"type": "VirtualCamera", "m_Priority": 0,
                                                          "m_FieldOfView": 55, "m_PositionDamping": 0.4,
                                                          "m_RotationDamping": 0.4},
                                                         {"type": "FrameTargets", "m_Targets": [ref("")],
                                                          "m_Pitch": 20.0, "m_Yaw": 15.0,
                                                          "m_ScreenArea": [0.08, 0.3, 0.84, 0.27]}]),
                         obj("Feedbacks", children=[show])]}


def high_score_marker():
    """The best distance: a flag on a pole beside the track with the distance on it, and a
    dashed line across the track at that ground."""
    dashes = [obj(f"Dash {i}", [round(-5.6 - 4.4 + i * 1.0, 2), 0.2, 0],
                  [renderer(box([0.6, 0.04, 0.3]), "Unlit", "#FFFFFF")]) for i in range(10)]
    return {"name": "HighScoreMarker",
            "components": [{"type": "TrackPlacement", "m_Offset": 5.6, "m_OffTrack": True},
                           {"type": "HighScoreController", "m_Container": ref("Container"),
                            "HighScoreText": ref("Container/Flag/Text", "TextLabel")}],
            "children": [obj("Container", children=[
                obj("Pole", [0, 1.6, 0], [renderer({"m_Primitive": "Cylinder", "m_Radius": 0.09, "m_Height": 3.2,
                                                    "m_Segments": 12}, "Default", "#FFFFFF")]),
                obj("Flag", [-0.9, 2.75, 0], [renderer(box([1.8, 0.9, 0.08]), "Default", "#F2545B")], children=[
                    obj("Best", [0, 0.22, -0.06], [label("BEST", 0.3, outline=0.06, outline_color="#5C1A1E")]),
                    obj("Text", [0, -0.15, -0.06], [label("", 0.36, outline=0.06, outline_color="#5C1A1E")])]),
                *dashes])]}


def ending_preset():
    """The ending layout: ten grounds 6 apart from 4 past the finish line, a row of three blocks
    on every second ground from the second on (100 health, 100 more each row; the game
    reinforces the last rows), the last ground left free for the ending object."""
    n = len(GROUND_COLORS)
    return {"type": "GeneratorPreset",
            "EndingObjects": [{"Object": {"template": "Obstacle"}, "ObjectPerRow": 3, "DistanceBetweenObjects": 2.8,
                               "PositionOffset": [0, 0, 0], "Frequency": 2, "RowDistance": 0.5}],
            "HighScoreObject": {"template": "HighScoreMarker"},
            "PlatformObject": {"template": "EndingGround"},
            "ColorGradient": {"colorKeys": [{"color": c, "time": round(i / (n - 1), 3)}
                                            for i, c in enumerate(GROUND_COLORS)],
                              "alphaKeys": [{"alpha": 1.0, "time": 0.0}]},
            "EndingStartingPoint": [0, 0, 4.0],
            "ObjectRowCount": 10, "DistanceBetweenPlatforms": 6.0,
            "m_StartHealth": 100.0, "m_AddHealthPerRow": 100.0}


def main():
    write(ANIMATION, "CoinSpin", spin_clip("Visual", 1.2))
    write(ANIMATION, "CoinAnimator", one_state_animator("CoinSpin"))
    write(ANIMATION, "TokenSpin", sway_clip("Token/Visual", 2.4, 30, 0.25))
    write(ANIMATION, "TokenAnimator", one_state_animator("TokenSpin"))
    write(TEMPLATES, "Coin", coin())
    for name in TOKENS:
        write(TEMPLATES, name, track_token(name))
    write(TEMPLATES, "SoldierCard", soldier_card())
    write(TEMPLATES, "RecruitSoldier", recruit_soldier())
    write(TEMPLATES, "EndingGround", ending_ground())
    write(TEMPLATES, "EndingObject", ending_object())
    write(TEMPLATES, "HighScoreMarker", high_score_marker())
    write(PRESETS, "EndingPreset", ending_preset())


if __name__ == "__main__":
    main()
