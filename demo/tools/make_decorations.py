#!/usr/bin/env python3
"""Writes the sprites of the demo's decoration (Urn) into demo/Data/Sprites/Decorations.

Standard library only, deterministic. Frames 0-1 stand (a flicker of its glaze), 2 cracks, 3 broken,
as Data/States/Urn.states uses them.
Usage: make_decorations.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
import math

from make_enemies import SIZE, write_png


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


def main():
    for frame in range(4):
        write_png(f"Sprites/Decorations/Urn{frame}.png", SIZE, SIZE, urn(frame))


if __name__ == "__main__":
    main()
