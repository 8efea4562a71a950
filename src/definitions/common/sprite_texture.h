#pragma once
#include <string>

#include "media/texture/texture.h"

// Loads a definition's picture uncompressed through the data-file interface, asking FileExists
// before a disk file is opened. False, and the texture left as it was, when there is none.
bool LoadSpriteTexture(Texture& sprite, const std::string& path);
