#include "media/models/assimp_model.h"

#include "media/models/model_extent.h"

ModelFootprint AssimpModel::GetFootprint(float scale, std::int32_t frameA, std::int32_t frameB, float t) {
    BuildFrame(frameA, frameB, t);
    ModelExtent extent;
    for (const ModelMesh& mesh : meshes) extent.Add(mesh.positions);
    return extent.Footprint(scale);
}

float AssimpModel::GetHeight() {
    ModelExtent extent;
    for (const ModelMesh& mesh : meshes) extent.Add(mesh.positions);
    return extent.Height();
}
