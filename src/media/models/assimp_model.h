#pragma once
// Models imported through Assimp from ".fbx", ".gltf", ".glb", ".dae" and ".obj" files: one
// ModelMesh per mesh of the scene, scaled by 128 into the engine's Y-up space, drawn from one
// static vertex buffer made at the first draw.
#include <cstdint>
#include <string>
#include <vector>

#include "media/models/model.h"
#include "media/models/model_vertex_buffer.h"

class AssimpModel : public Model {
public:
    AssimpModel() = default;
    // The copy draws from the source's vertex buffer, which lives until the last of them is gone.
    AssimpModel(const AssimpModel& other) = default;

    bool Load(const std::string& path) override;
    void Draw(const sf::Texture* overrideTexture) override;
    // Shows every mesh but the one named exactly "muzzle", then draws.
    void DrawFrame(std::int32_t frameA, std::int32_t frameB, float t) override;
    void DrawOutline() override;
    // Over every mesh, shown or hidden.
    ModelFootprint GetFootprint(float scale, std::int32_t frameA, std::int32_t frameB, float t) override;
    float GetHeight() override;

    std::vector<ModelMesh> meshes;
    ModelVertexBuffer vertexBuffer;  // none until the first draw
};
