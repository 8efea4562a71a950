#pragma once
#include <string>

#include "media/texture/texture.h"

// Loads a definition's picture uncompressed: from the pack while UsePack is set, else from disk
// when the file is there. False, and the texture left as it was, when there is none.
bool LoadSpriteTexture(Texture& sprite, const std::string& path);
