#!/usr/bin/env python3
"""Writes the pictures that "Maps.dat" names for the demo's levels: Courtyard's title card
"Titles/Courtyard.png" and the dusk sky "Skyboxes/Dusk.png".

The sky is a sky cube, so that looking straight up meets sky too (a sky cylinder is an open tube):
a 4 x 3 cross of square cells, the four sides in the middle row, the zenith above the second side
and the nadir below it. Every texel is coloured by the direction it shows, as a dusk sky around a
cylinder of radius 65 and height 100 would show it, and continued above and below that band, so
that the faces meet without seams.

Standard library only, deterministic: running it twice gives the same bytes.
Usage: make_level_pictures.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
import math

from make_builtin_assets import noise, write_png
from pixel_font import GLYPHS

TITLE_W, TITLE_H = 640, 360
SKY_W, SKY_H = 1024, 512  # the band of sky around the view, unrolled
CELL = 256                # a face of the sky cube in the picture


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def dusk(height):
    """Sky colour from the horizon (0) to the zenith (1)."""
    if height < 0.25:
        return mix((250, 150, 80), (200, 90, 110), height / 0.25)
    return mix((200, 90, 110), (30, 28, 70), (height - 0.25) / 0.75)


def text_mask(text, scale):
    """Lit pixels of the 5 x 7 glyphs, one column of space between letters (a space is a blank
    letter), as a set of (x, y)."""
    lit = set()
    for i, letter in enumerate(text):
        if letter == " ":
            continue
        rows = GLYPHS[letter].split()
        for gy, row in enumerate(rows):
            for gx, bit in enumerate(row):
                if bit == "1":
                    for sy in range(scale):
                        for sx in range(scale):
                            lit.add(((i * 6 + gx) * scale + sx, gy * scale + sy))
    return lit, (len(text) * 6 - 1) * scale, 7 * scale


def title():
    """A courtyard wall with battlements and a gate against the dusk, the level's name above it."""
    scale = 8
    letters, text_w, text_h = text_mask("COURTYARD", scale)
    text_x, text_y = (TITLE_W - text_w) // 2, 56
    wall_top = 230

    def pixel(x, y):
        tx, ty = x - text_x, y - text_y
        if (tx, ty) in letters:
            return (245, 235, 210, 255)
        if (tx - 4, ty - 4) in letters:
            return (40, 20, 40, 255)  # drop shadow
        merlon = (x // 40) % 2 == 0 and wall_top - 24 <= y < wall_top
        gate = abs(x - TITLE_W / 2) < 48 and y > 270 - max(0.0, 48 ** 2 - (x - TITLE_W / 2) ** 2) ** 0.5 * 0.6
        if (y >= wall_top or merlon) and not gate:
            stone = 34 + 10 * noise(x // 10, y // 6, 3)
            return (stone, stone * 0.9, stone * 1.2, 255)
        if gate and y >= wall_top - 10:
            return (255, 190, 110, 255)  # the lit courtyard through the gate
        return dusk(1.0 - y / wall_top) + (255,)
    return pixel


def hills(x):
    """Height of the distant hills at column x, a sum of waves that repeat across the width."""
    angle = 2 * math.pi * x / SKY_W
    return 0.06 + 0.025 * math.sin(3 * angle + 1.0) + 0.015 * math.sin(7 * angle + 2.0) + 0.008 * math.sin(17 * angle)


def band_pixel(x, y):
    """The unrolled band at (x, y): x across the full turn, y from the band's top (0) to its
    bottom (SKY_H); rows above the band continue toward the zenith."""
    horizon = SKY_H * 0.8  # rows below it lie under the horizon
    sun_x, sun_y = SKY_W * 0.3, horizon - 20
    height = (horizon - y) / horizon
    if height < hills(x):
        shade = 20 + 8 * noise(int(x) // 8, int(y) // 8, 5)
        return (shade, shade * 0.8, shade * 1.3)
    r, g, b = dusk(max(0.0, height))
    dx = min(abs(x - sun_x), SKY_W - abs(x - sun_x))
    glow = max(0.0, 1.0 - math.hypot(dx, (y - sun_y) * 1.5) / 220.0) ** 2
    return mix((r, g, b), (255, 220, 150), glow)


def sky_direction(column, row, s, t):
    """The direction, in the world's axes (y up), that the sky cube shows at (s, t) of a cell,
    each 0 to 1 from the cell's left and top edges."""
    if row == 0:
        return (-1 + 2 * s, 1, -1 + 2 * t)   # zenith
    if row == 2:
        return (-1 + 2 * s, -1, 1 - 2 * t)   # nadir
    up = 1 - 2 * t
    return [(-1, up, -1 + 2 * s), (-1 + 2 * s, up, 1), (1, up, 1 - 2 * s), (1 - 2 * s, up, -1)][column]


def sky():
    def pixel(px, py):
        column, row = px // CELL, py // CELL
        if row != 1 and column != 1:
            return (0, 0, 0, 255)  # no face shows this cell
        s, t = (px % CELL + 0.5) / CELL, (py % CELL + 0.5) / CELL
        dx, dy, dz = sky_direction(column, row, s, t)
        across = math.hypot(dx, dz)
        angle = math.degrees(math.atan2(dz, dx)) % 360.0
        above = 65.0 * dy / across if across > 0 else 1e9 * dy  # height on the cylinder
        x, y = angle / 360.0 * SKY_W, (50.0 - above) / 100.0 * SKY_H
        r, g, b = band_pixel(x, y)
        length = math.sqrt(dx * dx + dy * dy + dz * dz)
        star = noise(round(dx / length * 400) + 1000, round(dy / length * 400) * 1000 + round(dz / length * 400), 9)
        if dy / length > 0.2 and star > 0.996:
            return (255, 250, 235, 255)
        return (r, g, b, 255)
    return pixel


def main():
    write_png("Titles/Courtyard.png", TITLE_W, TITLE_H, title())
    write_png("Skyboxes/Dusk.png", 4 * CELL, 3 * CELL, sky())


if __name__ == "__main__":
    main()
