#include "media/mesh/mesh.h"

#include <utility>

void Mesh::AppendPosition(float x, float y, float z)
{
    positions.emplace_back(x, y, z);
}

void Mesh::AppendNormal(float x, float y, float z)
{
    normals.emplace_back(x, y, z);
}

void Mesh::AppendTexCoord(float u, float v)
{
    texCoords.emplace_back(u, v);
}

void Mesh::AppendPart(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    MeshPart part;
    part.corners[0] = a;
    part.corners[1] = b;
    part.corners[2] = c;
    parts.push_back(std::move(part));
}

void Mesh::AppendMesh(float x, float y, float z, const Mesh& other)
{
    const auto base = static_cast<std::uint32_t>(positions.size());
    // No exact reserve: a level chunk is built from thousands of small appends, and growing to the
    // exact size each time would copy the whole mesh on every one of them.
    for (const MeshPart& part : other.parts) {
        parts.push_back(part);
        for (std::uint32_t& corner : parts.back().corners)
            corner += base;
    }
    for (const sf::Vector3f& p : other.positions)
        positions.emplace_back(p.x + x, p.y + y, p.z + z);
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    texCoords.insert(texCoords.end(), other.texCoords.begin(), other.texCoords.end());
}

void Mesh::Translate(float dx, float dy, float dz)
{
    for (sf::Vector3f& p : positions)
        p += sf::Vector3f(dx, dy, dz);
}
