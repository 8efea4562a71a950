// The menu's "apply": stores the settings the pages changed, takes up the volumes, the window's
// size, full screen, vertical sync and frame limit, and goes back to the main page.
#pragma once

class Menu;

void ApplySettings(Menu& menu);
