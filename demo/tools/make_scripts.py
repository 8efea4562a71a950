#!/usr/bin/env python3
"""Writes the demo's scripts that "Config.ini" binds to keys, under "Scripts/":
"Gate.script" (F8) unlocks Courtyard's key door at column 8, row 3 and opens it for good.

Standard library only, deterministic: running it twice gives the same bytes.
Usage: make_scripts.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
from make_builtin_assets import out_path

# Script name: its lines.
SCRIPTS = {
    "Gate": ["door unlock 8 3 0", "door open 8 3 0 1"],
}


def main():
    for name, lines in SCRIPTS.items():
        with open(out_path("Scripts/" + name + ".script"), "w", newline="\n") as f:
            f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
