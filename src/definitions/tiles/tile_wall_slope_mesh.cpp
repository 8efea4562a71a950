#include <cstdint>

#include "definitions/tiles/tile_mesh_space.h"
#include "definitions/tiles/tile_shape_meshes.h"

void AppendWall(const CustomTilePart& part, Mesh& mesh)
{
    const sf::Vector2f a = part.points[0], b = part.points[1];
    const sf::Vector2f scale = part.texScale;
    const float uStart = TextureStart(part.texOffset.x, scale.x);
    const float vStart = TextureStart(part.texOffset.y, scale.y);
    const float h = part.height, oy = part.offset[1];
    const float vTop = vStart - (h / kStoreyUnits) * scale.y;
    const float dx = a.x - b.x, dz = a.y - b.y;
    const sf::Vector3f normal = Normalised(sf::Vector3f(dz, 0.0f, -dx));
    const std::uint32_t base = VertexCount(mesh);
    AppendWorldVertex(mesh, {a.x, oy + h, a.y}, normal, {uStart + scale.x, vTop});
    AppendWorldVertex(mesh, {a.x, oy, a.y}, normal, {uStart + scale.x, vStart});
    AppendWorldVertex(mesh, {b.x, oy, b.y}, normal, {uStart, vStart});
    AppendWorldVertex(mesh, {b.x, oy + h, b.y}, normal, {uStart, vTop});
    mesh.AppendPart(base, base + 1, base + 2);
    mesh.AppendPart(base, base + 2, base + 3);
}

// The face rises by the height toward its edge from the first to the second point. Points past
// the fourth get vertices (with the face's normal, so the lists stay parallel) but no triangles.
void AppendSlope(const CustomTile& tile, const CustomTilePart& part, Mesh& mesh)
{
    const std::uint32_t base = VertexCount(mesh);
    const float h = part.height, oy = part.offset[1];
    std::vector<sf::Vector3f> corners;
    for (std::size_t i = 0; i < part.points.size(); ++i) {
        const sf::Vector2f p = part.points[i];
        corners.push_back(ToMeshSpace({p.x, i < 2 ? oy + h : oy, p.y}));
    }
    const sf::Vector3f normal = Normalised(Cross(corners[2] - corners[0], corners[1] - corners[0]));
    for (std::size_t i = 0; i < corners.size(); ++i)
        AppendMeshVertex(mesh, corners[i], normal, TopDownTexCoord(tile, part, part.points[i]));
    mesh.AppendPart(base + 2, base + 1, base);
    mesh.AppendPart(base + 3, base + 2, base);
}

// A triangle rising at its second point. Its outline is mirrored in z, unlike every other
// shape: existing corner-slope tiles were laid out against that.
// The texture still follows the unmirrored points.
void AppendCornerSlope(const CustomTile& tile, const CustomTilePart& part, Mesh& mesh)
{
    const std::uint32_t base = VertexCount(mesh);
    const float h = part.height, oy = part.offset[1];
    std::vector<sf::Vector3f> corners;
    for (std::size_t i = 0; i < part.points.size(); ++i) {
        const sf::Vector2f p = part.points[i];
        corners.push_back(ToMeshSpace({p.x, i == 1 ? oy + h : oy, -p.y}));
    }
    const sf::Vector3f normal = Normalised(Cross(corners[1] - corners[0], corners[2] - corners[0]));
    for (std::size_t i = 0; i < corners.size(); ++i)
        AppendMeshVertex(mesh, corners[i], normal, TopDownTexCoord(tile, part, part.points[i]));
    mesh.AppendPart(base, base + 1, base + 2);
}
