#include "world/door_frame_mesh.h"

#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"

namespace {
// Texture coordinate of a vertex at world offset p on a face whose world normal is n.
sf::Vector2f FrameTexCoord(const sf::Vector3f& p, const sf::Vector3f& n)
{
    if (n.y < 0.0f)  // the lintel's underside
        return {(p.x + 32.0f) / 64.0f, 0.94f - (32.0f - p.z) / 128.0f};
    float u = 0.0f;
    if (n.z > 0.0f)
        u = (p.x + 32.0f) / 64.0f;
    else if (n.z < 0.0f)
        u = -(p.x + 32.0f) / 64.0f;
    else if (n.x > 0.0f)
        u = (p.z - 32.0f) / 64.0f;
    else
        u = (32.0f - p.z) / 64.0f;
    return {u, 0.94f - p.y / 128.0f};
}
}  // namespace

std::unique_ptr<Mesh> MakeDoorFrameMesh(bool alongZ)
{
    auto frame = std::make_unique<Mesh>();
    const auto post = GenerateBox(12.0f, 64.0f, 12.0f, 1, false, false, 1.0f, 1.0f, 1.0f);
    // Mesh space: y is the world's negated, so the box's up face is the lintel's underside.
    const auto lintel = alongZ ? GenerateBox(12.0f, 8.0f, 40.0f, 1, true, false, 1.0f, 1.0f, 1.0f)
                               : GenerateBox(40.0f, 8.0f, 12.0f, 1, true, false, 1.0f, 1.0f, 1.0f);
    for (float side : {-26.0f, 26.0f})
        frame->AppendMesh(alongZ ? 0.0f : side, -24.0f, alongZ ? side : 0.0f, *post);
    frame->AppendMesh(0.0f, -52.0f, 0.0f, *lintel);

    for (std::size_t i = 0; i < frame->positions.size(); ++i) {
        const sf::Vector3f& p = frame->positions[i];
        const sf::Vector3f& n = frame->normals[i];
        frame->texCoords[i] = FrameTexCoord({p.x, -p.y, -p.z}, {n.x, -n.y, -n.z});
    }
    return frame;
}
