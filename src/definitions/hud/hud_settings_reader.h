#pragma once
// "HUD.dat": keyword lines that move the parts of the heads-up display. Only what a line names
// changes; everything else keeps the defaults the asset store gave it.
struct HudSettings;

void LoadHudSettings(HudSettings& hud);
// The same on the asset store's layout.
void LoadHudSettings();
