#include <GL/glew.h>
#include <SFML/Graphics/Texture.hpp>
#include <cstddef>

#include "core/settings/settings.h"
#include "definitions/records/model_info.h"
#include "media/assets/game_resources.h"
#include "media/lights/gl_light_state.h"
#include "media/lights/lighting_environment.h"
#include "media/lights/lighting_uniforms.h"
#include "media/mesh/mesh_validity.h"
#include "media/models/assimp_model.h"
#include "media/models/model_placement.h"
#include "media/shader/shader.h"
#include "media/texture/texture.h"

namespace {

struct PackedModelVertex {
    float position[3];
    float normal[3];
    float texCoord[2];
};
static_assert(sizeof(PackedModelVertex) == 32, "imported models draw from 32-byte vertices");

const void* ByteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

bool HasGeometry(const ModelMesh& mesh) {
    return !mesh.indices.empty() && !mesh.positions.empty() && !mesh.normals.empty() && !mesh.texCoords.empty();
}

// Every index inside every list the draw reads.
bool IndicesFit(const ModelMesh& mesh) {
    const std::size_t span = DrawIndexSpan(mesh.indices);
    return span <= mesh.positions.size() && span <= mesh.normals.size() && span <= mesh.texCoords.size();
}

// One vertex per index entry of every mesh, in mesh order; entries outside the lists stay zero
// so that the running offsets of the later meshes still hold.
std::vector<PackedModelVertex> PackVertices(const std::vector<ModelMesh>& meshes) {
    std::vector<PackedModelVertex> vertices;
    for (const ModelMesh& mesh : meshes) {
        for (std::uint32_t index : mesh.indices) {
            PackedModelVertex vertex{};
            if (index < mesh.positions.size() && index < mesh.normals.size() && index < mesh.texCoords.size()) {
                const sf::Vector3f& p = mesh.positions[index];
                const sf::Vector3f& n = mesh.normals[index];
                const sf::Vector2f& uv = mesh.texCoords[index];
                vertex = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}};
            }
            vertices.push_back(vertex);
        }
    }
    return vertices;
}

std::uint32_t UploadVertices(const std::vector<ModelMesh>& meshes) {
    const std::vector<PackedModelVertex> vertices = PackVertices(meshes);
    if (vertices.empty()) return 0;
    GLuint name = 0;
    glGenBuffers(1, &name);
    if (name == 0) return 0;
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(PackedModelVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return name;
}

bool PerPixelLightingSetting() { return gSettings != nullptr && gSettings->perpixellighting; }

void SetMeshMapUniforms(const ModelMesh& mesh) {
    SetNormalMapUniforms(mesh.normalMap, mesh.normalFlip, mesh.normalMap != nullptr);
    SetEmissiveMapUniforms(mesh.emissiveMap, mesh.emissiveMap != nullptr);
    if (Shader* shader = CurrentLightingEnvironment().lightingShader) shader->RebindTextures();
}

}  // namespace

void AssimpModel::Draw(const sf::Texture* overrideTexture) {
    if (vertexBuffer == 0) vertexBuffer = UploadVertices(meshes);
    if (!lit) glDisable(GL_LIGHTING);
    glPushMatrix();
    if (transform) ApplyModelPlacement(*this, rotation.y + yawOffset, PlacementSteps::SkipNeutral);

    const LightingEnvironment environment = CurrentLightingEnvironment();
    if (environment.perPixelLighting && !unlit) ApplyLightingUniforms(nullptr);
    if (environment.wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (definition != nullptr && definition->doubleSided) glDisable(GL_CULL_FACE);
    const bool mapUniforms = PerPixelLightingSetting() && !unlit;

    if (vertexBuffer != 0) {
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        constexpr GLsizei stride = sizeof(PackedModelVertex);
        glVertexPointer(3, GL_FLOAT, stride, ByteOffset(offsetof(PackedModelVertex, position)));
        glNormalPointer(GL_FLOAT, stride, ByteOffset(offsetof(PackedModelVertex, normal)));
        glTexCoordPointer(2, GL_FLOAT, stride, ByteOffset(offsetof(PackedModelVertex, texCoord)));
        GLint first = 0;
        for (const ModelMesh& mesh : meshes) {
            const auto count = static_cast<GLsizei>(mesh.indices.size());
            if (mesh.visible && HasGeometry(mesh) && IndicesFit(mesh)) {
                BindTextureOnce(mesh.texture);
                if (mapUniforms) SetMeshMapUniforms(mesh);
                glDrawArrays(GL_TRIANGLES, first, count);
            }
            first += count;
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    } else {
        for (const ModelMesh& mesh : meshes) {
            if (!mesh.visible || !HasGeometry(mesh) || !IndicesFit(mesh)) continue;
            sf::Texture::bind(overrideTexture != nullptr ? overrideTexture : mesh.texture, sf::Texture::Normalized);
            if (mapUniforms) SetMeshMapUniforms(mesh);
            glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
            glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
            glTexCoordPointer(2, GL_FLOAT, 0, mesh.texCoords.data());
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT,
                           mesh.indices.data());
        }
    }

    glEnable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (outline) DrawOutline();
    glPopMatrix();
    if (!lit) glEnable(GL_LIGHTING);
}

void AssimpModel::DrawFrame(std::int32_t frameA, std::int32_t frameB, float t) {
    for (ModelMesh& mesh : meshes) mesh.visible = mesh.name != "muzzle";
    const bool interpolate = gSettings == nullptr || gSettings->modelsinterpolation;
    if (interpolate)
        BuildFrame(frameA, frameB, t);
    else
        BuildFrame(frameA, frameA, 0.0f);
    Draw(nullptr);
}

void AssimpModel::DrawOutline() {
    const sf::Texture* outlineTexture = gGameResources != nullptr ? gGameResources->outline.get() : nullptr;
    sf::Texture::bind(outlineTexture, sf::Texture::Normalized);
    const bool wireframe = CurrentLightingEnvironment().wireframe;
    if (wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // The shell is drawn inside out, so only its far side shows around the model.
    glFrontFace(GL_CCW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (ModelMesh& mesh : meshes) {
        if (!mesh.visible || !HasGeometry(mesh) || !IndicesFit(mesh)) continue;
        mesh.outlinePositions.resize(mesh.positions.size());
        for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
            const sf::Vector3f normal = v < mesh.normals.size() ? mesh.normals[v] : sf::Vector3f();
            mesh.outlinePositions[v] = mesh.positions[v] + normal * outlineWidth;
        }
        glVertexPointer(3, GL_FLOAT, 0, mesh.outlinePositions.data());
        glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
        glTexCoordPointer(2, GL_FLOAT, 0, mesh.texCoords.data());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices.size()), GL_UNSIGNED_INT, mesh.indices.data());
    }
    glFrontFace(GL_CW);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    sf::Texture::bind(LastBoundTexture, sf::Texture::Normalized);
}
