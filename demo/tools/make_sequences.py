#!/usr/bin/env python3
"""Writes the demo's cutscene "Sequences/Flyover.seq"; "Scripts/Flyover.script" (make_scripts.py),
which "Config.ini" binds to F3, plays it.

The flyover: the urn by the lava pool (column 11, row 5) turns once about itself while the camera
glides along the courtyard's south side, two and a half storeys up, looking north and down over
the walls; any key cuts the camera's part short.

Standard library only, deterministic: running it twice gives the same bytes.
Usage: make_sequences.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
from make_builtin_assets import out_path

FLYOVER = """// The courtyard from above: the urn turns while the camera glides east, looking down.
action entity 11 5 0
rotationstart 0 0 0
rotationend 0 0 360
time 4
parallel

action camera
start 2.5 14.5 2.5
end 17.5 14.5 2.5
rotationstart -30 0 0
rotationend -30 0 0
time 4
skippable
"""


def main():
    with open(out_path("Sequences/Flyover.seq"), "w", newline="\n") as f:
        f.write(FLYOVER)


if __name__ == "__main__":
    main()
