#!/usr/bin/env python3
"""Writes the demo's tile textures into demo/Data/Textures with "Textures.dat" and "Animations.dat".

Standard library only, deterministic: running it twice gives the same bytes.
The brick wall has a normal map (its mortar grooves) and an emissive map (lit windows); the lava
floor is animated through three frames. The floor block is a solid block that is walked on (a
loft's floor): a 4 x 3 cross of its six faces, brick sides around a floor-tiled top. The rock is
the solid ground that fills the map's grid around the rooms, the same cross of stone sides around
an earthen top.
The exit's floor is the floor tiles with a bright green ring and arrow inlaid, so that the way out
shows from afar.
Usage: make_tile_textures.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
import math

import make_builtin_assets
from make_builtin_assets import out_path

SIZE = 64
BRICK_W, BRICK_H, MORTAR = 16, 8, 1

TEXTURES_DAT = """\
1 2 Wall.png 1
2 1 Floor.png 1
0
3 3 Lava0.png 0
4 3 Lava1.png 0
5 3 Lava2.png 0
6 2 FloorBlock.png 1
7 2 Rock.png 1
8 1 Exit.png 1
"""

ANIMATIONS_DAT = "Lava0 Lava1 Lava2:6\n"


def brick_edge(x, y):
    """Signed distances to the nearest mortar line across (dx) and along (dy), in pixels."""
    row = y // BRICK_H
    shifted = (x + (BRICK_W // 2) * (row % 2)) % BRICK_W
    return shifted - BRICK_W / 2, (y % BRICK_H) - BRICK_H / 2


def is_mortar(x, y):
    row = y // BRICK_H
    shifted = (x + (BRICK_W // 2) * (row % 2)) % BRICK_W
    return shifted < MORTAR or y % BRICK_H < MORTAR


def wall(x, y):
    if is_mortar(x, y):
        return (150, 145, 135, 255)
    shade = 20 * math.sin(x * 0.9 + y * 1.7)
    return (150 + shade, 60 + shade / 2, 45, 255)


def wall_normal(x, y):
    """Tangent-space normal as RGB: bricks face out, the mortar grooves slope towards their centre."""
    if not is_mortar(x, y):
        return (128, 128, 255, 255)
    dx, dy = brick_edge(x, y)
    nx = -0.6 if dx > 0 else 0.6 if abs(dx) < BRICK_W / 2 - MORTAR else 0.0
    ny = -0.6 if y % BRICK_H < MORTAR else 0.0
    nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
    return (128 + 127 * nx, 128 + 127 * ny, 128 + 127 * nz, 255)


def wall_emissive(x, y):
    """Two small lit windows; black elsewhere."""
    lit = (8 <= x < 16 or 40 <= x < 48) and 24 <= y < 36
    return (255, 210, 120, 255) if lit else (0, 0, 0, 255)


def floor(x, y):
    tile = ((x // 16) + (y // 16)) % 2
    grout = x % 16 == 0 or y % 16 == 0
    value = 70 if grout else 120 + 30 * tile
    return (value, value, value - 10, 255)


def exit_mark(x, y):
    """How much of the exit's inlay covers the pixel: a ring around an arrow."""
    px, py = x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2
    d = math.hypot(px, py)
    ring = 22 <= d <= 27
    shaft = abs(px) <= 3 and -4 <= py <= 14
    head = -16 <= py < -4 and abs(px) <= (py + 16) * 0.9
    return ring or shaft or head


def exit_floor(x, y):
    if exit_mark(x, y):
        return (90, 230, 120, 255)
    return floor(x, y)


def floor_block(x, y):
    """A wider-than-tall block texture maps its faces from a 4 x 3 cross of 64-pixel cells: the
    middle row holds the four sides, the cell above the second side the top, the one below it the
    bottom."""
    column, row = x // SIZE, y // SIZE
    if column == 1 and row != 1:
        return floor(x % SIZE, y % SIZE)
    return wall(x % SIZE, y % SIZE)


def rock(x, y):
    column, row = x // SIZE, y // SIZE
    grain = make_builtin_assets.noise(x // 4, y // 4, 11)
    if column == 1 and row == 0:
        tuft = make_builtin_assets.noise(x // 2, y // 2, 12) > 0.85
        return (50, 70, 35, 255) if tuft else (60 + 20 * grain, 48 + 14 * grain, 34, 255)
    shade = 70 + 30 * grain
    return (shade, shade * 0.95, shade * 0.9, 255)


def lava(phase):
    def pixel(x, y):
        wave = math.sin((x + phase * 8) * 0.3) + math.sin((y - phase * 5) * 0.25 + x * 0.1)
        heat = 0.5 + 0.25 * wave
        return (200 + 55 * heat, 60 + 120 * heat, 20, 255)
    return pixel


def write_png(rel, pixel):
    make_builtin_assets.write_png(rel, SIZE, SIZE, pixel)


def write_text(rel, text):
    with open(out_path(rel), "w", newline="\n") as f:
        f.write(text)


def main():
    write_png("Textures/Wall.png", wall)
    write_png("Textures/Wall_normal.png", wall_normal)
    write_png("Textures/Wall_emissive.png", wall_emissive)
    write_png("Textures/Floor.png", floor)
    write_png("Textures/Exit.png", exit_floor)
    make_builtin_assets.write_png("Textures/FloorBlock.png", 4 * SIZE, 3 * SIZE, floor_block)
    make_builtin_assets.write_png("Textures/Rock.png", 4 * SIZE, 3 * SIZE, rock)
    for phase in range(3):
        write_png("Textures/Lava%d.png" % phase, lava(phase))
    write_text("Textures.dat", TEXTURES_DAT)
    write_text("Animations.dat", ANIMATIONS_DAT)


if __name__ == "__main__":
    main()
