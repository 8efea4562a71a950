#!/usr/bin/env python3
"""Writes the demo's health and armour pickup levels: "Hp.dat", "Armour.dat", their four sprites
and four pickup sounds each. Standard library only, deterministic.
Usage: make_pickups.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
import math

from make_builtin_assets import DATA, disc, out_path, ring, tone, write_png, write_wav

AMOUNTS = {"Hp": [10, 25, 50, 100], "Armour": [15, 30, 60, 100]}
COLOURS = {"Hp": (220, 40, 50), "Armour": (60, 120, 230)}


def cross_badge(size, colour, level):
    """A disc with a light cross whose arms grow with the level."""
    base = disc(size, colour, softness=0.4)
    arm = size * (0.08 + 0.03 * level)

    def pixel(x, y):
        r, g, b, a = base(x, y)
        cx, cy = x + 0.5 - size / 2.0, y + 0.5 - size / 2.0
        if a > 40 and (abs(cx) < arm or abs(cy) < arm) and math.hypot(cx, cy) < size * 0.35:
            return (250, 250, 250, 255)
        return (r, g, b, a)
    return pixel


def shield_badge(size, colour, level):
    """A ring with one more inner ring per level."""
    rings = [ring(size, colour, 0.85 - 0.15 * i) for i in range(level)]

    def pixel(x, y):
        for i, r in enumerate(rings):
            p = r(x, y)
            if p[3] and (0.85 - 0.15 * i) <= math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2) <= 1.0 - 0.15 * i:
                return p
        return (0, 0, 0, 0)
    return pixel


def main():
    for kind, amounts in AMOUNTS.items():
        with open(out_path(kind + ".dat"), "w") as f:
            f.write("\n".join(str(a) for a in amounts) + "\n")
        badge = cross_badge if kind == "Hp" else shield_badge
        for level in range(1, 5):
            write_png("Sprites/%s/%s%d.png" % (kind, kind, level), 32, 32, badge(32, COLOURS[kind], level))
            base = 440.0 if kind == "Hp" else 330.0
            write_wav("Sounds/%s%d.wav" % (kind, level), 0.25, tone(base * (1 + 0.25 * level), decay=10.0))


if __name__ == "__main__":
    main()
