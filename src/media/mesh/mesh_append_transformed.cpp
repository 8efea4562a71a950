#include <cmath>

#include "core/math/degrees.h"
#include "media/mesh/mesh.h"
#include "media/mesh/mesh_validity.h"
#include "media/models/assimp_model.h"
#include "media/models/md3.h"

namespace {

// The engine's half turn, kept so placed models land where the level data expects them.
constexpr float kHalfTurn = 3.1415f;

struct Rotation {
    float cosZ, sinZ, cosX, sinX, cosY, sinY;
};

Rotation MakeRotation(const sf::Vector3f& degrees)
{
    const float a = degrees.z * kDegreesToRadians;
    const float b = degrees.x * kDegreesToRadians + kHalfTurn;
    const float c = degrees.y * kDegreesToRadians + kHalfTurn;
    return {std::cos(a), std::sin(a), std::cos(b), std::sin(b), std::cos(c), std::sin(c)};
}

// About Z, then X, then Y.
sf::Vector3f Rotate(const Rotation& r, const sf::Vector3f& v)
{
    const float x1 = v.x * r.cosZ - v.y * r.sinZ;
    const float y1 = v.x * r.sinZ + v.y * r.cosZ;
    const float z1 = v.z;
    const float y2 = y1 * r.cosX - z1 * r.sinX;
    const float z2 = y1 * r.sinX + z1 * r.cosX;
    const float x3 = x1 * r.cosY + z2 * r.sinY;
    const float z3 = z2 * r.cosY - x1 * r.sinY;
    return {x3, y2, z3};
}

}  // namespace

void Mesh::AppendTransformed(const sf::Vector3f& position, const sf::Vector3f& rotation, const sf::Vector3f& scale,
                             const MD3& model)
{
    AppendTransformed(position, rotation, scale, model.meshes);
}

void Mesh::AppendTransformed(const sf::Vector3f& position, const sf::Vector3f& rotation, const sf::Vector3f& scale,
                             const AssimpModel& model)
{
    AppendTransformed(position, rotation, scale, model.meshes);
}

void Mesh::AppendTransformed(const sf::Vector3f& position, const sf::Vector3f& rotation, const sf::Vector3f& scale,
                             const std::vector<ModelMesh>& meshes)
{
    const Rotation r = MakeRotation(rotation);
    for (const ModelMesh& source : meshes) {
        // A part naming a vertex the surface lacks would point into the next surface's vertices.
        if (DrawIndexSpan(source.indices) > source.positions.size())
            continue;
        const auto base = static_cast<std::uint32_t>(positions.size());
        for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3)
            AppendPart(source.indices[i] + base, source.indices[i + 1] + base, source.indices[i + 2] + base);
        // One normal and one coordinate per vertex, so the lists stay in step for the surfaces
        // after this one (an MD3 coordinate block need not match its vertex count).
        for (std::size_t v = 0; v < source.positions.size(); ++v) {
            const sf::Vector3f q = Rotate(r, source.positions[v]);
            positions.emplace_back(q.x * scale.x + position.x, q.y * scale.y + position.y, q.z * scale.z + position.z);
            normals.push_back(v < source.normals.size() ? Rotate(r, source.normals[v]) : sf::Vector3f());
            texCoords.push_back(v < source.texCoords.size() ? source.texCoords[v] : sf::Vector2f());
        }
    }
}
