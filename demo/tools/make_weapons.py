#!/usr/bin/env python3
"""Writes the pictures and sounds of the demo's two weapons (Hatchet, Blaster) into demo/Data.

Standard library only, deterministic. Each weapon has eight 128 x 96 frames, as its ".states" file
under Data/States uses them: Hatchet 0 rest, 1-4 a swing, 5-7 a heavy overhead blow; Blaster 0 ready,
1-2 firing, 3-4 settling, 5-7 lowered for a reload. The Blaster's coil glows: its frames have "e"
emissive companions, and a picture of its own for its pickup. Both have an icon and an ammunition
picture; the Blaster four projectile frames.
Usage: make_weapons.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
import math

from make_builtin_assets import burst, disc, tone, write_png, write_wav

W, H = 128, 96


def inside_box(px, py, cx, cy, half_w, half_h, angle):
    """Whether (px, py) lies in a box centred at (cx, cy), turned by angle (radians)."""
    dx, dy = px - cx, py - cy
    c, s = math.cos(angle), math.sin(angle)
    u, v = dx * c + dy * s, -dx * s + dy * c
    return abs(u) <= half_w and abs(v) <= half_h, u, v


def hatchet(frame):
    """A wooden haft held from the lower right with a steel head; the angle follows the swing."""
    angles = [-0.35, -0.9, -0.2, 0.5, 0.1, -1.3, -0.4, 0.7]
    drops = [0, -6, 0, 10, 4, -10, 0, 14]
    angle, drop = angles[frame], drops[frame]
    grip_x, grip_y = 92, 92 + drop

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        # The haft runs from the grip up and to the left along the angle.
        hx = grip_x - 34 * math.sin(-angle + 0.6)
        hy = grip_y - 34 * math.cos(-angle + 0.6)
        head_x = grip_x - 62 * math.sin(-angle + 0.6)
        head_y = grip_y - 62 * math.cos(-angle + 0.6)
        haft_angle = math.atan2(hy - grip_y, hx - grip_x)
        hit, u, _ = inside_box(px, py, (grip_x + head_x) / 2, (grip_y + head_y) / 2, 31, 3.5, haft_angle)
        head, hu, hv = inside_box(px, py, head_x, head_y, 9, 14, haft_angle)
        if head and hv > -12:
            edge = 1.0 - max(0.0, hv) / 14
            return (150 + 80 * edge, 160 + 80 * edge, 175 + 70 * edge, 255)
        if hit:
            grain = 0.85 + 0.15 * math.sin(u * 1.3)
            return (120 * grain, 78 * grain, 40 * grain, 255)
        hand = math.hypot(px - grip_x, py - grip_y)
        if hand < 11:
            return (214, 170, 140, 255)
        return (0, 0, 0, 0)

    return pixel


def blaster_shape(frame):
    """Body, barrel and coil of the Blaster; returns (part, brightness) per pixel or None."""
    recoil = [0, 6, 3, 1, 0, 0, 0, 0][frame]
    lower = [0, 0, 0, 0, 0, 14, 30, 14][frame]
    tilt = [0, -0.05, -0.02, 0, 0, 0.15, 0.3, 0.15][frame]

    def shape(x, y):
        px, py = x + 0.5, y + 0.5 - lower
        cx, cy = 70 + recoil, 74
        body, u, v = inside_box(px, py, cx, cy, 26, 12, tilt)
        barrel, bu, _ = inside_box(px, py, cx - 34, cy - 4, 12, 5, tilt)
        coil, cu, _ = inside_box(px, py, cx - 6, cy - 2, 12, 7, tilt)
        if coil:
            return ("coil", 0.6 + 0.4 * abs(math.sin(cu * 0.9)))
        if barrel:
            return ("steel", 0.8 + 0.2 * (bu < -8))
        if body:
            return ("body", 0.75 + 0.25 * (1 - abs(v) / 12))
        if math.hypot(px - (cx + 22), py - (cy + 16)) < 12:
            return ("hand", 1.0)
        return None

    return shape


def blaster(frame):
    shape = blaster_shape(frame)
    flash_radius = [0, 18, 10, 0, 0, 0, 0, 0][frame]
    colours = {"coil": (80, 220, 255), "steel": (170, 175, 190), "body": (70, 80, 110), "hand": (214, 170, 140)}

    def pixel(x, y):
        hit = shape(x, y)
        if hit:
            part, light = hit
            return tuple(c * light for c in colours[part]) + (255,)
        if flash_radius:
            d = math.hypot(x + 0.5 - 26, y + 0.5 - 68)
            if d < flash_radius:
                return (255, 240, 180, 255 * (1 - d / flash_radius))
        return (0, 0, 0, 0)

    return pixel


def blaster_glow(frame):
    """The emissive companion: only the coil, brighter right after a shot."""
    shape = blaster_shape(frame)
    boost = [0.7, 1.0, 0.95, 0.85, 0.75, 0.5, 0.35, 0.5][frame]

    def pixel(x, y):
        hit = shape(x, y)
        if hit and hit[0] == "coil":
            return (60 * boost, 230 * boost, 255 * boost, 255)
        return (0, 0, 0, 0)

    return pixel


BOLT_W, BOLT_H = 16, 16
STREAK_ROWS = 2  # the bolt in flight: the picture's bottom two rows, 0.8 units high


def bolt(frame):
    """Frame 0 a cyan streak on the picture's bottom two rows, solid core tapered at its ends, the rest
    empty; 1-3 its impact, a cyan flare that grows to fill the picture and fades. The quad keeps frame 0's
    size, so the picture is square: the streak alone would leave the impact a line 0.8 units high,
    a pixel seen across a room."""
    def streak(x, y):
        across = abs(x + 0.5 - BOLT_W / 2) / (BOLT_W / 2)  # 0 in the middle, 1 at the ends
        row = BOLT_H - 1 - y                                 # 0 the bottom row
        if row >= STREAK_ROWS:
            return (0, 0, 0, 0)
        reach = [1.0, 0.85][row]
        if across > reach:
            return (0, 0, 0, 0)
        strength = [1.0, 0.85][row] * (1.0 - 0.4 * across)
        return (120, 240, 255, 255 * strength)

    # The flare grows and fades; it stays opaque over most of its disc, so that it keeps the bolt's
    # cyan over a red wall.
    size = [0, 0.65, 0.85, 1.0][frame]
    fade = [0, 1.0, 0.9, 0.65][frame]

    def flare(x, y):
        d = math.hypot(x + 0.5 - BOLT_W / 2, y + 0.5 - BOLT_H / 2) / (BOLT_W / 2 * size)
        if d >= 1.0:
            return (0, 0, 0, 0)
        core = max(0.0, 1.0 - d / 0.4)
        colour = (120 + 60 * core, 240 + 15 * core, 255)
        return colour + (255 * min(1.0, 3.0 * (1.0 - d)) * fade,)

    return streak if frame == 0 else flare


def pickup(part_colours, glow_only=False):
    """The Blaster as it lies on the floor: body, barrel and coil seen from the side, no hand."""
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        coil = 14 <= px < 34 and 11 <= py < 17
        barrel = 2 <= px < 16 and 12 <= py < 16
        body = 12 <= px < 46 and 9 <= py < 20
        grip = 34 <= px < 42 and 20 <= py < 30
        if glow_only:
            return (60, 230, 255, 255) if coil else (0, 0, 0, 0)
        if coil:
            return part_colours["coil"] + (255,)
        if barrel:
            return part_colours["steel"] + (255,)
        if body or grip:
            light = 1.0 - 0.3 * (py > 16)
            return tuple(c * light for c in part_colours["body"]) + (255,)
        return (0, 0, 0, 0)

    return pixel


def main():
    for frame in range(8):
        write_png("Sprites/Weapons/Hatchet%d.png" % frame, W, H, hatchet(frame))
        write_png("Sprites/Weapons/Blaster%d.png" % frame, W, H, blaster(frame))
        write_png("Sprites/Weapons/Blaster%de.png" % frame, W, H, blaster_glow(frame))
    # The pickup's own picture, first in the Blaster's state file: a weapon pickup shows its
    # weapon's first picture, and the first-person frames hold a hand.
    colours = {"coil": (80, 220, 255), "steel": (170, 175, 190), "body": (70, 80, 110)}
    write_png("Sprites/Weapons/BlasterPickup.png", 48, 32, pickup(colours))
    write_png("Sprites/Weapons/BlasterPickupe.png", 48, 32, pickup(colours, glow_only=True))
    # The bolt: a projectile's sprite stands on its point (its bottom edge on the flight line), so
    # the streak lies on the picture's bottom edge, two pixels (0.8 units) high: seen from behind, its
    # core runs where the crosshair points, and at 0.4 units a pixel it stays a small dash near the
    # eye, yet shows across a room. Frames 1-3 are its fading impact on the same 6.4-unit quad.
    for frame in range(4):
        write_png("Sprites/Weapons/BlasterProjectile%d.png" % frame, BOLT_W, BOLT_H, bolt(frame))
    write_png("Sprites/Weapons/HatchetIcon.png", 32, 32, lambda x, y: (150, 160, 175, 255) if 6 < x < 18 and 4 < y < 14 else ((120, 78, 40, 255) if 14 <= x < 18 and 4 < y < 29 else (0, 0, 0, 0)))
    write_png("Sprites/Weapons/BlasterIcon.png", 32, 32, lambda x, y: (80, 220, 255, 255) if 4 < x < 28 and 12 < y < 20 else ((70, 80, 110, 255) if 16 < x < 24 and 20 <= y < 28 else (0, 0, 0, 0)))
    write_png("Sprites/Ammo/Hatchet.png", 16, 16, lambda x, y: (150, 160, 175, 255) if abs(x - y) < 2 else (0, 0, 0, 0))
    write_png("Sprites/Ammo/Blaster.png", 16, 16, disc(16, (80, 220, 255), 0.6))

    write_wav("Sounds/HatchetFire.wav", 0.25, lambda t: 0.7 * burst(21, 14)(t) + 0.4 * math.sin(2 * math.pi * 140 * t) * math.exp(-12 * t))
    write_wav("Sounds/HatchetMiss.wav", 0.3, lambda t: 0.5 * burst(22, 9)(t) * math.sin(math.pi * t / 0.3))
    write_wav("Sounds/HatchetCock.wav", 0.15, tone(600, decay=25.0))
    write_wav("Sounds/HatchetAmmo.wav", 0.2, tone(500, decay=15.0))
    write_wav("Sounds/HatchetPickup.wav", 0.3, tone(700, decay=8.0, wobble=20.0))
    write_wav("Sounds/BlasterFire.wav", 0.35, lambda t: 0.6 * math.sin(2 * math.pi * (900 - 1800 * t) * t) * math.exp(-8 * t) + 0.2 * burst(23, 20)(t))
    write_wav("Sounds/BlasterReload.wav", 0.5, lambda t: 0.5 * math.sin(2 * math.pi * (200 + 500 * t) * t) * math.exp(-2 * t))
    write_wav("Sounds/BlasterCock.wav", 0.15, tone(1200, decay=25.0))
    write_wav("Sounds/BlasterAmmo.wav", 0.2, tone(1000, decay=15.0))
    write_wav("Sounds/BlasterPickup.wav", 0.3, tone(1300, decay=8.0, wobble=40.0))
    write_wav("Sounds/BlasterProjectile.wav", 0.6, tone(300, decay=3.0, wobble=60.0))


if __name__ == "__main__":
    main()
