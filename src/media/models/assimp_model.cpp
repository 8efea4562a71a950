#include "media/models/assimp_model.h"

#include <GL/glew.h>

#include "media/models/model_extent.h"

AssimpModel::AssimpModel(const AssimpModel& other) : Model(other), meshes(other.meshes) {}

AssimpModel::~AssimpModel() {
    if (vertexBuffer != 0) {
        const GLuint name = vertexBuffer;
        glDeleteBuffers(1, &name);
    }
}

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
