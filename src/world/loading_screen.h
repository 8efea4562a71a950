// One picture on a black frame, shown at once outside the frame loop so that it stays on screen
// while the caller works (reading a level, baking its lightmap, caching).
#pragma once

#include <string>

namespace sf {
class RenderTarget;
}

// The picture at path (a full data path) centred horizontally on the target, its bottom edge 16
// scaled pixels above the target's bottom, scaled by the target's size against 1280 x 720.
// Draws nothing when the picture does not load.
void DrawLoadingPicture(sf::RenderTarget& target, const std::string& path);

// A black frame with the picture, displayed in the game window now; the fog colour is kept.
void DrawLoadingScreen(const std::string& path);
