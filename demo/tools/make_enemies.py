#!/usr/bin/env python3
"""Writes the sprites of the demo's two enemies (Wisp, Crawler) into demo/Data/Sprites/Enemies.

Standard library only, deterministic: running it twice gives the same bytes.
Frames 0-3 move, 4-5 attack, 6 hurt, 7 dead, as their ".states" files under Data/States use them.
Each picture is the figure over an empty lower half of the same height (see standing()); the wisp's
is taller than the crawler's, so that its orb floats at a player's chest.
The wisp's attack throws a bolt, "WispProjectile.png": without that picture its attack throws nothing.
Usage: make_enemies.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
import math

from make_builtin_assets import write_png

SIZE = 64
PIXEL_UNITS = 0.4  # world units a picture's pixel spans at scale 1
BOLT_SIZE = 16  # pixels; a ball 6.4 units wide, about a third of the orb's
# The wisp's figure is 64 x 104 (41.6 units, up to about a player's head). Its orb floats at a
# player's chest, 24 units up: the player is 42 tall with the eye 10 below the top, at 32.
# "Enemies.dat" launches its bolt at 0.25 of its 83.2-unit height, 20.8 units up: the bolt's picture
# stands on its flight line, so the ball, 3.2 units above that line, leaves from the orb's middle.
WISP_HALF = 104
CHEST = 24


def standing(pixel, half=SIZE):
    """The SIZE x half figure over an empty lower half (a SIZE x 2 half picture): the game centres an
    enemy's or a decoration's sprite on the point where it stands, so the floor hides the lower half
    and the figure stands on the floor, seen whole."""
    def padded(x, y):
        return pixel(x, y) if y < half else (0, 0, 0, 0)

    return padded


def wisp(frame):
    """A glowing orb at a player's chest that bobs and pulses while it moves, flares when it attacks,
    fades where it was when it dies. Its widest glow (the flare) stays inside the figure."""
    pulse = 1.0 + 0.12 * math.sin(frame * math.pi / 2)
    radius = {4: 20, 5: 26, 6: 16, 7: 8}.get(frame, 18 * pulse)
    hue = (255, 80, 60) if frame in (4, 5, 6) else (120, 200, 255)
    lift = 3 * math.sin(frame * math.pi / 2) if frame < 4 else 0
    cy = WISP_HALF - CHEST / PIXEL_UNITS - lift

    def pixel(x, y):
        d = math.hypot(x + 0.5 - SIZE / 2, y + 0.5 - cy)
        glow = max(0.0, 1.0 - d / radius)
        core = max(0.0, 1.0 - d / (radius * 0.4))
        # Its glow keeps its full colour and fades out by its alpha alone: a colour darkened toward
        # the edge would ring the orb with a dark halo wherever little light falls on it.
        r, g, b = (c + (255 - c) * core for c in hue)
        return (r, g, b, 255 * min(1.0, glow * 1.6))

    return pixel


def wisp_bolt(pixel_x, pixel_y):
    """The wisp's bolt: a small ball of fiery yellow, white-hot at its core, so that it reads apart from
    the orb's red flare. A projectile's picture stands on its flight line: the ball flies just above
    it."""
    half = BOLT_SIZE / 2
    d = math.hypot(pixel_x + 0.5 - half, pixel_y + 0.5 - half) / half
    glow = max(0.0, 1.0 - d)
    core = max(0.0, 1.0 - d / 0.45)
    r, g, b = (min(255, c * glow + 255 * core) for c in (255, 190, 60))
    return (r, g, b, 255 * min(1.0, glow * 1.8))


def crawler(frame):
    """A low green body on four legs whose stride changes each frame; red when hit, flat when dead."""
    body = (70, 150, 60) if frame != 6 else (200, 60, 50)
    stride = [0, 4, 0, -4, 0, 0, 0, 0][frame]
    bite = frame in (4, 5)
    flat = frame == 7
    top, bottom = (44, 60) if flat else (26, 48)

    def pixel(x, y):
        cx = x + 0.5 - SIZE / 2
        # Body: an ellipse between top and bottom.
        ey = (y + 0.5 - (top + bottom) / 2) / ((bottom - top) / 2)
        if (cx / 26) ** 2 + ey ** 2 <= 1.0:
            shade = 0.75 + 0.25 * (1 - ey) / 2
            eye = not flat and abs(abs(cx) - 8) < 3 and abs(y - (top + 8)) < 3
            if eye:
                return (255, 240, 80, 255) if not bite else (255, 255, 255, 255)
            if bite and abs(cx) < 10 and y > bottom - 8:
                return (40, 10, 10, 255)
            return tuple(c * shade for c in body) + (255,)
        # Legs: four slanted strokes below the body.
        if not flat and bottom - 2 <= y < SIZE - 2:
            for base in (-18, -6, 6, 18):
                sway = stride if base < 0 else -stride
                lx = base + sway * (y - bottom) / (SIZE - bottom)
                if abs(cx - lx) < 2:
                    return (40, 90, 35, 255)
        return (0, 0, 0, 0)

    return pixel


def main():
    for frame in range(8):
        write_png(f"Sprites/Enemies/Wisp{frame}.png", SIZE, 2 * WISP_HALF, standing(wisp(frame), WISP_HALF))
        write_png(f"Sprites/Enemies/Crawler{frame}.png", SIZE, 2 * SIZE, standing(crawler(frame)))
    write_png("Sprites/Enemies/WispProjectile.png", BOLT_SIZE, BOLT_SIZE, wisp_bolt)


if __name__ == "__main__":
    main()
