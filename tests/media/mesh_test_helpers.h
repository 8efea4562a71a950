#pragma once
// Small helpers shared by the mesh and generator tests.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "media/mesh/mesh.h"

using Corners = std::array<std::uint32_t, 3>;

inline std::vector<Corners> PartCorners(const Mesh& mesh)
{
    std::vector<Corners> out;
    for (const MeshPart& part : mesh.parts)
        out.push_back({part.corners[0], part.corners[1], part.corners[2]});
    return out;
}

inline void ExpectNear(const sf::Vector3f& actual, const sf::Vector3f& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(const sf::Vector2f& actual, const sf::Vector2f& expected, float tolerance = 1e-5f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// One way of spoiling a mesh for the draws, named for the failure message.
struct MeshSpoiler {
    const char* what;
    void (*spoil)(Mesh&);
};

// A triangle at (0, 0, 0), (2, 0, 0), (0, 2, 0) with a different normal at each corner.
inline Mesh MakeTriangle()
{
    Mesh tri;
    tri.AppendPosition(0, 0, 0);
    tri.AppendPosition(2, 0, 0);
    tri.AppendPosition(0, 2, 0);
    tri.AppendNormal(1, 0, 0);
    tri.AppendNormal(0, 1, 0);
    tri.AppendNormal(0, 0, 1);
    tri.AppendTexCoord(0, 0);
    tri.AppendTexCoord(1, 0);
    tri.AppendTexCoord(0, 1);
    tri.AppendPart(0, 1, 2);
    return tri;
}

// The quad of the subdivision example: four vertices, parts (0, 1, 2), (0, 2, 3).
inline Mesh MakeQuad()
{
    Mesh quad;
    quad.AppendPosition(-1, 1, 2);
    quad.AppendPosition(1, 1, 2);
    quad.AppendPosition(1, 1, -2);
    quad.AppendPosition(-1, 1, -2);
    quad.AppendTexCoord(0, 0);
    quad.AppendTexCoord(1, 0);
    quad.AppendTexCoord(1, 1);
    quad.AppendTexCoord(0, 1);
    for (int i = 0; i < 4; ++i)
        quad.AppendNormal(0, 1, 0);
    quad.AppendPart(0, 1, 2);
    quad.AppendPart(0, 2, 3);
    return quad;
}
