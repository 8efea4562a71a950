/*
 * Checks the geometry that a freshly constructed Map holds in its prototype meshes: winding,
 * normals, extents and texture coordinates. The fixture builds one Map over an empty variable
 * table, and the tests read its mesh members directly without drawing anything. Expected values
 * are written as formulas of the world position, so mesh data passes through World() before it is
 * compared. The winding test walks the whole list from All(), while the later tests pick out
 * families of meshes and pin down their exact layout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "platform/gl/gl_scope.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

// Prototypes are stored in mesh space; these read them back in world terms.
sf::Vector3f World(const sf::Vector3f& v)
{
    // Negating both y and z is a half turn about the x axis, so lengths and handedness survive and
    // applying it twice gives the input back. A mesh point (32, -8, 16) reads as (32, 8, -16).
    return {v.x, -v.y, -v.z};
}

sf::Vector3f Cross(const sf::Vector3f& a, const sf::Vector3f& b)
{
    // Right-handed: (1, 0, 0) x (0, 1, 0) gives (0, 0, 1). The winding test depends on this sign.
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const sf::Vector3f& a, const sf::Vector3f& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The mesh pointer does not own; it is valid only while the fixture's map lives.
struct Named {
    std::string name;
    const Mesh* mesh;
};

class PrototypeMeshesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ready());
        // The global has to point at the fixture's settings before the Map is constructed on the
        // next line.
        gSettings = &settings;
        map = std::make_unique<Map>(world, 0, Map::VariableTable{});
    }
    // Runs before the members are destroyed, so the global is not left pointing at a dead Settings
    // object when the next test starts.
    void TearDown() override { gSettings = nullptr; }

    // Gathers 39 meshes: 6 families of 4, then 3 step blocks, 2 door frames, 2 half plates and 8
    // single ones. The list is kept by hand, so a new prototype gets the winding check only once
    // it is added here.
    std::vector<Named> All() const
    {
        std::vector<Named> all;
        auto add = [&](const std::string& name, const std::unique_ptr<Mesh>& mesh) {
            all.push_back({name, mesh.get()});
        };
        for (int i = 0; i < 4; ++i) {
            const std::string k = std::to_string(i);
            add("diagonalWall" + k, map->diagonalWallMeshes[i]);
            add("sideWall" + k, map->sideWallMeshes[i]);
            add("atlasSideWall" + k, map->atlasSideWallMeshes[i]);
            add("halfSideWall" + k, map->halfSideWallMeshes[i]);
            add("diagonalTop" + k, map->diagonalTopMeshes[i]);
            add("diagonalBottom" + k, map->diagonalBottomMeshes[i]);
        }
        for (int i = 0; i < 3; ++i)
            add("stepBlock" + std::to_string(i), map->stepBlockMeshes[i]);
        for (int i = 0; i < 2; ++i) {
            add("doorFrame" + std::to_string(i), map->doorFrameMeshes[i]);
            add("halfPlate" + std::to_string(i), map->halfPlateMeshes[i]);
        }
        add("floorPlate", map->floorPlateMesh);
        add("ceilingPlate", map->ceilingPlateMesh);
        add("thinWallX", map->thinWallMeshX);
        add("thinWallZ", map->thinWallMeshZ);
        add("atlasFloorPlate", map->atlasFloorPlateMesh);
        add("atlasCeilingPlate", map->atlasCeilingPlateMesh);
        add("halfFloorPlate", map->halfFloorPlateMesh);
        add("halfCeilingPlate", map->halfCeilingPlateMesh);
        return all;
    }

    // Members are destroyed in reverse order, so the map goes first, while the collision world,
    // the settings and the GL scope it was made under still exist. Keep it last.
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    GlScope gl;
    Settings settings{"Config.ini"};
    CollisionWorld world;
    std::unique_ptr<Map> map;
};

TEST_F(PrototypeMeshesTest, EveryTriangleIsCounterClockwiseSeenFromItsNormal)
{
    for (const Named& p : All()) {
        SCOPED_TRACE(p.name);
        // Without this a mesh with no triangles would pass, as the loop below would have nothing
        // to check.
        ASSERT_FALSE(p.mesh->parts.empty());
        ASSERT_EQ(p.mesh->normals.size(), p.mesh->positions.size());
        ASSERT_EQ(p.mesh->texCoords.size(), p.mesh->positions.size());
        for (const MeshPart& part : p.mesh->parts) {
            const auto& v = p.mesh->positions;
            const sf::Vector3f a = v[part.corners[0]], b = v[part.corners[1]], c = v[part.corners[2]];
            // Works on raw mesh coordinates: the change to world space is a rotation and cannot
            // flip a triangle's winding. The result points towards the side from which a, b, c run
            // counter-clockwise.
            const sf::Vector3f turn = Cross(b - a, c - a);
            // The comparison is strict, so a triangle of zero area fails as well as one wound the
            // wrong way. Each corner is tested because each carries its own normal.
            for (uint32_t corner : part.corners)
                ASSERT_GT(Dot(turn, p.mesh->normals[corner]), 0.0f);
        }
    }
}

// Horizontal plates: which way they face and their texture coordinates at every corner.
TEST_F(PrototypeMeshesTest, PlatesFaceTheirWayAndMapTheirTexture)
{
    using Uv = std::function<sf::Vector2f(float x, float z)>;
    // The uv function takes the corner's world x and z, so the order in which a mesh stores its
    // corners does not matter.
    struct Case {
        const char* name;
        const Mesh* mesh;
        float facing;  // +1 up, -1 down
        Uv uv;
    };
    const float third = 1.0f / 3.0f;
    // The atlas is divided into 4 columns and 3 rows. For its floor, x = 32 gives u 0.25 and x =
    // -32 gives 0.5, while z from 32 down to -32 gives v 0 to 1/3: second column, top row. The
    // atlas ceiling uses the same column in the bottom row, v 2/3 to 1, with u growing along x
    // instead of against it.
    const Case cases[] = {
        {"floor", map->floorPlateMesh.get(), 1,
         [](float x, float z) { return sf::Vector2f((x + 32) / 64, (z + 32) / 64); }},
        {"ceiling", map->ceilingPlateMesh.get(), -1,
         [](float x, float z) { return sf::Vector2f((x + 32) / 64, (z + 32) / 64); }},
        {"atlas floor", map->atlasFloorPlateMesh.get(), 1,
         [](float x, float z) { return sf::Vector2f(0.25f + (32 - x) / 256, (32 - z) / 192); }},
        {"atlas ceiling", map->atlasCeilingPlateMesh.get(), -1,
         [&](float x, float z) { return sf::Vector2f(0.25f + (x + 32) / 256, 2 * third + (32 - z) / 192); }},
        {"half floor", map->halfFloorPlateMesh.get(), 1,
         [](float x, float z) { return sf::Vector2f((32 - x) / 64, 0.5f + (32 - z) / 128); }},
        {"half ceiling", map->halfCeilingPlateMesh.get(), -1,
         [](float x, float z) { return sf::Vector2f((x + 32) / 64, 0.5f + (32 - z) / 128); }},
        {"half plate 64 x 32", map->halfPlateMeshes[0].get(), 1,
         [](float x, float z) { return sf::Vector2f((x + 32) / 64, (z + 16) / 64); }},
        {"half plate 32 x 64", map->halfPlateMeshes[1].get(), 1,
         [](float x, float z) { return sf::Vector2f((x + 16) / 64, (z + 32) / 64); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.mesh->positions.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            const sf::Vector3f p = World(c.mesh->positions[i]);
            EXPECT_EQ(p.y, 0.0f);
            EXPECT_EQ(World(c.mesh->normals[i]), sf::Vector3f(0, c.facing, 0));
            const sf::Vector2f want = c.uv(p.x, p.z);
            EXPECT_NEAR(c.mesh->texCoords[i].x, want.x, 1e-5f) << i;
            EXPECT_NEAR(c.mesh->texCoords[i].y, want.y, 1e-5f) << i;
        }
    }
}

// Vertical faces seen from outside: u grows to the right and v downward, at their layout's rate
// from the layout's corner.
TEST_F(PrototypeMeshesTest, WallFacesAreUprightFromOutside)
{
    // The rates are texture units per world unit. At 1/64 a run of 64 units covers the whole
    // picture; the atlas rates 1/256 and 1/192 make it a quarter across and a third down, starting
    // at v = 1/3, the middle row.
    struct Case {
        std::string name;
        const Mesh* mesh;
        float uPerUnit, vPerUnit;
        float vTop;  // v at the face's top edge
    };
    std::vector<Case> cases;
    for (int i = 0; i < 4; ++i) {
        cases.push_back({"side " + std::to_string(i), map->sideWallMeshes[i].get(), 1 / 64.0f, 1 / 64.0f, 0});
        cases.push_back({"half side " + std::to_string(i), map->halfSideWallMeshes[i].get(), 1 / 64.0f, 1 / 128.0f, 0});
        cases.push_back(
            {"atlas side " + std::to_string(i), map->atlasSideWallMeshes[i].get(), 1 / 256.0f, 1 / 192.0f, 1 / 3.0f});
    }
    for (int i = 0; i < 3; ++i)
        cases.push_back({"step " + std::to_string(i), map->stepBlockMeshes[i].get(), 1 / 64.0f, 1 / 64.0f, 0});
    cases.push_back({"thin x", map->thinWallMeshX.get(), 1 / 64.0f, 1 / 64.0f, 0});
    cases.push_back({"thin z", map->thinWallMeshZ.get(), 1 / 64.0f, 1 / 64.0f, 0});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = *c.mesh;
        // Relies on each face being four consecutive vertices that share one normal, so the first
        // vertex's normal stands for the face.
        for (size_t face = 0; face + 4 <= m.positions.size(); face += 4) {
            const sf::Vector3f n = World(m.normals[face]);
            if (n.y != 0.0f)
                continue;  // the step blocks' top and bottom
            // The viewer's right when looking at the face against its normal: for n = (0, 0, 1) it
            // is (1, 0, 0), and for n = (1, 0, 0) it is (0, 0, -1).
            const sf::Vector3f right(n.z, 0.0f, -n.x);
            float top = -1e9f;
            for (size_t i = face; i < face + 4; ++i)
                top = std::max(top, World(m.positions[i]).y);
            for (size_t i = face; i < face + 4; ++i) {
                const sf::Vector3f p = World(m.positions[i]), q = World(m.positions[face]);
                // Differences from the face's first vertex check direction and scale only. Where u
                // starts is left open here; the atlas columns are checked in the next test.
                const sf::Vector2f du = m.texCoords[i] - m.texCoords[face];
                EXPECT_NEAR(du.x, Dot(p - q, right) * c.uPerUnit, 1e-5f);
                EXPECT_NEAR(du.y, -(p.y - q.y) * c.vPerUnit, 1e-5f);
                // Exact comparison works because top was taken from these same converted values.
                if (p.y == top) {
                    EXPECT_NEAR(m.texCoords[i].y, c.vTop, 1e-5f);
                }
            }
        }
    }
}

TEST_F(PrototypeMeshesTest, SideWallsAndAtlasColumnsSitOnTheirSides)
{
    struct Side {
        sf::Vector3f normal;
        float atlasColumn;
    };
    // In column order the sides are -x, +z, +x, -z. Each is the right-hand neighbour of the one
    // before when seen from outside, so the atlas picture runs on around the cell's edges.
    const Side sides[4] = {{{-1, 0, 0}, 0}, {{1, 0, 0}, 2}, {{0, 0, -1}, 3}, {{0, 0, 1}, 1}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const Mesh& plain = *map->sideWallMeshes[k];
        const Mesh& atlas = *map->atlasSideWallMeshes[k];
        // Starting values lie outside the 0 to 1 range, so the first corner replaces both. Side 2,
        // in column 3, must then end at 0.75 and 1.
        float uMin = 2, uMax = -2;
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(World(plain.normals[i]), sides[k].normal);
            EXPECT_FLOAT_EQ(Dot(World(plain.positions[i]), sides[k].normal), 32.0f);
            uMin = std::min(uMin, atlas.texCoords[i].x);
            uMax = std::max(uMax, atlas.texCoords[i].x);
        }
        EXPECT_FLOAT_EQ(uMin, 0.25f * sides[k].atlasColumn);
        EXPECT_FLOAT_EQ(uMax, 0.25f * (sides[k].atlasColumn + 1));
    }
}

TEST_F(PrototypeMeshesTest, StepBlocksAreClosedBoxesStandingOnTheirCentre)
{
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // Heights are 16, 32 and 48. The box is centred on the origin, so the lowest one spans y
        // from -8 to 8.
        const float h = 16.0f * static_cast<float>(k + 1);
        const Mesh& block = *map->stepBlockMeshes[k];
        // Six faces of four vertices; corners are not shared between faces because normals and
        // texture coordinates differ.
        ASSERT_EQ(block.positions.size(), 24u);
        for (size_t i = 0; i < block.positions.size(); ++i) {
            const sf::Vector3f p = World(block.positions[i]), n = World(block.normals[i]);
            EXPECT_FLOAT_EQ(std::abs(p.y), h / 2);
            const sf::Vector2f uv = block.texCoords[i];
            if (n.y > 0) {
                EXPECT_FLOAT_EQ(uv.x, (32 - p.x) / 64);
                EXPECT_FLOAT_EQ(uv.y, (32 - p.z) / 64);
            } else if (n.y < 0) {
                EXPECT_FLOAT_EQ(uv.x, (p.x + 32) / 64);
                // The underside shows only the part of the picture that matches the height: at z =
                // 32 and h = 16, v is 64 * 16 / 4096 = 0.25. The top face uses the full picture.
                EXPECT_FLOAT_EQ(uv.y, (p.z + 32) * h / 4096);
            } else if (p.y < 0) {
                EXPECT_FLOAT_EQ(uv.y, h / 64) << "the sides reach down to h / 64";
            }
        }
    }
}

TEST_F(PrototypeMeshesTest, DoorFramesHaveTwoPostsAndALintelUnderside)
{
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const Mesh& frame = *map->doorFrameMeshes[k];
        ASSERT_EQ(frame.positions.size(), 52u);  // two posts of four faces, a lintel of four and its underside
        int underside = 0;
        for (size_t i = 0; i < frame.positions.size(); ++i) {
            const sf::Vector3f p = World(frame.positions[i]), n = World(frame.normals[i]);
            ASSERT_GE(p.y, -8.0f);
            ASSERT_LE(p.y, 56.0f);
            ASSERT_LE(n.y, 0.0f) << "no top faces";
            // The posts stand 26 off the centre across the passage, the lintel spans 20 each way.
            const float across = k == 0 ? p.x : p.z, along = k == 0 ? p.z : p.x;
            // Frame 0 spans the passage along x and frame 1 along z; both are at most 12 units
            // thick.
            EXPECT_LE(std::abs(along), 6.0f);
            EXPECT_LE(std::abs(across), 32.0f);
            const sf::Vector2f uv = frame.texCoords[i];
            // Upward normals were ruled out above, so what is left is the underside or an upright
            // face.
            if (n.y < 0) {
                ++underside;
                EXPECT_FLOAT_EQ(p.y, 48.0f);
                EXPECT_FLOAT_EQ(uv.x, (p.x + 32) / 64);
                EXPECT_FLOAT_EQ(uv.y, 0.94f - (32 - p.z) / 128);
                continue;
            }
            // v follows the height within the whole frame, not within each face, so posts and
            // lintel share one continuous picture: y = 48 gives 0.565 on either.
            EXPECT_FLOAT_EQ(uv.y, 0.94f - p.y / 128);
            // Values are compared as they stand, not modulo 1. On the -z side u runs from 0 to -1
            // as x goes from -32 to 32, so a shift by a whole picture would fail.
            if (n.z > 0)
                EXPECT_FLOAT_EQ(uv.x, (p.x + 32) / 64);
            else if (n.z < 0)
                EXPECT_FLOAT_EQ(uv.x, -(p.x + 32) / 64);
            else if (n.x > 0)
                EXPECT_FLOAT_EQ(uv.x, (p.z - 32) / 64);
            else
                EXPECT_FLOAT_EQ(uv.x, (32 - p.z) / 64);
        }
        // Exactly one downward face of four corners: the lintel's. The posts have no bottom faces.
        EXPECT_EQ(underside, 4);
    }
}

TEST_F(PrototypeMeshesTest, DiagonalWallsAndCapsCoverTheirHalfOfTheCell)
{
    // Diagonal wall k runs from its first to its second corner (x, z); cap k covers the half behind it.
    const sf::Vector2f wallFrom[4] = {{-32, 32}, {-32, -32}, {32, 32}, {32, -32}};
    // Each cap starts at its wall's first corner, has its right angle in the middle entry and ends
    // at the wall's second corner. Cap 0 joins (-32, 32) to (32, -32) around (-32, -32).
    const sf::Vector2f cap[4][3] = {{{-32, 32}, {-32, -32}, {32, -32}},
                                    {{-32, -32}, {32, -32}, {32, 32}},
                                    {{32, 32}, {-32, 32}, {-32, -32}},
                                    {{32, -32}, {32, 32}, {-32, 32}}};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const Mesh& wall = *map->diagonalWallMeshes[k];
        for (size_t i = 0; i < 4; ++i) {
            const sf::Vector3f p = World(wall.positions[i]);
            // u is 0 at the wall's first corner, which fixes the direction the picture runs in.
            if (wall.texCoords[i].x == 0.0f) {
                EXPECT_EQ(sf::Vector2f(p.x, p.z), wallFrom[k]);
            }
            EXPECT_FLOAT_EQ(std::abs(p.y), 32.0f);
            EXPECT_FLOAT_EQ(wall.texCoords[i].y, p.y > 0 ? 0.0f : 1.0f);
        }
        for (const auto* caps : {&map->diagonalTopMeshes, &map->diagonalBottomMeshes}) {
            const Mesh& m = *(*caps)[k];
            ASSERT_EQ(m.positions.size(), 3u);
            // The address tells which family is being checked. Top and bottom caps store their
            // corners in the same order but face opposite ways, so their triangles must index
            // those corners in opposite directions to pass the winding test.
            const float facing = caps == &map->diagonalTopMeshes ? 1.0f : -1.0f;
            const sf::Vector2f uv[3] = {{1, 0}, {0, 0}, {0, 1}};
            for (size_t i = 0; i < 3; ++i) {
                const sf::Vector3f p = World(m.positions[i]);
                EXPECT_NEAR(p.x, cap[k][i].x, 0.01f);
                EXPECT_NEAR(p.z, cap[k][i].y, 0.01f);
                EXPECT_EQ(p.y, 0.0f) << "at the origin's height";
                EXPECT_EQ(World(m.normals[i]), sf::Vector3f(0, facing, 0));
                EXPECT_EQ(m.texCoords[i], uv[i]);
            }
        }
    }
}

}  // namespace
