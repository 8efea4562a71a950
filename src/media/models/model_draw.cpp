/*
 * Draws the base model's flat lists from client memory with fixed-function vertex pointers. The
 * texture is bound and the placement applied inside a pushed matrix, then the lit or unlit draw
 * runs, then the optional outline. The outline relies on the pointers and matrix set here, so it
 * must come before the pop. Polygon mode, matrix and texture binding are put back at the end.
 */
#include <GL/glew.h>
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>

#include "media/lights/gl_light_state.h"
#include "media/lights/lighting_environment.h"
#include "media/lights/lighting_uniforms.h"
#include "media/mesh/mesh_validity.h"
#include "media/models/model.h"
#include "media/models/model_placement.h"
#include "media/texture/texture.h"

namespace {

bool CanDrawBaseLists(const Model& model)
{
    return !model.indices.empty()
           && IndicesFitLists(model.indices, {model.positions.size(), model.normals.size(), model.texCoords.size()});
}

}  // namespace

void Model::Draw(const sf::Texture* overrideTexture)
{
    // An index past the lists would make GL read outside them: such geometry is not drawn.
    if (!CanDrawBaseLists(*this))
        return;
    sf::Texture::bind(overrideTexture != nullptr ? overrideTexture : static_cast<const sf::Texture*>(texture),
                      sf::Texture::Normalized);
    glPushMatrix();
    if (transform)
        ApplyModelPlacement(*this, rotation.y, PlacementSteps::All);

    // While a buffer is bound, GL takes these pointers as offsets into it, so client lists need
    // buffer 0.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());

    const LightingEnvironment environment = CurrentLightingEnvironment();
    if (environment.wireframe)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    // The same flag guards the setup and the reset, which keeps the two paired around the draw.
    const bool shaderLit = environment.perPixelLighting && !unlit;
    if (shaderLit)
        ApplyLightingUniforms(nullptr);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
    if (shaderLit)
        ResetLights();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    // A virtual call: MDL pushes the positions out in place and draws again through the pointer
    // set above.
    if (outline)
        DrawOutline();
    sf::Texture::bind(LastBoundTexture, sf::Texture::Normalized);
    glPopMatrix();
}
