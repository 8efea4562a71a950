/*
 * Draws an MD3 with OpenGL, from a static vertex buffer or straight from its mesh lists. DrawFrame
 * decides which meshes show, has BuildFrame bring their lists to the wanted frames and ends in
 * Draw. Draw changes GL state, draws the visible meshes, calls DrawOutline while the model's
 * placement is still on the matrix stack, and then undoes its changes.
 */
#include <GL/glew.h>
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <cstddef>

#include "media/assets/store_view.h"
#include "media/lights/gl_light_state.h"
#include "media/lights/lighting_environment.h"
#include "media/lights/lighting_uniforms.h"
#include "media/models/md3.h"
#include "media/models/model_info.h"
#include "media/models/model_mesh_draw.h"
#include "media/models/model_placement.h"
#include "media/shader/shader.h"

namespace {

const char* const kMuzzle = "muzzle";

Texture* MuzzleFlashFrame(std::int32_t index)
{
    // The frame stays owned by the store's list. No list, a negative index or one past its end
    // gives null.
    const auto* muzzleFlashFrames = CurrentStoreView().muzzleFlashFrames;
    if (muzzleFlashFrames == nullptr || index < 0)
        return nullptr;
    const auto& frames = *muzzleFlashFrames;
    return static_cast<std::size_t>(index) < frames.size() ? frames[static_cast<std::size_t>(index)].get() : nullptr;
}

void SetMeshMapUniforms(const ModelMesh& mesh, const LightingEnvironment& environment)
{
    // The flash glows by itself: the maps of the model must not tint it.
    if (mesh.name == kMuzzle) {
        SetNormalMapUniforms(nullptr, false, false);
        SetEmissiveMapUniforms(nullptr, false);
    } else {
        SetNormalMapUniforms(mesh.normalMap, mesh.normalFlip, mesh.normalMap != nullptr);
        SetEmissiveMapUniforms(mesh.emissiveMap, mesh.emissiveMap != nullptr);
    }
    if (environment.lightingShader != nullptr)
        environment.lightingShader->RebindTextures();
}

}  // namespace

void MD3::DrawFrame(std::int32_t frameA, std::int32_t frameB, float t)
{
    // While the flash lasts it is all that shows of the model (or nothing, for a sprite flash).
    for (ModelMesh& mesh : meshes) {
        const bool isMuzzle = mesh.name == kMuzzle;
        if (!muzzleOn) {
            mesh.visible = !isMuzzle;
        } else if (isMuzzle) {
            mesh.visible = !muzzleAsSprite;
            mesh.texture = MuzzleFlashFrame(muzzleIndex);
        } else {
            mesh.visible = false;
        }
    }
    // Visibility has to be settled before this point, because BuildFrame passes over hidden
    // meshes. Without interpolation the first frame is held: (3, 4, 0.6) is built as (3, 3, 0).
    if (ModelInterpolationOn())
        BuildFrame(frameA, frameB, t);
    else
        BuildFrame(frameA, frameA, 0.0f);
    Draw(nullptr);
}

void MD3::Draw(const sf::Texture*)
{
    // The lists of a one-frame model stay at frame 0, so one upload serves until Load or
    // ApplyScale releases the buffer.
    if (FrameCount() == 1 && !vertexBuffer)
        vertexBuffer.Upload(meshes);
    // Leaving here, before any state is changed, means there is nothing to restore.
    if (std::none_of(meshes.begin(), meshes.end(), [](const ModelMesh& m) { return m.visible && !m.indices.empty(); }))
        return;

    const LightingEnvironment environment = CurrentLightingEnvironment();
    if (!lit)
        glDisable(GL_LIGHTING);
    glPushMatrix();
    if (transform)
        ApplyModelPlacement(*this, rotation.y + yawOffset, PlacementSteps::SkipNeutral);
    if (environment.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    const bool doubleSided = definition != nullptr && definition->doubleSided;
    if (doubleSided)
        glDisable(GL_CULL_FACE);
    const bool shaderLit = environment.perPixelLighting && !unlit;
    if (shaderLit)
        ApplyLightingUniforms(nullptr);
    else
        ResetLights();

    // With a buffer bound, GL takes vertex pointers as offsets into it, so drawing from the lists
    // first needs buffer 0.
    const bool fromBuffer = static_cast<bool>(vertexBuffer);
    if (fromBuffer)
        PointAtModelBuffer(vertexBuffer);
    else
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const ModelMesh& mesh = meshes[i];
        if (!mesh.visible || !MeshHasGeometry(mesh))
            continue;
        const ModelBufferRange range = vertexBuffer.Range(i);
        // A surface without a whole frame of vertices has empty position lists while its indices
        // remain; the list check skips it instead of reading past the end.
        if (fromBuffer ? range.count == 0 : !MeshListsHoldEveryIndex(mesh))
            continue;
        BindTextureOnce(mesh.texture);
        if (shaderLit)
            SetMeshMapUniforms(mesh, environment);
        // This call takes no indices, so the buffer holds one vertex per triangle corner in
        // drawing order: two triangles take a count of 6.
        if (fromBuffer)
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(range.first), static_cast<GLsizei>(range.count));
        else
            DrawMeshFromLists(mesh.positions, mesh);
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Culling must be back on before the outline, which relies on it to drop the near side of the
    // shell.
    if (doubleSided)
        glEnable(GL_CULL_FACE);
    if (outline)
        DrawOutline();
    if (environment.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPopMatrix();
    if (!lit)
        glEnable(GL_LIGHTING);
}

void MD3::DrawOutline()
{
    const sf::Texture* shell = CurrentStoreView().outline;
    sf::Texture::bind(shell, sf::Texture::Normalized);
    // The shell is seen from inside, so its far side shows around the model.
    glFrontFace(GL_CCW);
    ResetLights();
    DrawMeshOutlineShells(meshes, outlineWidth);
    glFrontFace(GL_CW);
    // The shell was bound without BindTextureOnce, so the recorded texture is bound again to keep
    // GL and LastBoundTexture in step.
    sf::Texture::bind(LastBoundTexture, sf::Texture::Normalized);
}
