#!/usr/bin/env python3
"""Draws the interface sprites (icons, panels, buttons) and writes them, with the sprite list the
engine's sprite atlas reads, into assets/sprites/.

Python 3 standard library only: shapes are signed-distance functions, anti-aliased by
supersampling the pixels near their edges; PNGs are written with zlib. Sizes are reference
pixels (the 1080 x 1920 canvas).

    tools/make_sprites.py [--out DIR]
"""

import argparse
import json
import math
import os
import struct
import zlib

SUPERSAMPLE = 4  # samples per pixel along each axis, near edges


# --- Colours -------------------------------------------------------------------------------

def hex_color(text, alpha=1.0):
    text = text.lstrip('#')
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


WHITE = (1.0, 1.0, 1.0, 1.0)
INK = hex_color('1E2233')        # the dark outline of icons
GOLD = hex_color('FFC83D')
GOLD_RIM = hex_color('FFE08A')
GOLD_DEEP = hex_color('E8A317')
GREEN = hex_color('3CCB5A')
RED = hex_color('F2545B')
BLUE = hex_color('3A8DFF')
BLUE_LIGHT = hex_color('8EC0FF')
ORANGE = hex_color('FF8C42')
GUNMETAL = hex_color('3B4252')
STEEL = hex_color('6B7486')
GREY = hex_color('8A93A6')


# --- Signed distances (negative inside), in pixels ------------------------------------------

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rounded_box(cx, cy, hw, hh, r):
    def d(x, y):
        qx = abs(x - cx) - hw + r
        qy = abs(y - cy) - hh + r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return d


def capsule(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * h, py - vy * h) - r
    return d


def polygon(points):
    pts = list(points)

    def d(x, y):
        best = float('inf')
        inside = False
        n = len(pts)
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            vx, vy = bx - ax, by - ay
            px, py = x - ax, y - ay
            h = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * h, py - vy * h))
            if (ay > y) != (by > y) and x < ax + (y - ay) * vx / vy:
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(shape, cut):
    return lambda x, y: max(shape(x, y), -cut(x, y))


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def grow(shape, amount):
    return lambda x, y: shape(x, y) - amount


def ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def rotate(shape, cx, cy, degrees):
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))

    def d(x, y):
        dx, dy = x - cx, y - cy
        return shape(cx + dx * c + dy * s, cy - dx * s + dy * c)
    return d


def star(cx, cy, outer, inner, points, start=-90.0):
    pts = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(start + 180.0 * i / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(pts)


# --- Images ---------------------------------------------------------------------------------

class Image:
    """Straight-alpha RGBA in floats, rows top first (y grows downward, as in the PNG)."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[0.0, 0.0, 0.0, 0.0] for _ in range(width * height)]

    def over(self, i, color, coverage):
        a = color[3] * coverage
        if a <= 0.0:
            return
        p = self.pixels[i]
        out_a = a + p[3] * (1.0 - a)
        for c in range(3):
            p[c] = (color[c] * a + p[c] * p[3] * (1.0 - a)) / out_a
        p[3] = out_a

    def fill(self, shape, color, bounds=None):
        """Paints `shape` in `color`, supersampling the pixels its edge crosses."""
        x0, y0, x1, y1 = bounds or (0, 0, self.width, self.height)
        step = 1.0 / SUPERSAMPLE
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                d = shape(x + 0.5, y + 0.5)
                if d > 0.75:
                    continue
                if d < -0.75:
                    coverage = 1.0
                else:
                    hits = 0
                    for sy in range(SUPERSAMPLE):
                        for sx in range(SUPERSAMPLE):
                            if shape(x + (sx + 0.5) * step, y + (sy + 0.5) * step) < 0.0:
                                hits += 1
                    coverage = hits / float(SUPERSAMPLE * SUPERSAMPLE)
                self.over(y * self.width + x, color, coverage)

    def outlined(self, shape, color, outline=INK, width=6.0):
        self.fill(grow(shape, width), outline)
        self.fill(shape, color)

    def soft_shadow(self, shape, color, spread):
        """A blurred copy of the shape: full inside, fading over `spread` pixels outside."""
        for y in range(self.height):
            for x in range(self.width):
                d = shape(x + 0.5, y + 0.5)
                if d >= spread:
                    continue
                t = max(0.0, d) / spread
                self.over(y * self.width + x, color, (1.0 - t) ** 2)

    def write_png(self, path):
        raw = bytearray()
        for y in range(self.height):
            raw.append(0)
            for x in range(self.width):
                p = self.pixels[y * self.width + x]
                raw.extend(int(round(max(0.0, min(1.0, v)) * 255)) for v in p)

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n')
            f.write(chunk(b'IHDR', header))
            f.write(chunk(b'IDAT', zlib.compress(bytes(raw), 9)))
            f.write(chunk(b'IEND', b''))


# --- Panels and buttons (9-slices, white so they take any tint) -------------------------------

def panel():
    # White, 24 px corners, a soft shadow below: the margins hold the shadow.
    margin, below, radius = 14, 20, 24
    w, h = 2 * margin + 2 * radius + 24, margin + below + 2 * radius + 24
    img = Image(w, h)
    body = rounded_box(w / 2, margin + (h - margin - below) / 2, (w - 2 * margin) / 2, (h - margin - below) / 2, radius)
    img.soft_shadow(lambda x, y: body(x, y - 6), (0.12, 0.13, 0.25, 0.22), 14.0)
    img.fill(body, WHITE)
    b = radius + 4
    return img, [margin + b, below + b, margin + b, margin + b]


def button():
    # A rounded slab with a darker lip along its bottom edge; white, so a tint colours both.
    margin, radius, lip = 10, 30, 10
    w, h = 2 * margin + 2 * radius + 24, 2 * margin + 2 * radius + 24 + lip
    img = Image(w, h)
    top = margin
    bottom = h - margin
    slab = rounded_box(w / 2, (top + bottom) / 2, (w - 2 * margin) / 2, (bottom - top) / 2, radius)
    face = rounded_box(w / 2, (top + bottom - lip) / 2, (w - 2 * margin) / 2, (bottom - top - lip) / 2, radius)
    img.soft_shadow(lambda x, y: slab(x, y - 4), (0.1, 0.1, 0.2, 0.2), 10.0)
    img.fill(slab, (0.78, 0.78, 0.8, 1.0))
    img.fill(face, WHITE)
    b = radius + 6
    return img, [margin + b, margin + lip + b, margin + b, margin + b]


def rounded(radius=24, size=None):
    size = size or 2 * radius + 16
    img = Image(size, size)
    img.fill(rounded_box(size / 2, size / 2, size / 2 - 1, size / 2 - 1, radius), WHITE)
    b = radius + 2
    return img, [b, b, b, b]


def pill():
    w, h = 72, 40
    img = Image(w, h)
    img.fill(rounded_box(w / 2, h / 2, w / 2 - 1, h / 2 - 1, h / 2 - 1), WHITE)
    return img, [h // 2 + 1, h // 2, h // 2 + 1, h // 2]


def disc():
    # Large enough for a radial meter a third of the screen wide without a blurred edge.
    img = Image(256, 256)
    img.fill(circle(128, 128, 127), WHITE)
    return img, None


# --- Icons (128 x 128) ----------------------------------------------------------------------

S = 128
C = S / 2


def coin():
    img = Image(S, S)
    img.fill(circle(C, C + 3, 56), GOLD_DEEP)          # the coin's edge, seen below
    img.fill(circle(C, C, 56), GOLD_RIM)              # lighter rim
    img.fill(circle(C, C, 45), GOLD)
    img.fill(ring(C, C, 39, 2.5), GOLD_DEEP)
    # A bold star in the middle, darker gold.
    img.fill(star(C, C + 1, 26, 12, 5), GOLD_DEEP)
    img.fill(capsule(C - 30, C - 30, C - 18, C - 40, 4), (1.0, 1.0, 1.0, 0.7))  # glint
    return img


def weapon_shape(stage):
    if stage == 1:  # pistol
        return union(rounded_box(62, 48, 38, 12, 5),                       # slide
                     polygon([(42, 56), (64, 56), (58, 100), (34, 100)]),   # grip
                     rounded_box(60, 66, 10, 5, 3))                          # trigger guard
    if stage == 2:  # rifle
        return union(rounded_box(56, 56, 44, 10, 4),                        # receiver and barrel
                     rounded_box(108, 54, 14, 4, 2),
                     polygon([(12, 50), (30, 50), (30, 74), (8, 80)]),      # stock
                     polygon([(60, 62), (74, 62), (70, 92), (58, 92)]),     # magazine
                     polygon([(34, 62), (46, 62), (42, 84), (30, 84)]))     # grip
    # minigun: a bundle of barrels on a heavy body
    return union(rounded_box(40, 64, 26, 22, 8),
                 rounded_box(84, 52, 36, 5, 3),
                 rounded_box(84, 64, 36, 5, 3),
                 rounded_box(84, 76, 36, 5, 3),
                 rounded_box(70, 64, 5, 20, 3),
                 polygon([(26, 84), (44, 84), (40, 108), (22, 108)]))


def weapon(stage):
    img = Image(S, S)
    shape = weapon_shape(stage)
    img.outlined(shape, GUNMETAL, WHITE, 5.0)
    # A highlight along the top.
    img.fill(intersect(shape, lambda x, y: (y - 44) if stage == 1 else (y - 50)), STEEL)
    for i in range(stage):  # stage pips
        img.outlined(circle(20 + i * 20, 20, 7), GOLD, INK, 3.0)
    return img


def weapon_skin(body, highlight, stripe=None, spots=None):
    """The rifle in a skin's colours, outlined in ink so that light skins read on white cards."""
    img = Image(S, S)
    shape = weapon_shape(2)
    img.outlined(shape, body, INK, 5.0)
    if spots:
        for (x, y, r) in ((26, 60, 7), (50, 54, 6), (72, 58, 7), (96, 54, 5), (64, 80, 5), (38, 74, 5)):
            img.fill(intersect(shape, circle(x, y, r)), spots)
    img.fill(intersect(shape, lambda x, y: y - 50), highlight)
    if stripe:
        img.fill(intersect(shape, lambda x, y: abs(y - 58) - 2.5), stripe)
    return img


def soldier(uniform):
    """A squad member in a uniform colour: round head, helmet, a chunky body."""
    img = Image(S, S)
    body = rounded_box(C, 88, 30, 28, 18)
    head = circle(C, 44, 22)
    img.outlined(union(body, head), uniform, INK, 6.0)
    img.fill(intersect(head, lambda x, y: 46 - y), hex_color('F2C29B'))      # face
    img.fill(intersect(head, lambda x, y: y - 46), uniform)                 # helmet
    img.fill(rounded_box(C, 46, 23, 3, 1.5), INK)                            # helmet rim
    img.fill(rounded_box(C, 84, 30, 4, 2), (0.0, 0.0, 0.0, 0.25))            # belt
    return img


def ad():
    """A rewarded ad: a screen with a play mark."""
    img = Image(S, S)
    img.outlined(rounded_box(C, C, 52, 40, 14), hex_color('7B4DFF'), INK, 6.0)
    img.fill(polygon([(50, 42), (50, 86), (88, 64)]), WHITE)
    return img


def key():
    img = Image(S, S)
    shape = union(subtract(circle(40, 64, 26), circle(40, 64, 10)),
                  rounded_box(80, 64, 36, 8, 3),
                  rounded_box(102, 76, 5, 10, 2), rounded_box(86, 76, 5, 8, 2))
    img.outlined(shape, GOLD, INK, 5.0)
    return img


def shop_bag():
    img = Image(S, S)
    handle = intersect(ring(C, 44, 22, 6), lambda x, y: y - 46)
    img.outlined(handle, GUNMETAL, WHITE, 4.0)
    bag = polygon([(24, 46), (104, 46), (112, 116), (16, 116)])
    img.outlined(bag, GREEN, INK, 6.0)
    img.fill(star(C, 82, 22, 10, 5), WHITE)
    return img


def arrow(right):
    img = Image(S, S)
    d = 1 if right else -1
    chevron = union(capsule(C - 14 * d, 30, C + 18 * d, C, 12), capsule(C + 18 * d, C, C - 14 * d, 98, 12))
    img.outlined(chevron, WHITE, INK, 6.0)
    return img


def close():
    img = Image(S, S)
    cross = union(capsule(36, 36, 92, 92, 12), capsule(36, 92, 92, 36, 12))
    img.outlined(cross, WHITE, INK, 6.0)
    return img


def damage():
    img = Image(S, S)
    img.outlined(star(C, C + 2, 56, 30, 8, -90.0), RED, INK, 6.0)
    img.fill(star(C, C + 2, 30, 16, 8, -67.5), hex_color('FFB84D'))
    return img


def fire_rate():
    img = Image(S, S)
    bolt = polygon([(72, 8), (30, 70), (60, 70), (48, 120), (98, 52), (66, 52), (84, 8)])
    img.outlined(bolt, hex_color('FFD23F'), INK, 6.0)
    img.fill(polygon([(74, 16), (44, 62), (58, 62)]), (1.0, 1.0, 1.0, 0.5))
    return img


def range_icon():
    img = Image(S, S)
    img.fill(circle(C, C, 58), INK)
    img.fill(circle(C, C, 52), WHITE)
    img.fill(circle(C, C, 42), BLUE)
    img.fill(circle(C, C, 30), WHITE)
    img.fill(circle(C, C, 18), BLUE)
    cross = union(capsule(C, 4, C, 28, 4), capsule(C, 100, C, 124, 4), capsule(4, C, 28, C, 4), capsule(100, C, 124, C, 4))
    img.fill(cross, INK)
    return img


def figure(cx, cy, scale):
    head = circle(cx, cy - 26 * scale, 15 * scale)
    body = rounded_box(cx, cy + 16 * scale, 22 * scale, 24 * scale, 16 * scale)
    return union(head, body)


def clones():
    img = Image(S, S)
    img.outlined(figure(84, 56, 0.9), BLUE_LIGHT, INK, 5.0)
    img.outlined(figure(50, 66, 1.05), BLUE, INK, 5.0)
    img.outlined(circle(100, 100, 16), GREEN, INK, 4.0)
    img.fill(union(capsule(100, 91, 100, 109, 3.5), capsule(91, 100, 109, 100, 3.5)), WHITE)
    return img


def coin_value():
    img = Image(S, S)
    for i, y in enumerate((96, 78, 60)):
        ell = lambda x, yy, y=y: math.hypot((x - 52) / 40.0, (yy - y) / 16.0) * 16.0 - 16.0
        img.outlined(lambda x, yy, y=y: math.hypot((x - 52) / 40.0, (yy - y - 6) / 16.0) * 16.0 - 16.0, GOLD_DEEP, INK, 4.0)
        img.fill(ell, GOLD if i % 2 == 0 else GOLD_RIM)
    arrow = union(polygon([(100, 18), (124, 50), (76, 50)]), rounded_box(100, 70, 10, 22, 3))
    img.outlined(arrow, GREEN, INK, 5.0)
    return img


def gear():
    img = Image(S, S)
    teeth = [rotate(rounded_box(C, C - 46, 11, 14, 4), C, C, i * 45.0) for i in range(8)]
    shape = subtract(union(circle(C, C, 42), *teeth), circle(C, C, 17))
    img.outlined(shape, GREY, INK, 5.0)
    return img


def speaker(muted=False):
    img = Image(S, S)
    body = union(rounded_box(30, C, 14, 16, 4), polygon([(36, 48), (66, 22), (66, 106), (36, 80)]))
    img.outlined(body, GUNMETAL, WHITE, 5.0)
    if muted:
        cross = union(capsule(80, 46, 112, 82, 6), capsule(80, 82, 112, 46, 6))
        img.outlined(cross, RED, WHITE, 4.0)
    else:
        for r in (26, 44):
            # An arc of the ring, cut where it leaves the speaker's cone of sound.
            cone = lambda x, y, r=r: (abs(math.atan2(y - C, x - 58)) - math.radians(46)) * r
            img.outlined(intersect(ring(58, C, r, 6), cone), GUNMETAL, WHITE, 4.0)
    return img


def vibration(off=False):
    img = Image(S, S)
    phone = rounded_box(C, C, 24, 42, 9)
    img.outlined(phone, GUNMETAL, WHITE, 5.0)
    img.fill(rounded_box(C, C - 4, 17, 30, 4), hex_color('8FB8FF'))
    for side in (-1, 1):
        for k, r in enumerate((36, 48)):
            x = C + side * r
            img.outlined(capsule(x, C - 16 + k * 4, x, C + 16 - k * 4, 4), GUNMETAL, WHITE, 3.0)
    if off:
        # The same phone struck through, corner to corner, as the muted speaker is crossed.
        img.outlined(capsule(24, 24, 104, 104, 10), hex_color('E5383B'), WHITE, 4.0)
    return img


def lock():
    img = Image(S, S)
    shackle = intersect(ring(C, 50, 24, 7), lambda x, y: y - 56)
    shackle = union(shackle, rounded_box(C - 24, 62, 7, 10, 3), rounded_box(C + 24, 62, 7, 10, 3))
    img.outlined(shackle, STEEL, INK, 5.0)
    body = rounded_box(C, 82, 40, 30, 10)
    img.outlined(body, GOLD, INK, 5.0)
    img.fill(union(circle(C, 76, 8), rounded_box(C, 90, 4, 12, 3)), INK)
    return img


def hand():
    img = Image(S, S)
    palm = rounded_box(66, 88, 28, 26, 14)
    index = capsule(56, 20, 56, 78, 10)
    fingers = union(capsule(74, 58, 74, 80, 9.5), capsule(90, 64, 90, 84, 9))
    thumb = capsule(34, 76, 44, 96, 9)
    shape = union(palm, index, fingers, thumb)
    img.outlined(shape, WHITE, INK, 6.0)
    return img


def needle():
    img = Image(48, 72)
    shape = union(polygon([(24, 68), (6, 26), (42, 26)]), circle(24, 20, 16))
    img.outlined(shape, GUNMETAL, WHITE, 4.0)
    return img


def check():
    img = Image(S, S)
    mark = union(capsule(26, 66, 52, 92, 10), capsule(52, 92, 102, 34, 10))
    img.outlined(mark, GREEN, INK, 5.0)
    return img


SPRITES = [
    # name, file, drawing: () -> Image or (Image, border)
    ('Panel', 'panel.png', panel),
    ('Button', 'button.png', button),
    ('Rounded', 'rounded.png', rounded),
    ('Zone', 'zone.png', lambda: rounded(16)),
    ('Pill', 'pill.png', pill),
    ('Circle', 'circle.png', disc),
    ('Coin', 'coin.png', coin),
    ('Weapon1', 'weapon1.png', lambda: weapon(1)),
    ('Weapon2', 'weapon2.png', lambda: weapon(2)),
    ('Weapon3', 'weapon3.png', lambda: weapon(3)),
    ('UpgradeDamage', 'upgrade_damage.png', damage),
    ('UpgradeFireRate', 'upgrade_fire_rate.png', fire_rate),
    ('UpgradeRange', 'upgrade_range.png', range_icon),
    ('UpgradeClones', 'upgrade_clones.png', clones),
    ('UpgradeCoinValue', 'upgrade_coin_value.png', coin_value),
    ('Settings', 'settings.png', gear),
    ('Sound', 'sound.png', speaker),
    ('SoundOff', 'sound_off.png', lambda: speaker(True)),
    ('Vibration', 'vibration.png', vibration),
    ('VibrationOff', 'vibration_off.png', lambda: vibration(True)),
    ('Lock', 'lock.png', lock),
    ('Hand', 'hand.png', hand),
    ('Needle', 'needle.png', needle),
    ('Check', 'check.png', check),
    ('Ad', 'ad.png', ad),
    ('Key', 'key.png', key),
    ('Shop', 'shop.png', shop_bag),
    ('ArrowLeft', 'arrow_left.png', lambda: arrow(False)),
    ('ArrowRight', 'arrow_right.png', lambda: arrow(True)),
    ('Close', 'close.png', close),
    # Weapon skins of the shop.
    ('SkinClassic', 'skin_classic.png', lambda: weapon_skin(GUNMETAL, STEEL)),
    ('SkinGold', 'skin_gold.png', lambda: weapon_skin(GOLD, GOLD_RIM, GOLD_DEEP)),
    ('SkinNeon', 'skin_neon.png', lambda: weapon_skin(hex_color('22D3C5'), hex_color('A8FFF6'), hex_color('FF3DCB'))),
    ('SkinCamo', 'skin_camo.png', lambda: weapon_skin(hex_color('6B7F3A'), hex_color('8FA457'), None, hex_color('3E4A22'))),
    ('SkinRuby', 'skin_ruby.png', lambda: weapon_skin(hex_color('D7263D'), hex_color('FF7A8A'))),
    ('SkinFrost', 'skin_frost.png', lambda: weapon_skin(hex_color('8EDCFF'), WHITE, hex_color('3A8DFF'))),
    ('SkinToxic', 'skin_toxic.png', lambda: weapon_skin(hex_color('8BD42A'), hex_color('D4FF7A'), None, hex_color('4F8A10'))),
    ('SkinRoyal', 'skin_royal.png', lambda: weapon_skin(hex_color('6A3FD8'), hex_color('9C7BFF'), GOLD)),
    ('SkinPlasma', 'skin_plasma.png', lambda: weapon_skin(BLUE, BLUE_LIGHT, WHITE)),
    ('SkinShadow', 'skin_shadow.png', lambda: weapon_skin(hex_color('23262F'), hex_color('4A4F5E'), hex_color('9C7BFF'))),
    ('SkinInferno', 'skin_inferno.png', lambda: weapon_skin(ORANGE, hex_color('FFD23F'), RED)),
    # Squad colours of the shop.
    ('SquadBlue', 'squad_blue.png', lambda: soldier(BLUE)),
    ('SquadRed', 'squad_red.png', lambda: soldier(RED)),
    ('SquadGreen', 'squad_green.png', lambda: soldier(GREEN)),
    ('SquadPurple', 'squad_purple.png', lambda: soldier(hex_color('8B5CF6'))),
    ('SquadOrange', 'squad_orange.png', lambda: soldier(ORANGE)),
    ('SquadBlack', 'squad_black.png', lambda: soldier(hex_color('2E3340'))),
]


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=os.path.join(root, 'assets', 'sprites'))
    parser.add_argument('--only', nargs='*', help='names of the sprites to draw again')
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    entries = []
    for name, file, draw in SPRITES:
        result = None
        if not args.only or name in args.only:
            result = draw()
        border = None
        if isinstance(result, tuple):
            result, border = result
        if result is not None:
            result.write_png(os.path.join(args.out, file))
            print('%-18s %-24s %d x %d' % (name, file, result.width, result.height))
        elif os.path.exists(os.path.join(args.out, file)):
            # Kept as drawn last time; its border comes from the list already written.
            previous = os.path.join(args.out, 'sprites.json')
            if os.path.exists(previous):
                for e in json.load(open(previous))['m_Sprites']:
                    if e['m_Name'] == name:
                        border = e.get('m_Border')
        entry = {'m_Name': name, 'm_File': file}
        if border:
            entry['m_Border'] = border
        entries.append(entry)
    with open(os.path.join(args.out, 'sprites.json'), 'w') as f:
        f.write('{"m_Sprites": [\n')
        f.write(',\n'.join('  ' + json.dumps(e) for e in entries))
        f.write('\n]}\n')


if __name__ == '__main__':
    main()
