/*
 * Draws an imported model, placed by the GL matrix stack. DrawFrame settles which meshes show and
 * builds the frame, Draw places the model and draws its meshes, and the outline follows inside the
 * same placement. Meshes come from one vertex buffer, or from their own lists in memory when there
 * is none. The polygon mode and face culling are set back to fixed values afterwards, not to what
 * they were before.
 */
#include <GL/glew.h>
#include <SFML/Graphics/Texture.hpp>

#include "core/settings/settings.h"
#include "media/assets/store_view.h"
#include "media/lights/gl_light_state.h"
#include "media/lights/lighting_environment.h"
#include "media/lights/lighting_uniforms.h"
#include "media/models/assimp_model.h"
#include "media/models/model_info.h"
#include "media/models/model_mesh_draw.h"
#include "media/models/model_placement.h"
#include "media/shader/shader.h"

namespace {

// Missing settings count as off.
bool PerPixelLightingSetting()
{
    return gSettings != nullptr && gSettings->perpixellighting;
}

void SetMeshMapUniforms(const ModelMesh& mesh)
{
    // Set for a mesh without maps too, since a uniform keeps its value until it is set again.
    SetNormalMapUniforms(mesh.normalMap, mesh.normalFlip, mesh.normalMap != nullptr);
    SetEmissiveMapUniforms(mesh.emissiveMap, mesh.emissiveMap != nullptr);
    if (Shader* shader = CurrentLightingEnvironment().lightingShader)
        shader->RebindTextures();
}

}  // namespace

void AssimpModel::Draw(const sf::Texture* overrideTexture)
{
    // Uploading needs a current GL context. An upload that yields no buffer is tried again at the
    // next draw.
    if (!vertexBuffer)
        vertexBuffer.Upload(meshes);
    if (!lit)
        glDisable(GL_LIGHTING);
    glPushMatrix();
    if (transform)
        ApplyModelPlacement(*this, rotation.y + yawOffset, PlacementSteps::SkipNeutral);

    const LightingEnvironment environment = CurrentLightingEnvironment();
    if (environment.perPixelLighting && !unlit)
        ApplyLightingUniforms(nullptr);
    if (environment.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (definition != nullptr && definition->doubleSided)
        glDisable(GL_CULL_FACE);
    const bool mapUniforms = PerPixelLightingSetting() && !unlit;

    if (vertexBuffer) {
        PointAtModelBuffer(vertexBuffer);
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            const ModelMesh& mesh = meshes[i];
            // Ranges go by the mesh's place in `meshes`, hidden ones included, so the list must
            // keep its order after the upload.
            const ModelBufferRange range = vertexBuffer.Range(i);
            if (!mesh.visible || !MeshHasGeometry(mesh) || range.count == 0)
                continue;
            BindTextureOnce(mesh.texture);
            if (mapUniforms)
                SetMeshMapUniforms(mesh);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(range.first), static_cast<GLsizei>(range.count));
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    } else {
        // With a buffer still bound, GL would take the addresses of the lists as offsets into it.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        for (const ModelMesh& mesh : meshes) {
            // Indices are checked against the lists here, because an index out of range would make
            // GL read beyond them.
            if (!mesh.visible || !MeshHasGeometry(mesh) || !MeshListsHoldEveryIndex(mesh))
                continue;
            sf::Texture::bind(overrideTexture != nullptr ? overrideTexture : mesh.texture, sf::Texture::Normalized);
            if (mapUniforms)
                SetMeshMapUniforms(mesh);
            DrawMeshFromLists(mesh.positions, mesh);
        }
    }

    glEnable(GL_CULL_FACE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Drawn before the matrix is popped, so the outline gets the model's placement.
    if (outline)
        DrawOutline();
    glPopMatrix();
    if (!lit)
        glEnable(GL_LIGHTING);
}

void AssimpModel::DrawFrame(std::int32_t frameA, std::int32_t frameB, float t)
{
    for (ModelMesh& mesh : meshes)
        mesh.visible = mesh.name != "muzzle";
    // Without interpolation, frame A is built unblended and frame B is ignored.
    if (ModelInterpolationOn())
        BuildFrame(frameA, frameB, t);
    else
        BuildFrame(frameA, frameA, 0.0f);
    Draw(nullptr);
}

void AssimpModel::DrawOutline()
{
    const sf::Texture* outlineTexture = CurrentStoreView().outline;
    sf::Texture::bind(outlineTexture, sf::Texture::Normalized);
    if (CurrentLightingEnvironment().wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // The shell is drawn inside out, so only its far side shows around the model.
    glFrontFace(GL_CCW);
    DrawMeshOutlineShells(meshes, outlineWidth);
    glFrontFace(GL_CW);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // The outline texture was bound directly, without updating LastBoundTexture, so that texture
    // is bound again to keep the two in step.
    sf::Texture::bind(LastBoundTexture, sf::Texture::Normalized);
}
