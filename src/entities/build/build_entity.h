#pragma once
// A decoration as build mode shows it: the ghost that follows the aim, or a placed copy. It never
// enters the level's lists; the build controller owns, draws and saves it.
#include <SFML/System/Vector3.hpp>

#include <memory>
#include <string>

#include "entities/entity.h"

class DecorationInfo;
class MD3;
class Mesh;
namespace sf {
class Texture;
}

class BuildEntity : public Entity {
public:
    // With an MD3 model: a copy of it of its own, drawn as one mesh of its surfaces; the model's
    // translation becomes the offset, its rotation and scale the mesh's. Else with a texture: a
    // centred sprite quad of 0.4 times the picture's size. With neither no mesh, and a log line.
    BuildEntity(const sf::Texture* texture, const Model* model);
    ~BuildEntity() override;

    // Stays where build mode puts it: no states run.
    void Update(float) override {}
    // The mesh at the object's position; a sprite turns to the camera.
    void Draw() override;

    std::unique_ptr<Mesh> mesh;  // null when the object could not be made
    std::unique_ptr<MD3> ownModel;
    DecorationInfo* definition = nullptr;
    std::string name;     // the decoration's, as the entity script names it
    sf::Vector3f offset;  // added to the position when drawn and when placed
};
