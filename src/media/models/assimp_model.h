#pragma once
// Models imported through Assimp from ".fbx", ".gltf", ".glb", ".dae" and ".obj" files: one
// ModelMesh per mesh of the scene, scaled by 128 into the engine's Y-up space, drawn from one
// static vertex buffer made at the first draw.
#include <cstdint>
#include <string>
#include <vector>

#include "media/models/model.h"

class AssimpModel : public Model {
public:
    AssimpModel() = default;
    // The copy makes its own vertex buffer at its first draw, so each model deletes only its own.
    AssimpModel(const AssimpModel& other);
    ~AssimpModel() override;

    bool Load(const std::string& path) override;
    void Draw(const sf::Texture* overrideTexture) override;
    // Shows every mesh but the one named exactly "muzzle", then draws.
    void DrawFrame(std::int32_t frameA, std::int32_t frameB, float t) override;
    void DrawOutline() override;
    // Over every mesh, shown or hidden.
    ModelFootprint GetFootprint(float scale, std::int32_t frameA, std::int32_t frameB, float t) override;
    float GetHeight() override;

    std::vector<ModelMesh> meshes;
    std::uint32_t vertexBuffer = 0;  // GL buffer name, 0 until the first draw
};
