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
The doors have pictures of their own (a door takes the picture of its cell's tile): a panelled leaf
with its stiles, rails and a brass handle, in wood for a plain door and painted in its key's colour
(as the heads-up display's key icons) for a locked one, with a keyhole under the handle. Courtyard's
doors slide, and their leaf shows the whole square picture; Cellars' doors swing in frames, and a
picture twice as tall as wide gives the leaf its upper square and the frame its lower one, dark timber
with a band of the key's colour along the lintel; an emissive map lights their leaves, which Cellars'
baked lamps do not.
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
9 2 Door.png 1
10 2 RedDoor.png 1
11 2 FramedDoor.png 1
12 2 FramedRedDoor.png 1
13 2 FramedGreenDoor.png 1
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


# The colours of the heads-up display's key icons (make_builtin_assets.py): key 1 red (230, 60, 60),
# here with less green and blue, so that the red door does not pass for the walls' red brick under a
# level's light; key 2 green.
RED_PAINT, GREEN_PAINT = (225, 30, 36), (60, 200, 60)
WOOD = (150, 108, 62)
BRASS, IRON = (225, 185, 70), (40, 36, 34)


def scaled(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour[:3]) + (255,)


def door_leaf(paint):
    """A four-panel door leaf, 64 pixels square: stiles and rails around two pairs of raised panels,
    a brass knob on the lock rail and, on a locked door (`paint` a key's colour), a keyhole plate
    under it. Wood for a plain door, the key's colour for a locked one."""
    body = paint or WOOD

    def grain(x, y):
        return 1.0 + (0.06 * math.sin(x * 1.7 + 2.0 * math.sin(y * 0.15)) if paint is None else 0.0)

    def pixel(x, y):
        handle = math.hypot(x - 57.5, y + 0.5 - 30)
        if handle < 3.2:
            return scaled(BRASS, 1.15 - 0.12 * handle) if handle < 2.4 else scaled(BRASS, 0.55)
        if paint is not None and 55 <= x <= 60 and 34 <= y <= 44:
            keyhole = math.hypot(x - 57.5, y + 0.5 - 37.5) < 1.6 or (57 <= x <= 58 and 38 <= y <= 42)
            return scaled(IRON, 1.0) if keyhole else scaled(BRASS, 0.9)
        # Two columns of panels; the stile on the handle's side is the wider one.
        in_column = 7 <= x <= 27 or 33 <= x <= 51
        in_row = 7 <= y <= 25 or 37 <= y <= 56
        if not (in_column and in_row):
            return scaled(body, 0.62 * grain(x, y))  # stiles, rails and the muntin
        left, right = (7, 27) if x <= 27 else (33, 51)
        top, bottom = (7, 25) if y <= 25 else (37, 56)
        edge = min(x - left, y - top, right - x, bottom - y)
        if edge == 0:
            return scaled(body, 0.4)  # the groove around a panel
        if edge <= 2:
            lit = x - left <= 2 or y - top <= 2
            return scaled(body, (1.05 if lit else 0.7) * grain(x, y))  # the panel's bevel
        return scaled(body, 0.9 * grain(x, y))
    return pixel


def door_frame(paint):
    """A swinging door's frame, 64 pixels square, upright: dark timber with its grain along the posts
    and, for a locked door, a band of the key's colour across the top rows, which the lintel's face
    and the posts' tops show."""
    def pixel(x, y):
        if paint is not None and y < 9:
            return scaled(paint, 0.95 if 1 <= y <= 7 else 0.5)
        return scaled((95, 66, 42), 1.0 + 0.08 * math.sin(x * 2.3 + math.sin(y * 0.3)))
    return pixel


def framed_door(paint):
    """A picture twice as tall as wide: the leaf above, the frame below. The frame's posts reach a
    little below the picture's last row and show its first there: timber too."""
    leaf, frame = door_leaf(paint), door_frame(paint)

    def pixel(x, y):
        if y == 0:
            return frame(x, SIZE // 2)  # plain timber
        return leaf(x, y) if y < SIZE else frame(x, y - SIZE)
    return pixel


# Cellars bakes its lamps into its walls' vertex colours (vertex lighting), which a door's leaf, a
# moving object, does not take: a leaf there has only the level's dim ambient light, and its colour
# and panels are lost in the dark. Its emissive map gives it the light a lamp beside it would, and
# the key's band on the lintel the same.
LAMP_ON_DOOR = 0.55


def framed_door_emissive(paint):
    picture = framed_door(paint)

    def pixel(x, y):
        lit = y < SIZE or (paint is not None and y < SIZE + 9)
        return scaled(picture(x, y), LAMP_ON_DOOR) if lit else (0, 0, 0, 255)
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
    # Courtyard slides a plain and a red door; Cellars swings all three.
    for name, paint in (("", None), ("Red", RED_PAINT), ("Green", GREEN_PAINT)):
        if paint is not GREEN_PAINT:
            write_png("Textures/%sDoor.png" % name, door_leaf(paint))
        make_builtin_assets.write_png("Textures/Framed%sDoor.png" % name, SIZE, 2 * SIZE, framed_door(paint))
        make_builtin_assets.write_png("Textures/Framed%sDoor_emissive.png" % name, SIZE, 2 * SIZE,
                                      framed_door_emissive(paint))
    write_text("Textures.dat", TEXTURES_DAT)
    write_text("Animations.dat", ANIMATIONS_DAT)


if __name__ == "__main__":
    main()
