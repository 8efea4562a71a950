#pragma once
// What the window, the lighting and the model draws read of the asset store. The store sits above
// them (it owns the definition records), so it hands these down: it installs the source when it is
// built. Every field is null while no source is installed or no store exists.
#include <SFML/System/Vector3.hpp>

#include <memory>
#include <string>
#include <vector>

class Shader;
class Texture;

struct StoreView {
    const std::string* gameTitle = nullptr;                    // the window's title
    const Texture* outline = nullptr;                          // the texture of the models' outline shell
    const std::vector<sf::Vector3f>* vertexNormals = nullptr;  // the MDL normal table
    const std::vector<std::unique_ptr<Texture>>* muzzleFlashFrames = nullptr;
    Shader* lightingShader = nullptr;  // the current lighting shader
};

using StoreViewSource = StoreView (*)();
void SetStoreViewSource(StoreViewSource source);
StoreView CurrentStoreView();
