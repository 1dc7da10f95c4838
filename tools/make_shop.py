#!/usr/bin/env python3
"""Writes the shop's catalogue (assets/Programming/Assets/Shop/): one ShopItem asset per item and
the ShopData database that lists them, from the table below.

Every item dresses one part of the squad by a palette swap of the colours the meshes are
authored in (assets/meshes): a weapon skin paints the weapons' bodies, grips and barrels and the
gun each soldier holds; a squad colour paints the soldiers' uniforms, helmets and legs. The
weapons' coloured parts (the blaster's blue, the rifle's green, the cannon's gold, the skills'
barrels) keep their colours, so the weapon's stage still reads under any skin. The skins' and
colours' codes are those of the shop's icons (tools/make_sprites.py).

How an item becomes available: "shop" sold from the start, ("progressive", N) from level N,
("offer", N) once N levels are won in a row (a gift when its price is 0), ("prize", N) given on
completing level N.

    tools/make_shop.py [--out DIR]
"""
import argparse
import os

from format_json import dumps

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "assets", "Programming", "Assets", "Shop")

# The authored colours the palettes swap.
WEAPON_BODY, WEAPON_GRIP, WEAPON_STEEL, SOLDIER_GUN = "#2B2D42", "#1B1C28", "#6B7285", "#2B2B2B"
UNIFORM, HELMET, LEGS = "#3A7BFF", "#2A4F9E", "#24407F"

STATES = {"locked": 1, "unlocked": 2, "purchased": 3}
UNLOCKS = {"shop": 1, "progressive": 2, "offer": 3, "prize": 4}
PAYOUTS = {"coin": 1, "key": 2, "ads": 3}
SLOTS = {"weapon": 0, "squad": 1}
CATEGORIES = ["Skins", "Rewards", "Colors"]

# id, title, category, (payout, price), unlock, body, highlight (None: as authored)
WEAPON_SKINS = [
    ("SkinClassic", "CLASSIC", "Skins", ("coin", 0), "owned", None, None),
    ("SkinGold", "GOLD", "Skins", ("coin", 1500), "shop", "#FFC83D", "#FFE08A"),
    ("SkinNeon", "NEON", "Skins", ("coin", 2500), "shop", "#22D3C5", "#A8FFF6"),
    ("SkinCamo", "CAMO", "Skins", ("coin", 3500), ("progressive", 5), "#6B7F3A", "#8FA457"),
    ("SkinRuby", "RUBY", "Skins", ("coin", 5000), ("progressive", 10), "#D7263D", "#FF7A8A"),
    ("SkinFrost", "FROST", "Skins", ("coin", 7500), ("progressive", 15), "#8EDCFF", "#FFFFFF"),
    ("SkinToxic", "TOXIC", "Skins", ("coin", 10000), ("progressive", 20), "#8BD42A", "#D4FF7A"),
    ("SkinRoyal", "ROYAL", "Skins", ("coin", 15000), ("progressive", 25), "#6A3FD8", "#9C7BFF"),
    ("SkinPlasma", "PLASMA", "Rewards", ("ads", 3), "shop", "#3A8DFF", "#8EC0FF"),
    ("SkinShadow", "SHADOW", "Rewards", ("coin", 0), ("prize", 8), "#23262F", "#4A4F5E"),
    ("SkinInferno", "INFERNO", "Rewards", ("coin", 0), ("offer", 3), "#FF8C42", "#FFD23F"),
]

# id, title, (payout, price), unlock, uniform colour (None: as authored)
SQUAD_COLOURS = [
    ("SquadBlue", "BLUE", ("coin", 0), "owned", None),
    ("SquadRed", "RED", ("coin", 800), "shop", "#F2545B"),
    ("SquadGreen", "GREEN", ("coin", 800), "shop", "#3CCB5A"),
    ("SquadPurple", "PURPLE", ("coin", 1200), ("progressive", 3), "#8B5CF6"),
    ("SquadOrange", "ORANGE", ("ads", 2), "shop", "#FF8C42"),
    ("SquadBlack", "BLACK", ("coin", 0), ("offer", 5), "#2E3340"),
]


def shade(code, factor):
    """`code` darkened towards black by `factor` (1 keeps it)."""
    value = int(code[1:], 16)
    channels = [(value >> shift) & 0xFF for shift in (16, 8, 0)]
    return "#" + "".join("%02X" % round(c * factor) for c in channels)


def weapon_palette(body, highlight):
    if body is None:
        return []
    return [{"m_From": WEAPON_BODY, "m_To": body}, {"m_From": WEAPON_GRIP, "m_To": shade(body, 0.62)},
            {"m_From": WEAPON_STEEL, "m_To": highlight}, {"m_From": SOLDIER_GUN, "m_To": body}]


def squad_palette(uniform):
    # The helmet and legs keep their authored depth under the uniform's colour.
    if uniform is None:
        return []
    return [{"m_From": UNIFORM, "m_To": uniform}, {"m_From": HELMET, "m_To": shade(uniform, 0.72)},
            {"m_From": LEGS, "m_To": shade(uniform, 0.6)}]


def item(item_id, title, category, slot, payout, unlock, palette):
    method, price = payout
    if unlock == "owned":
        state, how, level, wins = "purchased", "shop", 0, 3
    else:
        how, n = (unlock, 0) if isinstance(unlock, str) else unlock
        state, level, wins = "locked", n if how in ("progressive", "prize") else 0, n if how == "offer" else 3
    return {
        "type": "ShopItem",
        "m_Icon": item_id,
        "m_Title": title,
        "m_StaticData": {"m_Id": item_id, "m_CategoryId": category, "m_PayoutMethod": PAYOUTS[method],
                         "m_Price": price},
        "m_DynamicData": {"m_Id": item_id, "m_State": STATES[state], "m_UnlockMethod": UNLOCKS[how],
                          "m_PaidAmount": 0, "m_UnlockLevel": level},
        "m_Slot": SLOTS[slot],
        "m_Palette": palette,
        "m_WinsInARow": wins,
    }


def catalogue():
    items = [item(i, t, c, "weapon", p, u, weapon_palette(b, h)) for i, t, c, p, u, b, h in WEAPON_SKINS]
    items += [item(i, t, "Colors", "squad", p, u, squad_palette(col)) for i, t, p, u, col in SQUAD_COLOURS]
    return items


def write(path, value):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(value) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder of the shop's assets")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    items = catalogue()
    for value in items:
        write(os.path.join(args.out, value["m_StaticData"]["m_Id"] + ".json"), value)
    write(os.path.join(args.out, "ShopData.json"),
          {"type": "ShopData", "m_Items": [{"asset": v["m_StaticData"]["m_Id"]} for v in items],
           "m_Categories": CATEGORIES})
    print(f"{len(items)} shop items in {os.path.normpath(args.out)}")


if __name__ == "__main__":
    main()
