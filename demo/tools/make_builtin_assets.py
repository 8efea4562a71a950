#!/usr/bin/env python3
"""Writes the engine's built-in pictures, sounds, fonts and the lighting shader into demo/Data.

Standard library only, deterministic: running it twice gives the same bytes.
Usage: make_builtin_assets.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
import math
import os
import struct
import sys
import wave

import png_writer
from pixel_font import write_pixel_font

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "Data")


def out_path(rel):
    path = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    return path


def write_png(rel, width, height, pixel):
    png_writer.write_png(out_path(rel), width, height, pixel)


def write_wav(rel, seconds, sample, rate=22050):
    """sample(t) -> value in -1..1; 16-bit mono."""
    frames = bytearray()
    count = int(seconds * rate)
    for i in range(count):
        fade = min(1.0, (count - i) / (rate * 0.02))
        value = max(-1.0, min(1.0, sample(i / rate))) * fade
        frames.extend(struct.pack("<h", int(value * 30000)))
    with wave.open(out_path(rel), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(bytes(frames))


def disc(size, colour, softness=1.0):
    r, g, b = colour
    half = size / 2.0

    def pixel(x, y):
        d = math.hypot(x + 0.5 - half, y + 0.5 - half) / half
        a = max(0.0, 1.0 - d) ** softness
        return (r, g, b, 255 * a)
    return pixel


def ring(size, colour, inner):
    r, g, b = colour
    half = size / 2.0

    def pixel(x, y):
        d = math.hypot(x + 0.5 - half, y + 0.5 - half) / half
        return (r, g, b, 255 if inner <= d <= 1.0 else 0)
    return pixel


def noise(x, y, seed):
    n = (x * 374761393 + y * 668265263 + seed * 982451653) & 0xFFFFFFFF
    n = ((n ^ (n >> 13)) * 1274126177) & 0xFFFFFFFF
    return (n & 0xFFFF) / 65535.0


def tone(freq, decay=6.0, wobble=0.0):
    return lambda t: math.sin(2 * math.pi * (freq + wobble * math.sin(t * 30)) * t) * math.exp(-decay * t)


def burst(seed, decay):
    state = [seed]

    def sample(t):
        state[0] = (state[0] * 1103515245 + 12345) & 0x7FFFFFFF
        return ((state[0] >> 8) / (1 << 22) - 1.0) * math.exp(-decay * t)
    return sample


# The digit strip of the heads-up display: eleven 24 x 24 cells, 0 to 9 and a blank one. The
# display cuts the strip into eleven cells of width div 11 and scales a cell to 800 / 11 pixels
# wide on a 1280 x 720 window, so a square cell stays 73 pixels tall and fits below the health
# point at 0.875 of the height.
DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001010010010", "111101111101111", "111101111001111"]


def numbers(x, y):
    if x // 24 >= len(DIGITS):
        return (0, 0, 0, 0)
    d = DIGITS[x // 24]
    cx, cy = (x % 24 - 3) // 6, (y - 2) // 4
    on = 0 <= x % 24 - 3 < 18 and 0 <= cy < 5 and d[cy * 3 + cx] == "1"
    return (255, 240, 200, 255) if on else (0, 0, 0, 0)


def cross(x, y):
    c = abs(x - 15.5) < 1 or abs(y - 15.5) < 1
    gap = abs(x - 15.5) < 4 and abs(y - 15.5) < 4
    return (255, 255, 255, 220 if c and not gap else 0)


def arrow(x, y):
    inside = x <= y and x + y // 2 < 20 and y < 26
    edge = inside and (x == 0 or x == y or x + y // 2 >= 18 or y == 25)
    return (0, 0, 0, 255) if edge else ((255, 255, 255, 255) if inside else (0, 0, 0, 0))


def key_icon(colour):
    def pixel(x, y):
        head = math.hypot(x - 8, y - 8) < 6 and math.hypot(x - 8, y - 8) > 2.5
        shaft = 7 <= y <= 9 and 8 <= x <= 28
        teeth = (20 <= x <= 22 or 25 <= x <= 27) and 9 <= y <= 13
        return colour + (255,) if head or shaft or teeth else (0, 0, 0, 0)
    return pixel


def flash(seed):
    def pixel(x, y):
        dx, dy = x + 0.5 - 32, y + 0.5 - 32
        angle = math.atan2(dy, dx)
        spikes = 0.55 + 0.45 * abs(math.sin(angle * (3 + seed)))
        d = math.hypot(dx, dy) / 32 / spikes
        a = max(0.0, 1.0 - d)
        return (255, 220 - 40 * seed, 120, 255 * a)
    return pixel


def explosion(frame):
    def pixel(x, y):
        grow = 0.4 + frame * 0.12
        d = math.hypot(x + 0.5 - 32, y + 0.5 - 32) / (32 * grow)
        a = max(0.0, 1.0 - d) * (1.0 - frame / 7.0) * (0.7 + 0.3 * noise(x, y, frame))
        return (255, 180 - frame * 25, 60, 255 * min(1.0, a * 1.8))
    return pixel


def panel(x, y):
    """A dark see-through panel behind the health and armour numbers (HUD.dat places it), its
    upper right corner rounded."""
    width, radius = 576, 16
    cx, cy = width - radius - 0.5, radius - 0.5
    if x + 0.5 > width - radius and y + 0.5 < radius and math.hypot(x - cx, y - cy) > radius:
        return (0, 0, 0, 0)
    return (20, 20, 30, 150)


def gash(x, y):
    """A hatchet's cut: a dark slash from lower left to upper right, widest in its middle. A mark is
    drawn at 1/16 to 0.19 of its picture's pixels, so 64 pixels make a cut 4 to 12 units long."""
    u = (x + 0.5 - 32) * 0.7071 - (y + 0.5 - 32) * 0.7071
    v = (x + 0.5 - 32) * 0.7071 + (y + 0.5 - 32) * 0.7071
    along = u / 26.0
    if abs(along) >= 1.0:
        return (0, 0, 0, 0)
    half_width = 6.0 * math.sqrt(1.0 - along * along)
    edge = half_width - abs(v)
    if edge <= 0.0:
        return (0, 0, 0, 0)
    return (28, 26, 24, 240 * min(1.0, edge))


def corner_glow(frame):
    def pixel(x, y):
        a = max(0.0, 1.0 - x / 16.0) * (0.25 + 0.1 * frame)
        return (120, 160, 255, 255 * a)
    return pixel


def main():
    write_png("System/InputPrompt.png", 32, 32, ring(32, (255, 255, 255), 0.7))
    write_png("HUD/Numbers.png", 264, 24, numbers)
    write_png("HUD/HP.png", 32, 32, lambda x, y: (220, 40, 40, 255) if (abs(x - 15.5) < 4 or abs(y - 15.5) < 4) and 3 < x < 28 and 3 < y < 28 else (0, 0, 0, 0))
    write_png("HUD/Armour.png", 32, 32, lambda x, y: (90, 140, 230, 255) if abs(x - 15.5) < 12 - max(0, y - 16) * 0.7 and 3 < y < 30 else (0, 0, 0, 0))
    write_png("Sprites/Particles/Blood.png", 16, 16, disc(16, (150, 0, 0), 0.7))
    write_png("Sprites/Particles/Spark.png", 8, 8, disc(8, (255, 230, 150), 1.5))
    write_png("HUD/Crosshair.png", 32, 32, cross)
    write_png("Sprites/Particles/BloodFloor.png", 32, 32, lambda x, y: (110, 0, 0, 230 * max(0.0, 1 - math.hypot(x - 16, y - 16) / (12 + 4 * noise(x // 4, y // 4, 7)))))
    write_png("HUD/Pick.png", 32, 32, ring(32, (255, 255, 120), 0.8))
    write_png("Sprites/Effects/BulletHole.png", 16, 16, disc(16, (20, 20, 20), 0.5))
    write_png("Sprites/Effects/BulletHoleMelee.png", 64, 64, gash)
    write_png("Sprites/Effects/Shadow.png", 64, 64, disc(64, (0, 0, 0), 1.0))
    for i, colour in enumerate([(230, 60, 60), (60, 200, 60), (70, 110, 240)], start=1):
        write_png("Sprites/Keys/Key%d.png" % i, 32, 32, key_icon(colour))
    for i in range(3):
        write_png("Sprites/Effects/Muzzle%d.png" % i, 64, 64, flash(i))
    for i in range(6):
        write_png("Sprites/Effects/Explosion%d.png" % i, 64, 64, explosion(i))
    write_png("Sprites/Particles/Custom0.png", 16, 16, disc(16, (120, 255, 120), 1.2))
    write_png("Sprites/Particles/Custom1.png", 16, 16, disc(16, (120, 180, 255), 1.2))
    write_png("System/Outline.png", 4, 4, lambda x, y: (0, 0, 0, 255))
    write_png("HUD/Background.png", 576, 96, panel)
    for i in range(4):
        write_png("HUD/Foreground%d.png" % i, 16, 16, corner_glow(i))
    write_png("HUD/Cursor.png", 32, 32, arrow)

    write_wav("Sounds/DoorOpen.wav", 0.6, lambda t: 0.5 * math.sin(2 * math.pi * (90 + 60 * t) * t) + 0.2 * burst(3, 5)(t))
    write_wav("Sounds/DoorClose.wav", 0.5, lambda t: 0.6 * math.sin(2 * math.pi * (150 - 80 * t) * t) * math.exp(-4 * t))
    write_wav("Sounds/DoorLocked.wav", 0.3, lambda t: 0.6 * (1 if math.sin(2 * math.pi * 220 * t) > 0 else -1) * math.exp(-10 * t))
    write_wav("Sounds/PlayerMeleeHit.wav", 0.25, burst(11, 18))
    write_wav("Sounds/Key1.wav", 0.3, tone(880))
    write_wav("Sounds/Key2.wav", 0.3, tone(990))
    write_wav("Sounds/Key3.wav", 0.3, tone(1100))
    write_wav("Sounds/Explosion.wav", 1.2, lambda t: burst(5, 3.5)(t) * 0.8 + 0.3 * math.sin(2 * math.pi * 50 * t) * math.exp(-3 * t))

    write_pixel_font(out_path("Fonts/HUD.ttf"), "StoreyHUD")
    write_pixel_font(out_path("Fonts/Cutscenes.ttf"), "StoreyCutscenes")


if __name__ == "__main__":
    main()
