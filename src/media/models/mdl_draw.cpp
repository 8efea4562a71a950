#include <GL/glew.h>
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>

#include "media/assets/store_view.h"
#include "media/lights/gl_light_state.h"
#include "media/lights/lighting_environment.h"
#include "media/models/mdl.h"
#include "media/models/model_interpolation.h"

void MDL::DrawFrame(std::int32_t frameA, std::int32_t frameB, float t)
{
    const auto frameCount = static_cast<std::int64_t>(file.frames.size());
    if (frameA < 0 || frameB < 0 || frameA >= frameCount || frameB >= frameCount)
        return;
    if (ModelInterpolationOn())
        BuildFrame(frameA, frameB, t);
    else
        BuildFrame(frameA, frameA, t);
    Draw(nullptr);
}

void MDL::DrawOutline()
{
    if (CurrentLightingEnvironment().wireframe)
        return;
    const sf::Texture* outlineTexture = CurrentStoreView().outline;
    sf::Texture::bind(outlineTexture, sf::Texture::Normalized);
    // Counting down reverses both the order and the winding, so the shell shows its inside.
    if (outlineIndices.empty())
        for (std::size_t v = positions.size(); v > 0; --v)
            outlineIndices.push_back(static_cast<std::uint32_t>(v - 1));
    // The base draw's pointers still name these lists; the next BuildFrame restores them.
    for (std::size_t v = 0; v < positions.size() && v < normals.size(); ++v)
        positions[v] += normals[v] * outlineWidth;
    // Every outline index names a vertex of the first build, which later builds keep in number.
    const std::size_t count = std::min(outlineIndices.size(), indices.size());
    if (outlineIndices.size() <= positions.size())
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT, outlineIndices.data());
    sf::Texture::bind(LastBoundTexture, sf::Texture::Normalized);
}
