#!/usr/bin/env python3
"""Writes copies of the demo's data folder, each with one damage, for the end-to-end test of bad content.

Usage: make_damaged_data.py DEMO_DATA OUT

OUT/<case>/ is the working folder of one run and OUT/<case>/Data/ its data folder. OUT/cases.txt lists
the cases, each as lines "case NAME", "data PATH" (the "-data" folder) and any number of "expect LINE"
(text the run's log must hold); a blank line ends a case.
"""
import random
import shutil
import struct
import sys
from pathlib import Path

RANDOM_BYTES = 64 * 1024
DEFINITION_FILES = ["Game.dat", "Animations.dat", "Textures.dat", "Enemies.dat", "Weapons.dat", "Maps.dat",
                    "Hp.dat", "Armour.dat", "Decorations.dat", "Models.dat", "HUD.dat", "Tiles.dat"]


def noise(seed, size=RANDOM_BYTES):
    """Seeded random bytes that start with a control byte, so the first line's first word is known."""
    rng = random.Random(seed)
    return b"\x01" + bytes(rng.randrange(256) for _ in range(size - 1))


def replace_line(path, number, text):
    lines = path.read_bytes().split(b"\n")
    lines[number - 1] = text.encode()
    path.write_bytes(b"\n".join(lines))


def first_lines(path, count):
    """The first lines of the file, the last without its line end: a file cut in the middle."""
    lines = path.read_bytes().split(b"\n")[:count]
    path.write_bytes(b"\n".join(lines))


def long_data_size(path):
    """A WAV file whose data chunk claims 0x7fffffff bytes."""
    data = bytearray(path.read_bytes())
    at = data.find(b"data")
    data[at + 4:at + 8] = struct.pack("<I", 0x7FFFFFFF)
    path.write_bytes(bytes(data))


class Case:
    def __init__(self, name, damage, expect, data_arg=None):
        self.name, self.damage, self.expect, self.data_arg = name, damage, expect, data_arg


def cases():
    w = lambda name, data: (lambda folder, data_dir: (data_dir / name).write_bytes(data))
    return [
        # A file cut short or empty.
        Case("hp_cut", w("Hp.dat", b"10\n25"), ['"Hp.dat" line 2: the file ends without a line end, as if cut']),
        Case("maps_cut", lambda f, d: first_lines(d / "Maps.dat", 10),
             ['"Maps.dat" line 10: the file ends inside the block of map "Courtyard.map", as if cut']),
        Case("game_cut", w("Game.dat", b"// c\nStorey De"),
             ['"Game.dat" line 2: the file ends here, before the title and the switches']),
        Case("game_empty", w("Game.dat", b""), ['"Game.dat": empty; the game keeps its built-in title and switches']),
        # Numbers the readers used to take silently.
        Case("hp_huge", lambda f, d: replace_line(d / "Hp.dat", 1, "99999999999"),
             ['"Hp.dat" line 1: level 1 amount: "99999999999" is beyond the 32-bit range; read as 2147483647']),
        Case("armour_nan", lambda f, d: replace_line(d / "Armour.dat", 2, "nan"),
             ['"Armour.dat" line 2: level 2 amount: "nan" is not a number; read as 0']),
        Case("armour_negative", lambda f, d: replace_line(d / "Armour.dat", 1, "-1"),
             ['"Armour.dat" line 1: level 1 amount: "-1" is below 0; taken as it is']),
        Case("hud_1e308", lambda f, d: replace_line(d / "HUD.dat", 5, "hp 1e308 0.875"),
             ['"HUD.dat" line 5: hp x: "1e308" is not a finite number; read as 0']),
        Case("hud_negative", lambda f, d: replace_line(d / "HUD.dat", 9, "mag -1 0.875"),
             ['"HUD.dat" line 9: mag x: "-1" is outside 0 to 1; placed there all the same']),
        Case("maps_nan", lambda f, d: replace_line(d / "Maps.dat", 26, "40 44 52 nan"),
             ['"Maps.dat" line 26: fog distance: "nan" is not a finite number; read as 0']),
        Case("maps_huge", lambda f, d: replace_line(d / "Maps.dat", 25, "99999999999 88 80"),
             ['"Maps.dat" line 25: light colour red: "99999999999" is outside 0 to 255; its low 8 bits give']),
        Case("maps_negative", lambda f, d: replace_line(d / "Maps.dat", 34, "0 None None None None -1 1 0"),
             ['"Maps.dat" line 34: start facing: "-1" is outside 0 to 3; the start yaw stays -90']),
        Case("textures_negative", lambda f, d: replace_line(d / "Textures.dat", 1, "-1 2 Wall.png 1"),
             ['"Textures.dat" line 1: id: "-1" is outside 0 to 65535; no map can name this texture']),
        Case("textures_1e308", lambda f, d: replace_line(d / "Textures.dat", 2, "2 1e308 Floor.png 1"),
             ['"Textures.dat" line 2: kind: "1e308" is not a whole number; read as 1']),
        Case("start_weapon_negative", lambda f, d: replace_line(d / "Game.dat", 3, "1 1 1 -1 1 0 1 0"),
             ['"Game.dat" line 3: start weapon: "-1" is outside 0 to 10; the player starts without a weapon']),
        Case("start_weapon_huge", lambda f, d: replace_line(d / "Game.dat", 3, "1 1 1 99999999999 1 0 1 0"),
             ['"Game.dat" line 3: start weapon: "99999999999" is beyond the 32-bit range; read as 2147483647']),
        Case("start_weapon_beyond_weapons", lambda f, d: replace_line(d / "Game.dat", 3, "1 1 1 7 1 0 1 0"),
             ['"Game.dat" line 3, start weapon: slot 7 has no weapon in "Weapons.dat" (2 defined)']),
        # 64 KB of random bytes; the first line starts with \x01, which the log shows escaped.
        Case("armour_random", w("Armour.dat", noise(1)), ['"Armour.dat" line 1: level 1 amount: "\\x01']),
        Case("hp_random", w("Hp.dat", noise(2)), ['"Hp.dat" line 1: level 1 amount: "\\x01']),
        Case("hud_random", w("HUD.dat", noise(3)), ['"HUD.dat" line 1: "\\x01']),
        Case("tiles_random", w("Tiles.dat", noise(4)), ['"Tiles.dat" line 1: "\\x01']),
        Case("config_random", lambda f, d: (f / "Config.ini").write_bytes(noise(5)),
             ['[Config] Config.ini line 1: "\\x01']),
        Case("state_random", w("States/Crawler.states", noise(6)), ['States/Crawler.states": "\\x01']),
        # Damaged sounds, each loaded by the health pickup levels at start-up.
        Case("sound_empty", w("Sounds/Hp1.wav", b""), ['Sounds/Hp1.wav" is no sound file the game reads']),
        Case("sound_random", w("Sounds/Hp2.wav", noise(7, 4096)), ['Sounds/Hp2.wav" is no sound file the game reads']),
        Case("sound_cut_header", lambda f, d: (d / "Sounds/Hp3.wav").write_bytes((d / "Sounds/Hp3.wav").read_bytes()[:20]),
             ['Sounds/Hp3.wav" is no sound file the game reads']),
        Case("sound_data_size", lambda f, d: long_data_size(d / "Sounds/Hp4.wav"),
             ['Sounds/Hp4.wav" has a header that disagrees with the file']),
        # Missing files and folders.
        Case("definitions_missing", lambda f, d: [(d / name).unlink() for name in DEFINITION_FILES],
             ['"%s": missing' % name for name in DEFINITION_FILES]),
        Case("data_folder_missing", None, ['"-data": the folder "', '/Nowhere" does not exist'], data_arg="Nowhere"),
        Case("data_is_a_file", lambda f, d: (f / "Notes.txt").write_bytes(b"x"),
             ['/Notes.txt" is not a folder'], data_arg="Notes.txt"),
        # Paths that leave the data folder and the highest enemy id: the data-file interface's checks.
        Case("enemy_name_escape", lambda f, d: replace_line(d / "Enemies.dat", 4, "../../x/Evil 1"),
             ['x/Evil.states", named in "', 'Data/Enemies.dat": it leaves the data folder']),
        Case("state_load_escape",
             lambda f, d: (d / "States/Crawler.states").write_bytes(
                 (d / "States/Crawler.states").read_bytes() + b"\nload ../../../x/Evil\n"),
             ['x/Evil.states", named in "', 'Data/States/Crawler.states": it leaves the data folder']),
        Case("textures_path_escape", lambda f, d: replace_line(d / "Textures.dat", 2, "2 1 ../../x/Evil.png 1"),
             ['x/Evil_normal.png", named in "', 'Data/Textures.dat": it leaves the data folder']),
        Case("enemy_id_65535", lambda f, d: replace_line(d / "Enemies.dat", 4, "Wisp 65535"),
             ["Filling enemy id gap: 16 to 65533..."]),
    ]


def main():
    demo, out = Path(sys.argv[1]), Path(sys.argv[2])
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    manifest = []
    for case in cases():
        folder = out / case.name
        data = folder / "Data"
        shutil.copytree(demo, data)
        if case.damage:
            case.damage(folder, data)
        manifest.append("case " + case.name)
        manifest.append("data " + str((folder / case.data_arg) if case.data_arg else data))
        manifest += ["expect " + line for line in case.expect]
        manifest.append("")
    (out / "cases.txt").write_text("\n".join(manifest) + "\n")


if __name__ == "__main__":
    main()
