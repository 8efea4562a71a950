#pragma once
// "Textures.dat" with the animations of "Animations.dat": the tile texture lists, one position
// per line, parallel to each other.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "media/mesh/mesh.h"
#include "media/texture/texture.h"

struct TileTextureLists {
    std::vector<std::unique_ptr<Texture>> textures;  // null: filled per level by the level reader
    std::vector<bool> seeThrough;
    std::vector<std::pair<std::unique_ptr<Texture>, bool>> normalMaps;  // map and its flip
    std::vector<std::unique_ptr<Texture>> emissiveMaps;
    std::vector<std::string> paths;
    std::vector<int32_t> ids;
    std::vector<int32_t> kinds;
    std::vector<std::unique_ptr<Mesh>> meshes;  // null for a placeholder line
    std::map<int32_t, uint32_t> indexById;
};

// Loads one sibling map (normal, "_dxnormal" or emissive) by full path; null when missing.
using SiblingMapLoader = std::function<std::unique_ptr<Texture>(const std::string& path)>;

TileTextureLists ReadTextureDefinitions(const SiblingMapLoader& loadMap);

// Start-up: fills the tile texture lists of the asset store, loading the sibling maps.
void LoadTextureDefinitions();
