/*
 * Expands the four outline corners into eight vertices and draws them with one indexed call from a
 * client-side array.
 */
#include "world/collider_box.h"

#include <GL/glew.h>

#include <cstdint>

namespace {

// Bottom, top, then the four sides; corners 4 to 7 are 0 to 3 raised.
constexpr std::array<uint8_t, 36> kPrismTriangles = {0, 1, 2, 2, 3, 0, 6, 5, 4, 4, 7, 6, 5, 1, 0, 0, 4, 5,
                                                     6, 2, 1, 1, 5, 6, 7, 3, 2, 2, 6, 7, 4, 0, 3, 3, 7, 4};

}  // namespace

void DrawColliderBox(const std::array<sf::Vector3f, 4>& corners, float height)
{
    std::array<float, 24> vertices{};
    for (std::size_t i = 0; i < 4; ++i) {
        const sf::Vector3f& c = corners[i];
        vertices[i * 3] = c.x;
        vertices[i * 3 + 1] = c.y;
        vertices[i * 3 + 2] = c.z;
        // Offset 12 is four corners of three floats, so corner i gets its raised copy as vertex i
        // + 4, which the index table relies on.
        vertices[12 + i * 3] = c.x;
        vertices[12 + i * 3 + 1] = c.y + height;
        vertices[12 + i * 3 + 2] = c.z;
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    // The index type has to match the table's uint8_t elements.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(kPrismTriangles.size()), GL_UNSIGNED_BYTE,
                   kPrismTriangles.data());
}
