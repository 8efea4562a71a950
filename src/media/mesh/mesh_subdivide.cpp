#include "media/mesh/mesh.h"

namespace {

// Equal components stay exact, so shared edges of flat geometry keep their exact coordinates.
float Midpoint(float p, float q)
{
    return p == q ? p : p + (q - p) * 0.5f;
}

sf::Vector3f Midpoint(const sf::Vector3f& p, const sf::Vector3f& q)
{
    return {Midpoint(p.x, q.x), Midpoint(p.y, q.y), Midpoint(p.z, q.z)};
}

sf::Vector2f Midpoint(const sf::Vector2f& p, const sf::Vector2f& q)
{
    return {Midpoint(p.x, q.x), Midpoint(p.y, q.y)};
}

template <typename T>
T At(const std::vector<T>& list, std::uint32_t index)
{
    return index < list.size() ? list[index] : T();
}

bool CornersInside(const MeshPart& part, std::size_t vertexCount)
{
    for (std::uint32_t corner : part.corners)
        if (corner >= vertexCount)
            return false;
    return true;
}

}  // namespace

void Mesh::Subdivide(std::int32_t levels)
{
    for (std::int32_t pass = 0; pass < levels; ++pass) {
        std::vector<MeshPart> split;
        split.reserve(parts.size() * 4);
        // Every starting part is replaced by its four, the last starting part's four first.
        for (std::size_t i = parts.size(); i-- > 0;) {
            const MeshPart& part = parts[i];
            if (!CornersInside(part, positions.size())) {
                split.push_back(part);  // not a valid triangle: left as it is rather than read outside
                continue;
            }
            const std::uint32_t a = part.corners[0], b = part.corners[1], c = part.corners[2];
            positions.push_back(Midpoint(positions[a], positions[b]));
            positions.push_back(Midpoint(positions[b], positions[c]));
            positions.push_back(Midpoint(positions[c], positions[a]));
            // Lists the mesh never had stay empty; the others stay one entry per vertex.
            if (!texCoords.empty()) {
                texCoords.push_back(Midpoint(At(texCoords, a), At(texCoords, b)));
                texCoords.push_back(Midpoint(At(texCoords, b), At(texCoords, c)));
                texCoords.push_back(Midpoint(At(texCoords, c), At(texCoords, a)));
            }
            if (!normals.empty()) {
                normals.push_back(At(normals, a));
                normals.push_back(At(normals, b));
                normals.push_back(At(normals, c));
            }
            const auto v = static_cast<std::uint32_t>(positions.size());
            const std::uint32_t ab = v - 3, bc = v - 2, ca = v - 1;
            const std::uint32_t corners[4][3] = {{a, ab, ca}, {ab, b, bc}, {bc, c, ca}, {ab, bc, ca}};
            for (const auto& tri : corners) {
                MeshPart child;
                child.corners[0] = tri[0];
                child.corners[1] = tri[1];
                child.corners[2] = tri[2];
                split.push_back(std::move(child));
            }
        }
        parts = std::move(split);
    }
}
