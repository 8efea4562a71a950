#!/usr/bin/env python3
"""Writes the demo's two levels, "Maps/Courtyard.map" and "Maps/Cellars.map" (named in "Maps.dat"),
and the loading pictures under "System/". Standard library only, deterministic; prints what
each level holds.
Usage: make_maps.py [DATA_FOLDER]   (default: the demo's Data folder)

A map file is little-endian 16-bit values: 1 (this layout), storeys, width, height, then five
layers (tile, object, object parameter, custom-tile flag, thing), storey by storey, row by row.
Tile values are a "Textures.dat" ID + 1; a custom-tile cell's thing value is the tile's position
in "Tiles.dat", counting from 1.
"""
import struct

from make_builtin_assets import out_path, write_png

WALL, FLOOR, LAVA = 2, 3, 4  # "Textures.dat" IDs 1, 2 and 3, plus 1
FLOOR_BLOCK = 7               # "Textures.dat" ID 6, plus 1: brick sides, a floor-tiled top
ROCK = 8                      # "Textures.dat" ID 7, plus 1: the solid ground around the rooms
EXIT_FLOOR = 9                # "Textures.dat" ID 8, plus 1: the floor with the exit's glowing mark
DOOR, RED_DOOR = 10, 11       # "Textures.dat" IDs 9 and 10, plus 1: a sliding door's leaf
FRAMED_DOOR, FRAMED_RED_DOOR, FRAMED_GREEN_DOOR = 12, 13, 14  # IDs 11 to 13, plus 1: leaf and frame
GRID = 64                     # a level's grid is 64 x 64 cells, whatever its plans cover
WISP, CRAWLER = 1, 2          # "Enemies.dat" ids
URN, CRATE, BARREL = 1, 2, 3  # "Decorations.dat" ids
GATE_LOCK, RED_LOCK, GREEN_LOCK = 4, 5, 6  # the locked doors' locks, "Decorations.dat" ids
BLASTER = 2                   # "Weapons.dat" slot 1, plus 1
PILLAR, LOW_WALL = 1, 2       # "Tiles.dat" positions, from 1

# Each character of a plan: (tile, object, object parameter, custom-tile flag, thing).
LEGEND = {
    " ": (0, 0, 0, 0, 0),
    "#": (WALL, 0, 0, 0, 0),
    "=": (FLOOR_BLOCK, 0, 0, 0, 0),  # a solid block whose top is the floor of the storey above
    "R": (ROCK, 0, 0, 0, 0),
    ".": (FLOOR, 0, 0, 0, 0),
    "~": (LAVA, 0, 0, 0, 64),        # lava: hurts whoever stands in it
    "a": (FLOOR, 0, 0, 0, 52),       # stairs: low blocks 16, 32 and 48 high
    "b": (FLOOR, 0, 0, 0, 53),
    "c": (FLOOR, 0, 0, 0, 54),
    "P": (FLOOR, 0, 0, 1, PILLAR),
    "L": (FLOOR, 0, 0, 1, LOW_WALL),
    "S": (FLOOR, 9, 0, 0, 0),        # the player's start
    "W": (FLOOR, 7, WISP, 0, 0),
    "C": (FLOOR, 7, CRAWLER, 0, 0),
    "U": (FLOOR, 18, URN, 0, 0),
    "X": (FLOOR, 18, CRATE, 0, 0),
    "B": (FLOOR, 18, BARREL, 0, 0),
    "k": (FLOOR, 10, 0, 0, 0),       # keys 1 and 2
    "K": (FLOOR, 11, 0, 0, 0),
    "g": (FLOOR, 17, BLASTER, 0, 0),
    "m": (FLOOR, 19, BLASTER, 0, 0),
    "h": (FLOOR, 20, 0, 0, 0),       # health pickups of "Hp.dat" levels 1 (10), 2 (25) and 3 (50)
    "i": (FLOOR, 21, 0, 0, 0),
    "H": (FLOOR, 22, 0, 0, 0),
    "A": (FLOOR, 67, 0, 0, 0),
    "l": (FLOOR, 56, 0, 0, 0),       # a grey light of radius 128
    "o": (FLOOR, 61, 0, 0, 0),       # the level's first light colour
    "O": (FLOOR, 62, 0, 0, 0),
    "t": (FLOOR, 25, 0, 0, 0),       # cell triggers 0 and 1: the scenes "Maps.dat" names for them
    "u": (FLOOR, 26, 0, 0, 0),
    "T": (FLOOR, 0, 0, 0, 42),       # point trigger 0
    "E": (EXIT_FLOOR, 0, 0, 0, 24),  # the exit, on a floor of its own that marks it
    "|": (FLOOR, 0, 0, 0, 66),       # floor that enemies cannot cross: the player walks on
}

# Each level's doors, in pictures of their own (make_tile_textures.py): "D" a door without a key,
# "1" and "2" doors locked by key 1 and key 2. A locked door's cell also holds its lock: an unseen,
# untouchable decoration whose script of the same name the use key runs when the player faces the
# door from anywhere in the cell in front of it, or closer. The script says which key the door
# wants while the player lacks it and uses the door as the use key does, so it opens from the cell's
# outer part too (the door's own reach covers the inner two thirds, and a locked door's own answer
# is only its locked sound). A point trigger could not do this: it answers only when it lies ahead
# of the player, and no cell but the door's own lies ahead within reach of the cell's middle.
COURTYARD_DOORS = {
    "D": (DOOR, 0, 0, 0, 13),
    "1": (RED_DOOR, 18, GATE_LOCK, 0, 35),
}
CELLARS_DOORS = {
    "D": (FRAMED_DOOR, 0, 0, 0, 13),
    "1": (FRAMED_RED_DOOR, 18, RED_LOCK, 0, 35),
    "2": (FRAMED_GREEN_DOOR, 18, GREEN_LOCK, 0, 36),
}

COURTYARD = [
    [  # ground: a walled yard with a lava pool, pillars, a key door to the exit and stairs up; the
       # start faces the north wall (yaw 0) with an armour pickup two cells ahead. The key and the
       # key door lie east of the start, on the way to the stairs down to Cellars (trigger 1, at the
       # row's east end); trigger 0, past the plain door to the south yard, shows the yard from above.
       # The Blaster lies just inside the south yard, where its wisp and the crawler coming from the
       # east meet a player who has had only the Hatchet so far.
       # Stairs at the east wall climb north from the south yard to a lookout over the lava. The key
       # door stands at the end of an alcove, where a player facing it stands on its axis.
        "####################",
        "#ABl.X..#.......C..#",
        "#......##...P...P..#",
        "#S.k....1.........u#",
        "#......##.....~~~..#",
        "#..W....#....U~~~o=#",
        "#.......#.....~~~.=#",
        "###D#####....LL...c#",
        "#...g.............b#",
        "#..P..h......m....a#",
        "#....t.....W.......#",
        "#abc===#.......A...#",
        "#======...T....E...#",
        "#======....l.......#",
        "#======............#",
        "####################",
    ],
    [  # first floor: a loft on the ground's south-west block, reached by the stairs, and the
       # lookout east of the lava (F6), two cells on the block at the top of the stairs that climb
       # north from the south yard; the east wall rises a storey beside it, or its top would be floor
        "                    ",
        "                    ",
        "                    ",
        "                    ",
        "                   #",
        "                  .#",
        "                  .#",
        "                   #",
        "                    ",
        "                    ",
        "                    ",
        "    ...#            ",
        "#.O.C..#            ",
        "#..h.m.#            ",
        "#......#            ",
        "########            ",
    ],
    [  # second floor: the loft's roof
        "                    ",
        "                    ",
        "                    ",
        "                    ",
        "                    ",
        "                    ",
        "                    ",
        "                    ",
        "                    ",
        "                    ",
        "                    ",
        "    ...             ",
        " ......             ",
        " ..l...             ",
        " ......             ",
        "                    ",
    ],
]

CELLARS = [
    [  # vaults joined by framed doors; the keys open the way to the exit.
       # The start faces west ("Maps.dat"), across its vault over the red key. Health lies in front
       # of the red key's door: the hall behind it holds a wisp, and the start vault's wisp and the
       # loft's have worn the player down on the way there
        "################",
        "#..W#....#..~~.#",
        "#.l.D..W.D..~~.#",
        "#BkS#..P.#..O..#",
        "##D##....####2##",
        "#...#.LL.#.l...#",
        "#.Ki1..U.#.XC..#",
        "#...#.l..#..E..#",
        "#.~.####D####.##",
        "#l~o===.h...A.m#",
        "#abc===t..T..o.#",
        "################",
    ],
    [  # a loft on the solid block east of the stairs, with a lamp of its own (the stairs' foot has
       # one too): the level light beside the stairs' top lights neither. Its wisp keeps to the loft:
       # the loft's west column, at the top of the stairs, bars enemies, or the wisp would walk off
       # the open edge after a player below and drop to the floor of the vault
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "    ###         ",
        "    |Wl#        ",
        "    |g.#        ",
        "    ####        ",
    ],
]

# Decorations take the light of the lamps whose reach (their radius x 1.25) they stand in, and
# otherwise only the level's ambient light: each decoration here has a lamp within reach, as the
# walls beside it do.
# Stairs climb east onto the floor above, which lies on solid floor blocks of the storey below (a
# block's top is what a player on the floor above walks on); the floor above the stairs stays open.
LEVELS = [("Courtyard.map", COURTYARD, COURTYARD_DOORS), ("Cellars.map", CELLARS, CELLARS_DOORS)]

COUNTED = [
    ("enemies", lambda c: c[1] == 7),
    ("decorations", lambda c: c[1] == 18),
    ("pickups", lambda c: c[1] in (10, 11, 12, 17, 19, 20, 21, 22, 23, 67, 68, 69, 70)),
    ("doors", lambda c: c[3] == 0 and c[4] in (13, 35, 36, 37)),
    ("lights", lambda c: c[1] in (55, 56, 57, 61, 62, 63)),
    ("cell triggers", lambda c: 25 <= c[1] <= 34),
    ("point triggers", lambda c: c[3] == 0 and 42 <= c[4] <= 51),
    ("exits", lambda c: c[3] == 0 and c[4] == 24),
    ("hurt cells", lambda c: c[3] == 0 and c[4] == 64),
    ("custom tiles", lambda c: c[3] != 0),
    ("starts", lambda c: c[1] == 9),
]


def filled(plans):
    """The plans widened to the whole grid with empty cells. The automap draws every wall cell of the
    ground storey's 64 x 64 grid as a white pixel on black, so cells beyond the rooms stay empty:
    as walls they would turn the whole box white around the level."""
    height, width = len(plans[0]), len(plans[0][0])
    for plan in plans:
        assert len(plan) == height and all(len(row) == width for row in plan), "plans differ in size"
    grids = []
    for storey, plan in enumerate(plans):
        pad = " "
        rows = [row + pad * (GRID - width) for row in plan]
        grids.append(rows + [pad * GRID] * (GRID - height))
    return grids


def map_bytes(plans, doors):
    legend = {**LEGEND, **doors}
    grids = filled(plans)
    values = [1, len(grids), GRID, GRID]
    for layer in range(5):
        for grid in grids:
            for row in grid:
                values.extend(legend[ch][layer] for ch in row)
    return struct.pack("<%dH" % len(values), *values)


def counts(plans, doors):
    legend = {**LEGEND, **doors}
    cells = [legend[ch] for plan in plans for row in plan for ch in row if legend[ch][0] > 0]
    return [(name, sum(1 for c in cells if test(c))) for name, test in COUNTED]


def brick_strip(brick):
    """A 256 x 64 strip: a light frame around a bar of bricks, `brick` giving a brick's colour at x and row."""
    def pixel(x, y):
        if x < 2 or y < 2 or x >= 254 or y >= 62:
            return (200, 170, 120, 255)
        row = (y - 2) // 10
        shift = 8 if row % 2 else 0
        mortar = (y - 2) % 10 == 0 or (x + shift) % 32 == 0
        return (60, 40, 30, 255) if mortar else brick(x, row)
    return pixel


# The loading pictures: warm bricks while a map is read, blue stones while a scene's level waits, and
# bricks brightening from left to right while the lightmap is baked.
LOADING_PICTURES = [
    ("System/Loading.png", lambda x, row: (150 + (x * 7 + row * 13) % 40, 70, 40, 255)),
    ("System/Caching.png", lambda x, row: (60, 80 + (x * 5 + row * 11) % 30, 150 + (x * 3) % 40, 255)),
    ("System/Lightmapping.png", lambda x, row: (120 + x * 120 // 256, 100 + x * 100 // 256, 40, 255)),
]


def main():
    for name, plans, doors in LEVELS:
        data = map_bytes(plans, doors)
        with open(out_path("Maps/" + name), "wb") as f:
            f.write(data)
        summary = ", ".join("%s %d" % (what, n) for what, n in counts(plans, doors))
        print("%s: %d storeys, rooms in %d x %d of the %d x %d grid, %d bytes; %s" % (
            name, len(plans), len(plans[0][0]), len(plans[0]), GRID, GRID, len(data), summary))
    for path, brick in LOADING_PICTURES:
        write_png(path, 256, 64, brick_strip(brick))


if __name__ == "__main__":
    main()
