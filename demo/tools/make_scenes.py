#!/usr/bin/env python3
"""Writes the demo's visual-novel scene that opens Cellars (level 1) and what it shows: the text box
"HUD/TextBox.png", the vault "Scenes/Cellars.png", the two key buttons "Scenes/RedKey.png" and
"Scenes/GreenKey.png" (three frames side by side: normal, pointer over it, pressed) and the script
"Scripts/Cellars.script", which runs because it is named after the level's map file.

The scene shows the vault and a label, types two lines in the box and then offers the two keys as
choices; the clicked button's procedure gives that key and starts the level. "give" is a world
command: the level is not built yet, so the scene keeps it and the level runs it once built.

Standard library only, deterministic: running it twice gives the same bytes.
Usage: make_scenes.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
import math

from make_builtin_assets import noise, out_path, write_png
from make_level_pictures import text_mask

BOX_W, BOX_H = 1000, 200       # the text box on the 1280 x 720 reference screen
SCENE_W, SCENE_H = 640, 360    # the background, stretched over the window
FRAME_W, FRAME_H = 240, 64     # one frame of a button

# Button picture: its caption and its metal's colour.
# The colours are those of the level's keys 1 and 2 (make_builtin_assets.py), as the heads-up
# display shows them once the level holds the key.
KEYS = {"RedKey": ("RED KEY", (230, 60, 60)), "GreenKey": ("GREEN KEY", (60, 200, 60))}

SCRIPT = [
    "// Cellars' opening scene, made by demo/tools/make_scenes.py.",
    "// A clicked key button calls Take with the key's number (0 red, 1 green).",
    "procedure Take",
    "give key $_parameter1",
    "map start",
    "halt",
    "end",
    "",
    "image Cellars Scenes/Cellars.png",
    "image RedKey Scenes/RedKey.png",
    "image GreenKey Scenes/GreenKey.png",
    "bg Cellars",
    "vn 1",
    'label Place 40 30 "THE CELLARS" 40 255 214 140',
    'text "The stairs end in a damp vault. Two keys hang from a rusted hook by the door, a red one and a green one."',
    'text "Take one of them before the lantern burns down."',
    "button RedKey 340 360 Take 0",
    "button GreenKey 700 360 Take 1",
    "halt",
]


def text_box(x, y):
    """A dark, half-clear panel with a thin pale rim."""
    rim = min(x, y, BOX_W - 1 - x, BOX_H - 1 - y)
    if rim < 3:
        return (200, 180, 140, 255)
    if rim < 6:
        return (30, 24, 20, 255)
    return (12, 10, 18, 200)


def vault(x, y):
    """Brick walls under a barrel vault, a lit doorway in the middle and a hook with two keys."""
    door = abs(x - SCENE_W / 2) < 50 and y > 150 - math.sqrt(max(0.0, 50 ** 2 - (x - SCENE_W / 2) ** 2))
    if door and y < 330:
        glow = 1.0 - (y - 100) / 300.0
        return (255 * glow + 40, 170 * glow + 30, 90 * glow + 20, 255)
    arch = 60 + 0.0035 * (x - SCENE_W / 2) ** 2  # the vault's lower edge
    light = max(0.15, 1.0 - math.hypot(x - SCENE_W / 2, y - 220) / 420.0)
    if y < arch:
        shade = (18 + 8 * noise(x // 12, y // 8, 11)) * light
        return (shade, shade * 0.95, shade * 1.1, 255)
    if y >= 330:
        shade = (40 + 12 * noise(x // 16, y // 4, 12)) * light
        return (shade, shade * 0.9, shade * 0.8, 255)
    row = (y - 330) // 14
    joint = (y - 330) % 14 == 0 or (x + (row % 2) * 16) % 32 == 0
    if joint:
        return (28 * light, 24 * light, 22 * light, 255)
    red = 110 + 30 * noise(x // 32 + row * 7, row, 13)
    # The hook right of the door, with the red and the green key.
    hx, hy = 430, 190
    if abs(x - hx) < 14 and abs(y - hy) < 2:
        return (60, 55, 50, 255)
    for kx, colour in ((hx - 7, KEYS["RedKey"][1]), (hx + 7, KEYS["GreenKey"][1])):
        if abs(x - kx) < 2 and hy < y < hy + 26 or math.hypot(x - kx, y - hy - 30) < 5:
            return colour + (255,)
    return (red * light, red * 0.55 * light, red * 0.4 * light, 255)


def key_button(caption, metal):
    """Three frames: resting, lighter under the pointer, darker and pressed in."""
    letters, text_w, text_h = text_mask(caption, 3)
    tints = (0.75, 1.0, 0.55)

    def pixel(x, y):
        frame, fx = divmod(x, FRAME_W)
        tint = tints[frame]
        push = 2 if frame == 2 else 0
        rim = min(fx, y, FRAME_W - 1 - fx, FRAME_H - 1 - y)
        if rim < 2:
            return tuple(c * tint for c in metal) + (255,)
        tx, ty = fx - (FRAME_W - text_w) // 2 - push, y - (FRAME_H - text_h) // 2 - push
        if (tx, ty) in letters:
            return (250, 240, 220, 255)
        return (30 * tint + 10, 24 * tint + 8, 20 * tint + 8, 230)
    return pixel


def main():
    write_png("HUD/TextBox.png", BOX_W, BOX_H, text_box)
    write_png("Scenes/Cellars.png", SCENE_W, SCENE_H, vault)
    for name, (caption, metal) in KEYS.items():
        write_png("Scenes/" + name + ".png", FRAME_W * 3, FRAME_H, key_button(caption, metal))
    with open(out_path("Scripts/Cellars.script"), "w", newline="\n") as f:
        f.write("\n".join(SCRIPT) + "\n")


if __name__ == "__main__":
    main()
