#pragma once
// The heads-up display of a running level, drawn in window pixels over the finished picture.
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/String.hpp>

#include "world/hud_scales.h"

class GameResources;
class Map;

// Pictures, numbers, status line, layout texts and variables, automap, build mode's texts, frame rate
// and last the script elements, onto the window. Reads the settings, the asset store and the script
// engine; changes only the store's shared HUD text, the frame-rate text and the level's script layer.
void DrawHeadsUpDisplay(sf::RenderTarget& window, Map& map, const HudScales& scales);

// A status line as the display shows the level's ("GAME SAVED"): at the layout's status place, in
// the HUD text with its shadow. The menu shows its own there. Nothing for an empty text.
void DrawStatusLine(sf::RenderTarget& window, const sf::String& line, GameResources& store, const HudScales& scales);
