#!/usr/bin/env python3
"""Writes the sprites of the demo's decorations into demo/Data/Sprites/Decorations.

Standard library only, deterministic.
- Urn: frames 0-1 stand (a flicker of its glaze), 2 cracks, 3 broken, as Data/States/Urn.states
  uses them.
- Crate: one frame; the decoration is drawn with the Crate model and merged into the level.
- Barrel: four frames of a breakable barrel drawn with the Barrel model (standing, dented,
  bursting, staves on the ground); the sprites size it and stand in when the model is missing.
- GateLock, RedLock, GreenLock: the locks of the three locked doors (make_maps.py), clear pictures:
  a lock is seen only as its door, and answers the use key through its script.
Each picture stands over an empty lower half, as the enemies' do (make_enemies.standing).
Usage: make_decorations.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
import math

from make_enemies import SIZE, standing, write_png


def urn(frame):
    """A clay urn with a blue band; cracked at frame 2, shards on the ground at frame 3."""
    broken = frame == 3
    top = 44 if broken else 10
    glaze = 150 + 40 * (frame == 1)

    def pixel(x, y):
        cx = x + 0.5 - SIZE / 2
        if y < top or y >= SIZE - 2:
            return (0, 0, 0, 0)
        t = (y - top) / (SIZE - 2 - top)
        half = 12 + 10 * math.sin(math.pi * min(1.0, t * 1.1)) if not broken else 24 - abs(cx) % 9
        if abs(cx) > half:
            return (0, 0, 0, 0)
        if frame == 2 and abs(cx - 4 * math.sin(y / 3)) < 1:
            return (30, 20, 10, 255)
        if 0.35 < t < 0.45 and not broken:
            return (60, 90, glaze + 60, 255)
        shade = 1.0 - 0.4 * abs(cx) / max(half, 1)
        return (180 * shade, 110 * shade, 60 * shade, 255)

    return pixel


def crate(x, y):
    """A wooden crate with a darker frame and a diagonal brace."""
    if y < 16 or y >= SIZE - 2 or x < 8 or x >= SIZE - 8:
        return (0, 0, 0, 0)
    u, v = x - 8, y - 16
    w, h = SIZE - 16, SIZE - 18
    if u < 4 or v < 4 or u >= w - 4 or v >= h - 4 or abs(u * h / w - v) < 3:
        return (100, 65, 30, 255)
    return (170 + (v % 8 == 0) * -30, 125, 70, 255)


def barrel(frame):
    """Staves with two hoops; dented at frame 1, split at frame 2, staves lying flat at frame 3."""
    top = {0: 12, 1: 14, 2: 20, 3: 48}[frame]

    def pixel(x, y):
        cx = x + 0.5 - SIZE / 2
        if y < top or y >= SIZE - 2:
            return (0, 0, 0, 0)
        t = (y - top) / max(SIZE - 2 - top, 1)
        half = 14 + 4 * math.sin(math.pi * t) if frame < 3 else 26
        if frame == 1 and -4 < cx < 2 and 0.3 < t < 0.5:
            half -= 3
        if abs(cx) > half or (frame == 2 and abs(cx) < 2 and t < 0.6):
            return (0, 0, 0, 0)
        if frame == 3 and int(cx) % 7 == 0:
            return (0, 0, 0, 0)
        if frame < 3 and (abs(t - 0.2) < 0.04 or abs(t - 0.8) < 0.04):
            return (70, 70, 75, 255)
        shade = 1.0 - 0.45 * abs(cx) / max(half, 1)
        return (150 * shade, 100 * shade, 55 * shade, 255)

    return pixel


def main():
    for frame in range(4):
        write_png(f"Sprites/Decorations/Urn{frame}.png", SIZE, 2 * SIZE, standing(urn(frame)))
    write_png("Sprites/Decorations/Crate0.png", SIZE, 2 * SIZE, standing(crate))
    for frame in range(4):
        write_png(f"Sprites/Decorations/Barrel{frame}.png", SIZE, 2 * SIZE, standing(barrel(frame)))
    for lock in ("GateLock", "RedLock", "GreenLock"):
        write_png(f"Sprites/Decorations/{lock}0.png", 8, 8, lambda x, y: (0, 0, 0, 0))


if __name__ == "__main__":
    main()
