#pragma once
// The heads-up display of a running level, drawn in window pixels over the finished picture.
#include <SFML/Graphics/RenderTarget.hpp>

#include "world/hud_scales.h"

class Map;

// Pictures, numbers, status line, layout texts and variables, automap, build mode's texts, frame rate
// and last the script elements, onto the window. Reads the settings, the asset store and the script
// engine; changes only the store's shared HUD text, the frame-rate text and the level's script layer.
void DrawHeadsUpDisplay(sf::RenderTarget& window, Map& map, const HudScales& scales);
