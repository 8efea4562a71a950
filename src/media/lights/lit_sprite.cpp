/*
 * Draws one mesh with client-side arrays, placed by its own translation, rotation and scale.
 * DrawEntitySprite wraps DrawLitSprite in a matrix push and pop; called directly, DrawLitSprite
 * leaves the placement on the current matrix. Before the draw, a lit mesh under per-pixel lighting
 * gets the lighting uniforms and its maps, and any other mesh goes back to fixed-function light
 * meanings.
 */
#include "media/lights/lit_sprite.h"

#include <GL/glew.h>

#include "media/lights/gl_light_state.h"
#include "media/lights/lighting_environment.h"
#include "media/lights/lighting_uniforms.h"
#include "media/mesh/mesh.h"
#include "media/mesh/mesh_validity.h"
#include "media/renderer/renderer.h"
#include "media/shader/shader.h"

namespace {

// The result stays in the mesh and is made only while drawIndices is empty, so parts changed later
// are not picked up until drawIndices is cleared.
void FillDrawIndicesFromParts(Mesh& mesh)
{
    mesh.drawIndices.reserve(mesh.parts.size() * 3);
    for (const MeshPart& part : mesh.parts)
        mesh.drawIndices.insert(mesh.drawIndices.end(), std::begin(part.corners), std::end(part.corners));
}

void RotateBillboard(const sf::Vector3f& angles, int order)
{
    auto aboutX = [&] {
        if (angles.x != 0.0f)
            glRotatef(angles.x, 1, 0, 0);
    };
    auto aboutY = [&] {
        if (angles.y != 0.0f)
            glRotatef(angles.y, 0, 1, 0);
    };
    auto aboutZ = [&] {
        if (angles.z != 0.0f)
            glRotatef(angles.z, 0, 0, 1);
    };
    // glRotatef multiplies on the right, so the last call acts on the vertices first: order 0
    // turns them about X, then Y, then Z. An order outside 0 to 2 leaves the mesh unrotated.
    switch (order) {
        case 0:
            aboutZ();
            aboutY();
            aboutX();
            break;
        case 1:
            aboutY();
            aboutX();
            aboutZ();
            break;
        case 2:
            aboutX();
            aboutY();
            aboutZ();
            break;
        default:
            break;
    }
}

}  // namespace

void DrawLitSprite(Mesh& mesh)
{
    if (mesh.positions.empty() || !mesh.visible)
        return;
    if (mesh.drawIndices.empty())
        FillDrawIndicesFromParts(mesh);
    if (mesh.drawIndices.empty()
        || !IndicesFitLists(mesh.drawIndices, {mesh.positions.size(), mesh.normals.size(), mesh.texCoords.size()}))
        return;

    const LightingEnvironment environment = CurrentLightingEnvironment();
    if (!mesh.lit)
        glDisable(GL_LIGHTING);
    glTranslatef(mesh.position.x, mesh.position.y, -mesh.position.z);
    RotateBillboard(mesh.rotation, mesh.rotationOrder);
    // With unit scale, no rotation and position (2, 3, 4), the local point (0, 1, 0) lands at (2,
    // 2, -4). Negating two axes together keeps the winding for positive scales.
    glScalef(mesh.scale.x, -mesh.scale.y, -mesh.scale.z);
    BindTextureOnce(mesh.texture);

    if (environment.perPixelLighting && mesh.lit) {
        ApplyLightingUniforms(environment.lightingShader);
        if (environment.lightingShader != nullptr) {
            SetNormalMapUniforms(mesh.normalMap, mesh.normalFlip, mesh.normalMap != nullptr);
            SetEmissiveMapUniforms(mesh.emissiveMap, mesh.emissiveMap != nullptr);
            environment.lightingShader->RebindTextures();
        }
    } else {
        ResetLights();
    }

    if (environment.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // These are client memory addresses, which GL reads as such only while no buffer is bound to
    // GL_ARRAY_BUFFER.
    glVertexPointer(3, GL_FLOAT, 0, mesh.positions.data());
    glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, mesh.texCoords.data());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.drawIndices.size()), GL_UNSIGNED_INT,
                   mesh.drawIndices.data());
    if (environment.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    if (!mesh.lit)
        glEnable(GL_LIGHTING);
}

void DrawEntitySprite(Mesh& mesh)
{
    // Without a renderer the sprite is drawn filled.
    DrawEntitySprite(mesh, gRenderer != nullptr && gRenderer->spriteLines);
}

void DrawEntitySprite(Mesh& mesh, bool lines)
{
    if (lines)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glPushMatrix();
    DrawLitSprite(mesh);
    glPopMatrix();
    if (lines)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}
