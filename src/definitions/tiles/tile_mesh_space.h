#pragma once
// Helpers of the custom-tile shape builders. The builders think in world terms relative to the
// cell's floor centre (x along the columns, z along the rows, y up from the storey floor) and
// store mesh space, (x, -y, -z), the space the level chunks are built in.
#include <SFML/System/Vector2.hpp>
#include <SFML/System/Vector3.hpp>
#include <algorithm>
#include <cmath>

#include "definitions/records/custom_tile.h"
#include "media/mesh/mesh.h"

inline constexpr float kCellHalf = 32.0f;
inline constexpr float kStoreyUnits = 64.0f;

inline sf::Vector3f ToMeshSpace(const sf::Vector3f& world)
{
    return {world.x, -world.y, -world.z};
}

inline void AppendMeshVertex(Mesh& mesh, const sf::Vector3f& position, const sf::Vector3f& normal,
                             const sf::Vector2f& texCoord)
{
    mesh.AppendPosition(position.x, position.y, position.z);
    mesh.AppendNormal(normal.x, normal.y, normal.z);
    mesh.AppendTexCoord(texCoord.x, texCoord.y);
}

// A vertex given in world terms, its normal turned the same way.
inline void AppendWorldVertex(Mesh& mesh, const sf::Vector3f& position, const sf::Vector3f& normal,
                              const sf::Vector2f& texCoord)
{
    AppendMeshVertex(mesh, ToMeshSpace(position), ToMeshSpace(normal), texCoord);
}

inline std::uint32_t VertexCount(const Mesh& mesh)
{
    return static_cast<std::uint32_t>(mesh.positions.size());
}

inline sf::Vector3f Normalised(const sf::Vector3f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? v / length : v;
}

inline sf::Vector3f Cross(const sf::Vector3f& a, const sf::Vector3f& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The tile's texture holds `framesNumber` frames side by side; a part shows one of them. A count
// under 1 would divide by zero or mirror the strip, so it counts as one frame.
inline float FramedU(const CustomTile& tile, const CustomTilePart& part, float u)
{
    const int32_t frames = std::max<int32_t>(tile.framesNumber, 1);
    return (static_cast<float>(part.frame) + u) / static_cast<float>(frames);
}

// Texture coordinates of a point seen from above: the cell spans 0 to 1 in both directions.
inline sf::Vector2f TopDownTexCoord(const CustomTile& tile, const CustomTilePart& part, const sf::Vector2f& point)
{
    return {FramedU(tile, part, (point.x + part.offset[0] + kCellHalf) / kStoreyUnits),
            (point.y + part.offset[2] + kCellHalf) / kStoreyUnits};
}

// Where a scaled and offset texture starts, moved into the first repeat (0 or above) so the
// coordinates stay small. Same as adding 1 until it is not negative, without the loop.
inline float TextureStart(float offset, float scale)
{
    float start = offset - scale;
    if (start < 0.0f)
        start -= std::floor(start);
    return start;
}
