#include <cmath>
#include <cstdint>
#include <vector>

#include "definitions/tiles/tile_mesh_space.h"
#include "definitions/tiles/tile_shape_meshes.h"

namespace {

// Side texture of a prism: faces along Z map the column position, faces along X the row
// position, both mirrored on two sides so the texture reads the same way from outside; v runs
// up the storey. A 45-degree face belongs to neither and takes the view from above.
sf::Vector2f SideTexCoord(const CustomTile& tile, const CustomTilePart& part, const sf::Vector2f& point, float y,
                          float dx, float dz)
{
    const float gx = (point.x + part.offset[0] + kCellHalf) / kStoreyUnits;
    const float gz = (point.y + part.offset[2] + kCellHalf) / kStoreyUnits;
    const float v = -y / kStoreyUnits;
    if (std::fabs(dz) < std::fabs(dx))
        return {FramedU(tile, part, dx > 0.0f ? -gx : gx), v};  // dx > 0: the face looks toward -Z
    if (std::fabs(dx) < std::fabs(dz))
        return {FramedU(tile, part, dz > 0.0f ? -gz : gz), v};  // dz > 0: the face looks toward +X
    return TopDownTexCoord(tile, part, point);
}

void AppendFace(const CustomTile& tile, const CustomTilePart& part, const std::vector<sf::Vector2f>& outline, float y,
                bool up, Mesh& mesh)
{
    const std::uint32_t base = VertexCount(mesh);
    const sf::Vector3f normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    for (const sf::Vector2f& p : outline)
        AppendWorldVertex(mesh, {p.x, y, p.y}, normal, TopDownTexCoord(tile, part, p));
    const auto last = static_cast<std::uint32_t>(outline.size()) - 2;
    for (std::uint32_t j = 1; j <= last; ++j) {
        if (up)
            mesh.AppendPart(base + j + 1, base + j, base);
        else
            mesh.AppendPart(base, base + j, base + j + 1);
    }
}

}  // namespace

void AppendOutlineCaps(const CustomTile& tile, const CustomTilePart& part, const std::vector<sf::Vector2f>& outline,
                       Mesh& mesh)
{
    if (outline.size() < 3)
        return;
    const float h = part.height, oy = part.offset[1];
    if (h < kStoreyUnits || tile.cap)
        AppendFace(tile, part, outline, oy + h, true, mesh);
    if (oy > 0.0f || tile.cap)
        AppendFace(tile, part, outline, oy, false, mesh);
}

// The side normals point outward for an outline running clockwise seen from above (x to the
// right, z downward). A counter-clockwise outline keeps its inward normals, not turned round:
// existing tiles were lit with them.
void AppendPrism(CustomTile& tile, const CustomTilePart& part, Mesh& mesh)
{
    tile.repeatTexture = true;
    const std::vector<sf::Vector2f>& outline = part.points;
    const float h = part.height, oy = part.offset[1];
    if (h > 0.0f) {
        const std::size_t m = outline.size();
        for (std::size_t i = 0; i < m; ++i) {
            const sf::Vector2f a = outline[i], b = outline[(i + 1) % m];
            const float dx = b.x - a.x, dz = b.y - a.y;
            const sf::Vector3f normal = Normalised(sf::Vector3f(dz, 0.0f, -dx));
            const std::uint32_t base = VertexCount(mesh);
            AppendWorldVertex(mesh, {a.x, oy + h, a.y}, normal, SideTexCoord(tile, part, a, oy + h, dx, dz));
            AppendWorldVertex(mesh, {b.x, oy + h, b.y}, normal, SideTexCoord(tile, part, b, oy + h, dx, dz));
            AppendWorldVertex(mesh, {b.x, oy, b.y}, normal, SideTexCoord(tile, part, b, oy, dx, dz));
            AppendWorldVertex(mesh, {a.x, oy, a.y}, normal, SideTexCoord(tile, part, a, oy, dx, dz));
            mesh.AppendPart(base, base + 1, base + 2);
            mesh.AppendPart(base, base + 2, base + 3);
        }
    }
    AppendOutlineCaps(tile, part, outline, mesh);
}

void AppendPlane(CustomTile& tile, const CustomTilePart& part, Mesh& mesh)
{
    tile.repeatTexture = true;
    AppendOutlineCaps(tile, part, part.points, mesh);
}
