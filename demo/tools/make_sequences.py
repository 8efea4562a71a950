#!/usr/bin/env python3
"""Writes the demo's cutscenes "Sequences/Flyover.seq", which "Scripts/Flyover.script"
(make_scripts.py, bound to F3 in "Config.ini") plays, and "Sequences/Watch.seq", which the scene of
Courtyard's trigger 0 ("Scripts/Watch.script") plays.

The flyover: the urn by the lava pool (column 11, row 5) turns once about itself while the camera
glides along the courtyard's south side, two and a half storeys up, looking north and down over
the walls; any key cuts the glide short. The camera comes first and holds scripts back from its
first frame (blockinput), so that the level's loop script gives the weapon and the heads-up display
back only when the player's view returns (make_scripts.py). The glide opens with half a second of
the camera standing still that no key cuts short: the return from the F3 scene resets the input,
so an F3 still held then counts as a key going down, and it would end the glide before it was seen.

The watch: from the trigger past the plain door the camera rises and glides east over the south
yard, tilting down, toward the east yard and the stairs down; it holds the player while it runs
and no key cuts it short, since the player walks onto the trigger with a key held down.

Standard library only, deterministic: running it twice gives the same bytes.
Usage: make_sequences.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
from make_builtin_assets import out_path

FLYOVER = """// The courtyard from above: the camera glides east, looking down, while the urn turns.
action camera
start 2.5 14.5 2.5
end 2.5 14.5 2.5
rotationstart -30 0 0
rotationend -30 0 0
time 0.5
blockinput

action camera
start 2.5 14.5 2.5
end 17.5 14.5 2.5
rotationstart -30 0 0
rotationend -30 0 0
time 4
skippable
blockinput
parallel

action entity 11 5 0
rotationstart 0 0 0
rotationend 0 0 360
time 4
"""

WATCH = """// From the trigger past the plain door: up and east over the south yard, toward the stairs down.
action camera
start 5.5 10.5 0.8
end 14.5 10.5 3
rotationstart -5 0 0
rotationend -35 0 0
time 4
blockinput
"""


def main():
    for name, text in (("Flyover", FLYOVER), ("Watch", WATCH)):
        with open(out_path("Sequences/" + name + ".seq"), "w", newline="\n") as f:
            f.write(text)


if __name__ == "__main__":
    main()
