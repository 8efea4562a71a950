#!/usr/bin/env python3
"""Writes the demo's menu: the page pictures "Menu/Main.png", "Menu/Save.png" and
"Menu/Settings.png" (the load page has none: it shows the main picture under the shade), the
interface sounds "Menu/Hover.wav", "Menu/Click.wav" and "Menu/Limit.wav", the menu font
"Fonts/Menu.ttf", the credits picture "Titles/Authors1.png" and the menu script
"Scripts/Menu.script" (main page, save and load pages with slots 1 to 8, Quick and Auto, the
settings pages for video, game, audio and input, and the about page). The menu music
"Music/Menu.ogg" comes from make_music.sh.

Standard library only, deterministic: running it twice gives the same bytes.
Usage: make_menu.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
import math

from make_builtin_assets import noise, out_path, write_png, write_wav
from make_level_pictures import text_mask
from pixel_font import write_pixel_font

PAGE_W, PAGE_H = 640, 360

# Main-page buttons: label, x, y, action on the 1280 x 720 reference screen. "Save" and "Return"
# show only while a level runs.
MAIN_BUTTONS = [
    ("New game", 120, 250, "new"),
    ("Load", 120, 310, "load"),
    ("Settings", 120, 370, "settings"),
    ("About", 120, 430, "about"),
    ("Exit", 120, 490, "exit"),
    ("Save", 480, 250, "save"),
    ("Return", 480, 310, "return"),
]

# The settings pages: each shows the tabs, its rows (a label at the left, the control centred at
# CONTROL_X) and "Apply", which stores the settings and goes back to the main page. Nothing on a
# settings page sits where a main-page button is: a click that changes the page is handed on to
# the elements of the new page that come later in the script.
SETTINGS_TABS = [("Video", 120, "video", 3), ("Game", 320, "game", 4), ("Audio", 520, "audio", 5),
                 ("Input", 720, "input", 6)]
TAB_Y = 190
FIRST_ROW_Y = 270
ROW_STEP = 55
CONTROL_X = 640
APPLY = ("Apply", 120, 620)

# Label, element, key; element "range" or "checkbox".
VIDEO_ROWS = [
    ("Resolution", "range", "resolution"),
    ("Full screen", "checkbox", "fullscreen"),
    ("Vertical sync", "checkbox", "vsync"),
    ("Frame limit", "range", "framelimit"),
    ("Field of view", "range", "fov"),
]
GAME_ROWS = [
    ("Head bob", "checkbox", "movebob"),
    ("Weapon bob", "checkbox", "weaponbob"),
    ("Weapon recoil", "checkbox", "weaponrecoil"),
    ("Weapon inertia", "checkbox", "weaponinertia"),
    ("Inertia scale", "range", "weaponinertiascale"),
    ("Blood", "checkbox", "drawblood"),
]
AUDIO_ROWS = [
    ("Sounds", "range", "sound"),
    ("Music", "range", "music"),
    ("Footsteps", "checkbox", "stepssound"),
]
# Two columns of key bindings: label, binding; then the mouse.
BINDINGS = [
    ("Forward", "forward"), ("Backward", "backward"), ("Left", "left"), ("Right", "right"),
    ("Jump", "jump"), ("Duck", "duck"), ("Use", "use"), ("Reload", "reload"),
    ("Flashlight", "flashlight"), ("Map", "map"),
]
BINDING_COLUMNS = [(120, 440), (700, 1000)]  # label x, key button x
MOUSE_ROWS = [("Turn speed", "range", "mousex"), ("Invert mouse", "checkbox", "inverty")]

ABOUT_LINES = [
    "Storey is a game engine that plays a game from its data folder.",
    "This demo shows two levels, a few enemies, pickups and doors,",
    "and this menu, which a script lays out.",
    "Every picture, sound, model and tune of it is made by the tools",
    "in demo/tools, from a few lines of code each.",
]


def page(top, bottom, seed):
    """A dark vertical gradient with faint bricks: the menu's white text stands out on it."""
    def pixel(x, y):
        t = y / (PAGE_H - 1)
        base = [top[i] + (bottom[i] - top[i]) * t for i in range(3)]
        brick = ((x + (y // 20) % 2 * 20) % 40 == 0) or y % 20 == 0
        grain = 6 * noise(x // 4, y // 4, seed)
        shade = 0.8 if brick else 1.0
        return tuple(c * shade + grain for c in base) + (255,)
    return pixel


def credits():
    """The demo's name and its makers, light letters on black."""
    name, name_w, name_h = text_mask("STOREY DEMO", 6)
    team, team_w, team_h = text_mask("BY THE STOREY TEAM", 3)
    name_x, name_y = (PAGE_W - name_w) // 2, 130
    team_x, team_y = (PAGE_W - team_w) // 2, 200

    def pixel(x, y):
        if (x - name_x, y - name_y) in name:
            return (240, 225, 190, 255)
        if (x - team_x, y - team_y) in team:
            return (180, 180, 200, 255)
        return (0, 0, 0, 255)
    return pixel


def blip(freq, seconds, decay):
    return lambda t: 0.6 * math.sin(2 * math.pi * freq * t) * math.exp(-decay * t / seconds)


def quoted(text):
    return '"' + text + '"'


def slot_buttons(prefix, page_number):
    """Slots 1 to 8 in two columns, then Quick and Auto; the buttons centre themselves on x."""
    lines = []
    for n in range(1, 9):
        x = 480 if n <= 4 else 800
        y = 220 + ((n - 1) % 4) * 60
        lines.append("mbutton %s %d %d %sslot%d %d" % (quoted("Slot %d" % n), x, y, prefix, n, page_number))
    lines.append("mbutton Quick 480 480 %squick %d" % (prefix, page_number))
    lines.append("mbutton Auto 800 480 %sauto %d" % (prefix, page_number))
    return lines


def settings_page(page_number, rows):
    """The tabs, the rows of labels and controls from the first row down, and "Apply"."""
    lines = ["mtext Settings 120 120 %d" % page_number]
    for label, x, action, _ in SETTINGS_TABS:
        lines.append("mbutton %s %d %d %s %d" % (quoted(label), x, TAB_Y, action, page_number))
    for i, (label, element, key) in enumerate(rows):
        y = FIRST_ROW_Y + i * ROW_STEP
        lines.append("mtext %s 120 %d %d" % (quoted(label), y, page_number))
        command = "mrange" if element == "range" else "mcheckbox"
        lines.append("%s %d %d %s %d" % (command, CONTROL_X, y, key, page_number))
    label, x, y = APPLY
    lines.append("mbutton %s %d %d apply %d" % (quoted(label), x, y, page_number))
    return lines


def input_page(page_number):
    """The key bindings in two columns, each key a button that takes the next key pressed; then
    the mouse's speed and inversion in a row of their own."""
    lines = ["mtext Settings 120 120 %d" % page_number]
    for label, x, action, _ in SETTINGS_TABS:
        lines.append("mbutton %s %d %d %s %d" % (quoted(label), x, TAB_Y, action, page_number))
    per_column = (len(BINDINGS) + 1) // 2
    for i, (label, binding) in enumerate(BINDINGS):
        label_x, key_x = BINDING_COLUMNS[i // per_column]
        y = FIRST_ROW_Y + (i % per_column) * ROW_STEP
        lines.append("mtext %s %d %d %d" % (quoted(label), label_x, y, page_number))
        lines.append("minput %d %d %s %d" % (key_x, y, binding, page_number))
    y = FIRST_ROW_Y + per_column * ROW_STEP
    for (label, element, key), (label_x, control_x) in zip(MOUSE_ROWS, BINDING_COLUMNS):
        lines.append("mtext %s %d %d %d" % (quoted(label), label_x, y, page_number))
        command = "mrange" if element == "range" else "mcheckbox"
        lines.append("%s %d %d %s %d" % (command, control_x, y, key, page_number))
    label, x, y = APPLY
    lines.append("mbutton %s %d %d apply %d" % (quoted(label), x, y, page_number))
    return lines


def menu_script():
    lines = ["// The demo's menu, made by demo/tools/make_menu.py.", "", "// Main page"]
    lines.append('mtext "STOREY DEMO" 120 150 0')
    for label, x, y, action in MAIN_BUTTONS:
        lines.append("mbutton %s %d %d %s 0" % (quoted(label), x, y, action))
    lines += ["", "// Save page"]
    lines.append('mtext "Save game" 120 120 1')
    lines += slot_buttons("save", 1)
    lines.append("mbutton Back 120 600 apply 1")
    lines += ["", "// Load page"]
    lines.append('mtext "Load game" 120 120 2')
    lines += slot_buttons("load", 2)
    lines.append("mbutton Back 120 600 apply 2")
    lines += ["", "// Settings: video"]
    lines += settings_page(3, VIDEO_ROWS)
    lines += ["", "// Settings: game"]
    lines += settings_page(4, GAME_ROWS)
    lines += ["", "// Settings: audio"]
    lines += settings_page(5, AUDIO_ROWS)
    lines += ["", "// Settings: input"]
    lines += input_page(6)
    lines += ["", "// About page"]
    lines.append("mtext About 120 120 7")
    for i, text in enumerate(ABOUT_LINES):
        lines.append("mtext %s 120 %d 7" % (quoted(text), 220 + i * 50))
    lines.append("mbutton Back 120 600 apply 7")
    return "\n".join(lines) + "\n"


def main():
    write_png("Menu/Main.png", PAGE_W, PAGE_H, page((30, 34, 60), (12, 12, 24), 1))
    write_png("Menu/Save.png", PAGE_W, PAGE_H, page((24, 48, 36), (10, 18, 14), 2))
    write_png("Menu/Settings.png", PAGE_W, PAGE_H, page((50, 30, 50), (18, 10, 20), 3))
    write_png("Titles/Authors1.png", PAGE_W, PAGE_H, credits())
    write_wav("Menu/Hover.wav", 0.06, blip(1320, 0.06, 3))
    write_wav("Menu/Click.wav", 0.12, blip(660, 0.12, 4))
    write_wav("Menu/Limit.wav", 0.2, lambda t: 0.5 * (1 if math.sin(2 * math.pi * 220 * t) > 0 else -1) * math.exp(-15 * t))
    write_pixel_font(out_path("Fonts/Menu.ttf"), "StoreyMenu")
    with open(out_path("Scripts/Menu.script"), "w", newline="\n") as f:
        f.write(menu_script())


if __name__ == "__main__":
    main()
