#!/usr/bin/env python3
"""Writes the demo's scripts that "Config.ini" binds to keys, under "Scripts/", and what they show:
"Gate.script" (F8) unlocks Courtyard's key door at column 8, row 3 and opens it for good;
"Lookout.script" (F6) puts the player on the lookout east of Courtyard's lava, a storey up, looking
west over the lava;
"Night.script" (F10) closes a dark blue fog in two cells away and puts the moon ("HUD/Moon.png")
and a yellow "Night" on the heads-up display, above the panel of the health number;
"Flyover.script" (F3) puts the weapon away and has the level's loop script play the cutscene
"Sequences/Flyover.seq" (make_sequences.py) once the hand is empty, the player kept from harm
while it plays;
"Supply.script" (F7) hands the player the second weapon with 20 rounds and sets an urn at column 2,
row 2.

And the scenes of Courtyard's cell triggers ("Maps.dat" names them): "Watch.script" (trigger 0,
past the plain door) shows where the way down lies and plays the cutscene "Sequences/Watch.seq" as F3
plays the flyover; "Descend.script" (trigger 1, east of the key door) takes the player down to Cellars, the next level.

And the scripts of the locked doors' locks (decorations named after them, in the doors' cells,
make_maps.py), which the use key runs when the player faces a locked door from the cell in front of
it or closer: "GateLock.script" (Courtyard's key door), "RedLock.script" and "GreenLock.script"
(Cellars' red and green key doors). Without the key, each says in the status line which key the
door wants (the door's own answer to the use key is only its locked sound); then it uses the door as
the use key does from nearer, so that the door opens from the outer part of that cell too.

Standard library only, deterministic: running it twice gives the same bytes.
Usage: make_scripts.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
import math

from make_builtin_assets import out_path, write_png

# A cutscene's camera hides only the crosshair: its scripts put the weapon away and switch the
# heads-up display off, noting the weapon in hand (its slot counted from 1, 0 for none), and name the
# sequence for the level's loop script to start. The loop script starts it only once the hand is
# empty: started at once, its first frames would show the weapon still sliding off the screen.
# global.cutscene is 2 while the sequence waits for the hand, 1 once it started; a cutscene asked for
# again meanwhile (F3 pressed twice) changes nothing, so the weapon noted is the one that was in hand.
def CUTSCENE_START(sequence):
    return [
        "if $global.cutscene == 0 {",
        "player check heldweapon global.drawback",
        "hud active 0",
        "player weapon holster",
        "global.sequence=" + sequence,
        "global.cutscene=2",
        "}",
    ]


# The camera holds the controls, yet the level's enemies go on: so that none hurts the player, who
# cannot act, the sequence starts with armour enough to take every blow (armour is spent before
# health), and the armour the player had comes back after it. The camera actions hold scripts back
# while they run ("blockinput"), so the loop script runs again only once the camera is the player's,
# and gives the armour, the display and the weapon back.
CUTSCENE_END = [
    "if $global.cutscene == 1 {",
    "global.cutscene=0",
    "player setmaxarmour $global.armourmost",
    "player setarmour $global.armourkept",
    "hud active 1",
    "global.drawback-=1",
    "player weapon draw $global.drawback",
    "}",
]
CUTSCENE_WAIT = [
    "if $global.cutscene == 2 {",
    "player check heldweapon held",
    "if $held == 0 {",
    "global.cutscene=1",
    "player check armour global.armourkept",
    "player check maxarmour global.armourmost",
    "player setmaxarmour 1000000",
    "player setarmour 1000000",
    "sequence start $global.sequence",
    "}",
    "}",
]
# A dead player sees the view sunk to the floor; the status line says how to go on. The loop script
# runs at every level update, so a short status, given again each time, lasts while the player is
# dead and goes as the level starts again.
DEAD_NOTICE = [
    "player check hp health",
    "if $health <= 0 {",
    'status "You died. Press E or fire to try again." 1',
    "}",
]
LEVEL_LOOP = CUTSCENE_END + CUTSCENE_WAIT + DEAD_NOTICE


def LOCKED_DOOR_USE(key, variable, text, cell):
    """A locked door's lock: a word in the status line when the key (counted from 0) is missing,
    then the door is used as the use key uses it (it stays shut without the key)."""
    return [
        "player check key %d %s" % (key, variable),
        "if $%s == 0 {" % variable,
        'status "%s" 4' % text,
        "}",
        "door open " + cell,
    ]


# Script name: its lines.
SCRIPTS = {
    "Gate": ["door unlock 8 3 0", "door open 8 3 0 1"],
    "Lookout": ["player teleport 18 5 1", "player rotation 0 90"],
    "Night": [
        "fog colour 0 0 96",
        "fog distance 128",
        "hud image Moon 0.8 0.15 1 HUD/Moon.png 5",
        "hud text Night Night 32 0.05 0.8 255 255 0",
    ],
    "Flyover": CUTSCENE_START("Flyover"),
    "Supply": ["give weapon 2", "give ammo 2 20", "entity spawnat Urn 2 2 0"],
    "Watch": [
        'status "The stairs down to the cellars lie east, past the gate the key opens." 14',
    ] + CUTSCENE_START("Watch") + ["map return"],
    "Descend": ["map next"],
    "GateLock": LOCKED_DOOR_USE(0, "gatekey", "Locked: the gate opens with the red key from the start room.",
                                "8 3 0"),
    "RedLock": LOCKED_DOOR_USE(0, "redkey", "Locked: this door opens with the red key.", "4 6 0"),
    "GreenLock": LOCKED_DOOR_USE(1, "greenkey", "Locked: this door opens with the green key.", "13 4 0"),
    "Courtyard_loop": LEVEL_LOOP,
    "Cellars_loop": LEVEL_LOOP,
}

MOON_SIZE = 64


def moon(x, y):
    """A pale disc, a little darker toward its rim, on a clear background."""
    r = MOON_SIZE / 2 - 4
    d = math.hypot(x + 0.5 - MOON_SIZE / 2, y + 0.5 - MOON_SIZE / 2)
    if d > r:
        return (0, 0, 0, 0)
    shade = 1.0 - 0.15 * (d / r) ** 2
    return (int(235 * shade), int(232 * shade), int(200 * shade), 255)


def main():
    write_png("HUD/Moon.png", MOON_SIZE, MOON_SIZE, moon)
    for name, lines in SCRIPTS.items():
        with open(out_path("Scripts/" + name + ".script"), "w", newline="\n") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
