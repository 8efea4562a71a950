/*
 * Builds tiny maps and checks the triangles that the storey build leaves in the map's chunks. The
 * fixture fills a resource store with six tile lines and creates a map; each test then writes
 * cells into its tile, thing and custom layers, runs the build and reads the chunks back as faces
 * in world terms. The store must hold its lines before a build, and the storey count must be set
 * on the new map first, since it decides how many storeys are built. Expected numbers are mostly
 * triangle counts, two for each rectangular face.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "definitions/records/map_info.h"
#include "platform/gl/gl_scope.h"
#include "support/empty_game_resources.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

// Tile lines of the fixture (a cell's tile value is the line + 1).
enum Line { kWall, kWideWall, kTallWall, kFloorA, kFloorB, kPlain, kLineCount };

// One built triangle in world terms.
struct Face {
    sf::Vector3f centre;
    sf::Vector3f normal;  // of its first corner
    const sf::Texture* texture;
    sf::Vector2f uvMin, uvMax;
    sf::Vector2i chunk;
    sf::Vector3f lo, hi;  // the corners' box
};

// Negating y and z twice gives the start value back, so the same flip leads from mesh space to the
// world: (640, -64, -704) becomes (640, 64, 704). It has no offset, which lets it serve normals as
// well as positions.
sf::Vector3f WorldPoint(const sf::Vector3f& v)
{
    return {v.x, -v.y, -v.z};
}

// The axis a face looks along, in the wall-face numbering: 0 up, 1 down, 2 -x, 3 +x, 4 -z, 5 +z.
int Facing(const sf::Vector3f& n)
{
    // Height is tested first, so x and z are compared only for faces that are close to upright.
    // When |x| equals |z|, as on a 45 degree slant, the strict comparison below sends the face to
    // the z pair.
    if (n.y > 0.5f)
        return 0;
    if (n.y < -0.5f)
        return 1;
    if (std::abs(n.x) > std::abs(n.z))
        return n.x < 0 ? 2 : 3;
    return n.z < 0 ? 4 : 5;
}

struct Cell {
    int storey, x, y;
    // The index from Line; Put adds 1, so -1 is stored as 0.
    int line;  // -1: no tile
    int thing = 0;
    int custom = 0;
};

class StoreyMeshTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Creating the textures below needs a GL context, so the set-up stops here without one.
        ASSERT_TRUE(gl.Ready());
        store.Open(settings);
        // The rows follow the order of Line. The sizes matter to the layout test: one texture
        // twice as wide as high, one twice as high as wide.
        const struct {
            unsigned width, height;
            int kind;
        } lines[kLineCount] = {{64, 64, 2}, {128, 64, 2}, {64, 128, 2}, {64, 64, 3}, {64, 64, 3}, {64, 64, 0}};
        // These lists are parallel: one line index reads them all, so every pass adds one entry to
        // each.
        for (const auto& line : lines) {
            auto texture = std::make_unique<Texture>();
            ASSERT_TRUE(texture->create(line.width, line.height));
            store->tileTextures.push_back(std::move(texture));
            store->tileSeeThrough.push_back(false);
            store->tileNormalMaps.emplace_back();
            store->tileEmissiveMaps.emplace_back();
            store->tileTexturePaths.emplace_back();
            // Taken before tileKinds grows in this pass, so ids are the line index plus 1, the
            // same numbering as the cells' tile values.
            store->tileTextureIds.push_back(static_cast<int32_t>(store->tileKinds.size()) + 1);
            store->tileKinds.push_back(line.kind);
            store->tileMeshes.push_back(std::make_unique<Mesh>());
        }
        MakeMap();
    }
    void TearDown() override
    {
        // The chunks' parts are keyed by pointers to textures the store owns, so the map goes
        // before the store closes.
        map.reset();
        store.Close();
    }

    // Replaces the map, which drops all cells, any mapInfo and the storey count of the last case.
    // Changes a test made to the store stay.
    void MakeMap(int quality = 3)
    {
        // Has to be set before the map is constructed, because the chunk grid already has its size
        // when the constructor returns.
        settings.lightingquality = quality;
        map = std::make_unique<Map>(world, 0, Map::VariableTable{});
        map->storeyCount = 1;
    }

    // Writes all three layers, so putting a cell again also clears the thing or custom flag it
    // had. It builds nothing by itself.
    void Put(const Cell& c)
    {
        map->tileLayers[c.storey].Set(c.x, c.y, c.line + 1);
        map->thingLayers[c.storey].Set(c.x, c.y, c.thing);
        map->customTileLayers[c.storey].Set(c.x, c.y, c.custom);
    }

    // Runs the mesh step alone, from the ground up, without the rest of Map::Build. All cells must
    // be in place by then, since a wall's faces depend on its neighbours, also on the storey
    // above.
    void Build()
    {
        for (int s = 0; s < map->storeyCount; ++s)
            map->BuildStoreyMeshes(s);
    }

    const sf::Texture* Tex(int line) const { return store->tileTextures[line].get(); }

    // Flattens every chunk into one list, anew on each call. The order is chunk column, chunk row,
    // part, then triangle, so it equals the build order only while all faces share one chunk and
    // one texture.
    std::vector<Face> Faces() const
    {
        std::vector<Face> faces;
        for (size_t i = 0; i < map->chunks.size(); ++i)
            for (size_t j = 0; j < map->chunks[i].size(); ++j)
                for (const auto& [texture, part] : map->chunks[i][j].parts)
                    for (const MeshPart& triangle : part.parts) {
                        // Ranges start inside out, with lows at 1e9 and highs at -1e9, so the
                        // first corner replaces both ends.
                        Face face{{},
                                  WorldPoint(part.normals[triangle.corners[0]]),
                                  texture,
                                  {1e9f, 1e9f},
                                  {-1e9f, -1e9f},
                                  {static_cast<int>(i), static_cast<int>(j)},
                                  {1e9f, 1e9f, 1e9f},
                                  {-1e9f, -1e9f, -1e9f}};
                        for (uint32_t corner : triangle.corners) {
                            const sf::Vector3f p = WorldPoint(part.positions[corner]);
                            // A third of each corner adds up to the centroid, which lies strictly
                            // inside the triangle and so never on its edges.
                            face.centre += p / 3.0f;
                            face.lo = {std::min(face.lo.x, p.x), std::min(face.lo.y, p.y), std::min(face.lo.z, p.z)};
                            face.hi = {std::max(face.hi.x, p.x), std::max(face.hi.y, p.y), std::max(face.hi.z, p.z)};
                            const sf::Vector2f uv = part.texCoords[corner];
                            face.uvMin = {std::min(face.uvMin.x, uv.x), std::min(face.uvMin.y, uv.y)};
                            face.uvMax = {std::max(face.uvMax.x, uv.x), std::max(face.uvMax.y, uv.y)};
                        }
                        faces.push_back(face);
                    }
        return faces;
    }

    // The faces of one texture whose centre lies over cell (x, y).
    std::vector<Face> FacesIn(int line, int x, int y) const
    {
        // Height is ignored, so faces of all storeys over the cell count. Flat pieces sort
        // cleanly: centres in cell 10 lie between 640 and 704 and divide down to 10. An upright
        // face on the +x edge has its centre at 704 and would fall in cell 11.
        std::vector<Face> in;
        for (const Face& f : Faces())
            if (f.texture == Tex(line) && std::floor(f.centre.x / 64) == x && std::floor(f.centre.z / 64) == y)
                in.push_back(f);
        return in;
    }

    // Counts over the whole map, so neighbours that use the same line are included.
    size_t CountOf(int line) const
    {
        const auto faces = Faces();
        return static_cast<size_t>(
            std::count_if(faces.begin(), faces.end(), [&](const Face& f) { return f.texture == Tex(line); }));
    }

    // Members are constructed in this order and destroyed in reverse. The directory stands before
    // the settings, which take a relative file name, and the map comes last because it is built on
    // the world and uses the store.
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    GlScope gl;
    Settings settings{"Config.ini"};
    CollisionWorld world;
    EmptyGameResources store;
    std::unique_ptr<Map> map;
};

TEST_F(StoreyMeshTest, LoneWallGetsTopAndSidesInMeshSpaceInFaceOrder)
{
    Put({0, 10, 10, kWall});
    Build();

    // Cell (10, 10) lies in chunk (2, 2) of 4 x 4 cells; stored as (x, -y, -z) of the world.
    const MapChunk& chunk = map->chunks[2][2];
    // Stops the test before at() could throw on a missing part.
    ASSERT_EQ(chunk.parts.size(), 1u);
    const Mesh& part = chunk.parts.at(Tex(kWall));
    EXPECT_EQ(part.texture, Tex(kWall));
    EXPECT_EQ(part.definitionIndex, kWall);
    for (const sf::Vector3f& p : part.positions) {
        EXPECT_TRUE(p.x >= 640 && p.x <= 704 && p.y >= -64 && p.y <= 0 && p.z >= -704 && p.z <= -640)
            << p.x << " " << p.y << " " << p.z;
    }

    // Five faces of two triangles each. Since i / 2 picks the entry, triangles 0 and 1 must be the
    // top, 2 and 3 the -x side, and so on.
    const std::vector<Face> faces = Faces();
    ASSERT_EQ(faces.size(), 10u);
    const int order[] = {0, 2, 3, 4, 5};  // top, -x, +x, -z, +z; no bottom on the ground storey
    for (size_t i = 0; i < faces.size(); ++i)
        EXPECT_EQ(Facing(faces[i].normal), order[i / 2]) << i;
    EXPECT_FLOAT_EQ(faces[0].centre.y, 64.0f);   // the top at the storey's ceiling
    EXPECT_FLOAT_EQ(faces[2].centre.x, 640.0f);  // the -x face on the cell's edge
}

TEST_F(StoreyMeshTest, CellsAreWalkedRowByRow)
{
    // With a single chunk and a single texture, the order of Faces is the order in which cells
    // were built.
    MakeMap(0);  // one chunk for the whole map
    Put({0, 20, 5, kWall});
    Put({0, 5, 6, kWall});
    Build();
    const std::vector<Face> faces = Faces();
    ASSERT_EQ(faces.size(), 20u);
    // Cell (20, 5) starts at x = 1280 and cell (5, 6) ends at 384. Row 5 has to come first
    // although its column is the higher one; a walk by columns would swap the two.
    EXPECT_GT(faces.front().centre.x, 1280.0f);
    EXPECT_LT(faces.back().centre.x, 384.0f);
}

// Which faces of a wall block its neighbours hide; the neighbours' own pieces count in the total.
TEST_F(StoreyMeshTest, WallFacesShowWhereTheNeighbourLeavesThemOpen)
{
    // The custom tile's mesh has no triangles, so a custom cell adds nothing to the wall count
    // although it carries the wall line.
    store->customTiles.emplace_back().mesh = std::make_unique<Mesh>();
    struct Case {
        const char* name;
        std::vector<Cell> cells;  // the first is the wall looked at
        int storeys;
        size_t wallTriangles;  // of the wall texture
        // Side numbers as Facing gives them. A wall on the ground storey lists 1 in every case, as
        // it has no bottom face.
        std::vector<int> hidden;
    };
    const Cell wall{0, 10, 10, kWall};
    // The totals are the wall's open faces plus the neighbour's pieces. Two adjacent walls lose
    // one side each: 2 * 4 * 2 = 16. A diagonal at +x with its solid side to the wall leaves 8 and
    // adds its own 3, giving 11; with the open side there, the wall keeps 10 and the total is 13.
    // The step block above uses kPlain, so only the wall's 8 count.
    const Case cases[] = {
        {"two adjacent walls", {wall, {0, 11, 10, kWall}}, 1, 16, {1, 3}},
        {"wall at x = 0 keeps -x", {{0, 0, 10, kWall}}, 1, 10, {1}},
        {"custom tile beside", {wall, {0, 11, 10, kWall, 1, 1}}, 1, 10, {1}},
        {"custom flag 2 counts as custom", {wall, {0, 11, 10, kWall, 1, 2}}, 1, 10, {1}},
        {"door beside", {wall, {0, 11, 10, kWall, 13}}, 1, 10, {1}},
        {"thin wall beside", {wall, {0, 11, 10, kWall, 58}}, 1, 18, {1}},
        {"solid side of a diagonal at +x", {wall, {0, 11, 10, kWall, 38}}, 1, 11, {1, 3}},
        {"solid side of a diagonal at +z", {wall, {0, 10, 11, kWall, 38}}, 1, 11, {1, 5}},
        {"open side of a diagonal at +x", {wall, {0, 11, 10, kWall, 39}}, 1, 13, {1}},
        {"step block above", {wall, {1, 10, 10, kPlain, 52}}, 2, 8, {0, 1}},
        {"step block beside", {wall, {0, 11, 10, kWall, 53}}, 1, 22, {1}},
        {"wall above", {wall, {1, 10, 10, kWall}}, 2, 18, {0, 1}},
        {"wall over an empty cell", {{1, 10, 10, kWall}}, 2, 12, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeMap();
        // Comes after MakeMap, which sets the count back to 1.
        map->storeyCount = c.storeys;
        for (const Cell& cell : c.cells)
            Put(cell);
        Build();
        EXPECT_EQ(CountOf(kWall), c.wallTriangles);
        // The faces on each of the block's six sides.
        const Cell& block = c.cells.front();
        const sf::Vector3f lo(64.0f * block.x, 64.0f * block.storey, 64.0f * block.y);
        const sf::Vector3f hi = lo + sf::Vector3f(64, 64, 64);
        // Where each side of the block lies, indexed by Facing. For the ground wall at (10, 10)
        // that is 64, 0, 640, 704, 640, 704.
        const float plane[6] = {hi.y, lo.y, lo.x, hi.x, lo.z, hi.z};
        int perSide[6] = {};
        for (const Face& f : Faces()) {
            const int d = Facing(f.normal);
            // One entry for each pair of directions, so d / 2 picks the matching axis: y for 0 and
            // 1, x for 2 and 3, z for 4 and 5.
            const float along[3] = {f.centre.y, f.centre.x, f.centre.z};
            // The plane alone is not enough: the -z side of a wall at x = 11 lies in the same
            // plane as that of the wall at x = 10. Its box reaches to 768, past 704, which rules
            // it out.
            const bool inside = f.lo.x >= lo.x && f.hi.x <= hi.x && f.lo.y >= lo.y && f.hi.y <= hi.y && f.lo.z >= lo.z
                                && f.hi.z <= hi.z;
            if (f.texture == Tex(kWall) && inside && std::abs(along[d / 2] - plane[d]) < 1e-3f)
                ++perSide[d];
        }
        for (int d = 0; d < 6; ++d) {
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), d) != c.hidden.end();
            // A side is either whole, with two triangles, or gone; a single triangle fails too.
            EXPECT_EQ(perSide[d], hidden ? 0 : 2) << "side " << d;
        }
    }
}

TEST_F(StoreyMeshTest, PlateIsAFloorOnTheGroundAndACeilingAbove)
{
    map->storeyCount = 2;
    // The two plates stand over different cells because FacesIn cannot tell storeys apart.
    Put({0, 3, 3, kFloorA});
    Put({1, 7, 7, kFloorA});
    Build();
    const auto ground = FacesIn(kFloorA, 3, 3);
    const auto above = FacesIn(kFloorA, 7, 7);
    ASSERT_EQ(ground.size(), 2u);
    ASSERT_EQ(above.size(), 2u);
    for (const Face& f : ground) {
        EXPECT_EQ(Facing(f.normal), 0);
        EXPECT_FLOAT_EQ(f.centre.y, 0.0f);
    }
    for (const Face& f : above) {
        EXPECT_EQ(Facing(f.normal), 1);
        // Storey 1 begins at height 64, so its plate closes the room below and faces down into it.
        EXPECT_FLOAT_EQ(f.centre.y, 64.0f);
    }
}

// A wall on storey 1 over an empty cell shows all six faces; the texture's shape picks the layout.
TEST_F(StoreyMeshTest, WideAndTallTexturesTakeTheAtlasAndTheHalfLayouts)
{
    struct Range {
        float u0, u1, v0, v1;
    };
    struct Case {
        const char* name;
        Line line;
        // The caps have fields of their own, so side[0] belongs to direction 2.
        Range top, bottom, side[4];  // sides -x, +x, -z, +z
    };
    const float t = 1.0f / 3.0f;
    // The wide texture is read as four columns by three rows: the sides fill the middle row in the
    // order -x, +z, +x, -z, and the caps sit before and after +z in the second column. The tall
    // one gives its v range 0 to 0.5 to the sides and the rest to both caps.
    const Case cases[] = {
        {"square", kWall, {0, 1, 0, 1}, {0, 1, 0, 1}, {{0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}, {0, 1, 0, 1}}},
        {"wide",
         kWideWall,
         {0.25f, 0.5f, 0, t},
         {0.25f, 0.5f, 2 * t, 1},
         {{0, 0.25f, t, 2 * t}, {0.5f, 0.75f, t, 2 * t}, {0.75f, 1, t, 2 * t}, {0.25f, 0.5f, t, 2 * t}}},
        {"tall",
         kTallWall,
         {0, 1, 0.5f, 1},
         {0, 1, 0.5f, 1},
         {{0, 1, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 1, 0, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeMap();
        map->storeyCount = 2;
        Put({1, 10, 10, c.line});
        Build();
        const std::vector<Face> faces = Faces();
        ASSERT_EQ(faces.size(), 12u);
        for (int d = 0; d < 6; ++d) {
            const Range want = d == 0 ? c.top : d == 1 ? c.bottom : c.side[d - 2];
            // Merges the ranges of both triangles of a face, starting inside out. A direction
            // without faces would keep the 1e9 values and fail below.
            Range got{1e9f, -1e9f, 1e9f, -1e9f};
            for (const Face& f : faces)
                if (Facing(f.normal) == d)
                    got = {std::min(got.u0, f.uvMin.x), std::max(got.u1, f.uvMax.x), std::min(got.v0, f.uvMin.y),
                           std::max(got.v1, f.uvMax.y)};
            EXPECT_NEAR(got.u0, want.u0, 1e-5f) << "direction " << d;
            EXPECT_NEAR(got.u1, want.u1, 1e-5f) << "direction " << d;
            EXPECT_NEAR(got.v0, want.v0, 1e-5f) << "direction " << d;
            EXPECT_NEAR(got.v1, want.v1, 1e-5f) << "direction " << d;
        }
    }
}

// The floor of a door cell (10, 10) comes from the rooms on its open sides.
TEST_F(StoreyMeshTest, DoorFloorIsSplitBetweenTwoDifferentRooms)
{
    struct Box {
        float x0, x1, z0, z1;
    };
    struct Case {
        const char* name;
        bool wallsAlongZ;  // walls at y - 1 and y + 1, rooms at x - 1 and x + 1
        Line first, second;
        // World x and z ranges; the door cell spans 640 to 704 on both axes. With equal rooms both
        // boxes are the full cell, and the count of two triangles shows that one undivided plate
        // was made.
        Box firstBox, secondBox;  // the plates over the door cell
    };
    const Case cases[] = {
        {"different rooms along x", true, kFloorA, kFloorB, {640, 672, 640, 704}, {672, 704, 640, 704}},
        {"equal rooms along x", true, kFloorA, kFloorA, {640, 704, 640, 704}, {640, 704, 640, 704}},
        {"different rooms along z", false, kFloorA, kFloorB, {640, 704, 640, 672}, {640, 704, 672, 704}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeMap();
        Put({0, 10, 10, kPlain, 13});
        // (wx, wy) is the step from the door to a wall, and swapping the two gives the step to a
        // room. With wallsAlongZ it is (0, 1): walls at (10, 9) and (10, 11), rooms at (9, 10) and
        // (11, 10).
        const int wx = c.wallsAlongZ ? 0 : 1, wy = c.wallsAlongZ ? 1 : 0;
        Put({0, 10 - wx, 10 - wy, kWall});
        Put({0, 10 + wx, 10 + wy, kWall});
        Put({0, 10 - wy, 10 - wx, c.first});
        Put({0, 10 + wy, 10 + wx, c.second});
        Build();
        for (auto [line, box] : {std::pair{c.first, c.firstBox}, std::pair{c.second, c.secondBox}}) {
            // The rooms' own plates have the same textures but centres in the cells next door, so
            // only the door's floor is left.
            const auto faces = FacesIn(line, 10, 10);
            ASSERT_EQ(faces.size(), 2u);
            Box got{1e9f, -1e9f, 1e9f, -1e9f};
            for (const Face& f : faces) {
                EXPECT_EQ(Facing(f.normal), 0);
                EXPECT_FLOAT_EQ(f.centre.y, 0.0f);
                got = {std::min(got.x0, f.lo.x), std::max(got.x1, f.hi.x), std::min(got.z0, f.lo.z),
                       std::max(got.z1, f.hi.z)};
            }
            EXPECT_FLOAT_EQ(got.x0, box.x0);
            EXPECT_FLOAT_EQ(got.x1, box.x1);
            EXPECT_FLOAT_EQ(got.z0, box.z0);
            EXPECT_FLOAT_EQ(got.z1, box.z1);
        }
    }
}

// Geometry of the thing codes in cell (10, 10), the one cell of its texture.
TEST_F(StoreyMeshTest, ThingCodesMakeTheirPieces)
{
    struct Case {
        const char* name;
        int thing;
        int storey, storeys, doorType;
        std::vector<Cell> around;
        size_t triangles;
        float bottom, top;  // height range of the pieces
    };
    // Read from the frame mesh itself, so the expected count follows the mesh. It is taken before
    // the loop replaces this map.
    const size_t frame = map->doorFrameMeshes[0]->parts.size();
    // A diagonal has two triangles for its slanted face and one for each cap, hence 2, 3 or 4.
    // Blocks have all six faces, 12 triangles. A thin wall makes 8 with one crossing neighbour and
    // 16 with two.
    const Case cases[] = {
        {"diagonal wall with its top cap", 38, 0, 1, 0, {}, 3, 0, 64},
        {"diagonal wall between storeys has both caps", 41, 1, 3, 0, {}, 4, 64, 128},
        {"diagonal wall under a wall has no top cap", 39, 0, 2, 0, {{1, 10, 10, kWall}}, 2, 0, 64},
        {"low block stands on the floor", 52, 0, 1, 0, {}, 12, 0, 16},
        {"high block", 54, 0, 1, 0, {}, 12, 0, 48},
        {"thin wall", 58, 0, 1, 0, {{0, 9, 10, kWall, 59}}, 8, 0, 64},
        {"thin walls crossing", 58, 0, 1, 0, {{0, 9, 10, kWall, 59}, {0, 11, 10, kWall, 59}}, 16, 0, 64},
        {"thin wall along x crossing", 59, 0, 1, 0, {{0, 10, 9, kWall, 58}, {0, 10, 11, kWall, 58}}, 16, 0, 64},
        {"door frame", 35, 0, 1, 2, {}, frame, 0, 64},
        {"no frame for other door types", 36, 0, 1, 1, {}, 0, 0, 0},
    };
    MapInfo info;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeMap();
        info.doorType = c.doorType;
        map->mapInfo = &info;
        map->storeyCount = c.storeys;
        Put({c.storey, 10, 10, kPlain, c.thing});
        for (const Cell& cell : c.around)
            Put(cell);
        Build();
        std::vector<Face> faces;
        // The cells around use kWall, so this leaves the pieces of the tested cell alone.
        for (const Face& f : Faces())
            if (f.texture == Tex(kPlain))
                faces.push_back(f);
        ASSERT_EQ(faces.size(), c.triangles);
        // Without pieces there is no height range to compare; the count above was the whole check.
        if (faces.empty())
            continue;
        float low = 1e9f, high = -1e9f;
        for (const Face& f : faces) {
            low = std::min(low, f.lo.y);
            high = std::max(high, f.hi.y);
        }
        EXPECT_NEAR(low, c.bottom, 1e-3f);
        EXPECT_NEAR(high, c.top, 1e-3f);
    }
}

// A custom-tile cell (10, 10) beside a floor at (9, 10): the tile in the cell's texture, and a floor
// from the neighbour only on the ground storey. Cells naming no built tile build nothing.
TEST_F(StoreyMeshTest, CustomTileCellsCopyTheirTileAndBorrowAGroundFloor)
{
    CustomTile& tile = store->customTiles.emplace_back();
    tile.mesh = std::make_unique<Mesh>();
    // Given in mesh space, where up is -y: in the world the triangle rises from height 0 to 10,
    // with its centroid at (10/3, 10/3, 0).
    tile.mesh->AppendPosition(0, 0, 0);
    tile.mesh->AppendPosition(10, 0, 0);
    tile.mesh->AppendPosition(0, -10, 0);
    for (int i = 0; i < 3; ++i) {
        tile.mesh->AppendNormal(0, 0, -1);
        tile.mesh->AppendTexCoord(0, 0);
    }
    tile.mesh->AppendPart(0, 1, 2);
    tile.repeatTexture = true;
    store->customTiles.emplace_back();  // tile 2: the level did not build its mesh
    store->tileMeshes[kPlain]->animationFrames = {kFloorB};
    // Switched off here so that the check at the end can only pass if a build turned repeating on.
    store->tileTextures[kFloorB]->setRepeated(false);

    struct Case {
        const char* name;
        // The flag goes into the custom layer and the number into the thing layer. Numbers count
        // from 1: 1 is the triangle tile, 2 the one without a mesh, and 3 is past the end.
        int storey, flag, number;
        size_t tileTriangles, floorTriangles;
    };
    const Case cases[] = {
        {"ground storey", 0, 1, 1, 1, 2},
        {"flag 2 is a custom tile too", 0, 2, 1, 1, 2},
        {"storey 1: no floor from the neighbours", 1, 1, 1, 1, 0},
        {"names no tile", 0, 1, 0, 0, 0},
        {"number past the last tile", 0, 1, 3, 0, 0},
        {"tile without a mesh", 0, 1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeMap();
        map->storeyCount = 2;
        Put({c.storey, 10, 10, kPlain, c.number, c.flag});
        Put({c.storey, 9, 10, kFloorA});
        Build();
        EXPECT_EQ(FacesIn(kPlain, 10, 10).size(), c.tileTriangles);
        EXPECT_EQ(FacesIn(kFloorA, 10, 10).size(), c.floorTriangles);
        if (c.tileTriangles) {
            const Face f = FacesIn(kPlain, 10, 10).front();
            // The tile's origin sits in the middle of the cell, at 640 + 32, and on the floor of
            // its storey; the centroid adds 10/3 on both axes.
            EXPECT_NEAR(f.centre.x, 640 + 32 + 10.0f / 3, 1e-3f);
            EXPECT_NEAR(f.centre.y, 64.0f * c.storey + 10.0f / 3, 1e-3f);
        }
    }
    // The tile repeats its texture over the cell, so the cell's animation frames repeat.
    EXPECT_TRUE(store->tileTextures[kFloorB]->isRepeated());
}

TEST_F(StoreyMeshTest, TileValuesNameTheirLineOrNothing)
{
    // A value past the last line takes line 0.
    Put({0, 10, 10, 99});
    Build();
    EXPECT_EQ(CountOf(kWall), 10u);

    // A line without a definition mesh builds nothing, not even its thing.
    MakeMap();
    // The store is not refilled between the steps of this test, so each step leaves out the lines
    // damaged before it.
    store->tileMeshes[kPlain].reset();
    // The same thing code yields 12 triangles when its line has a mesh, so an empty result shows
    // that the thing is skipped as well.
    Put({0, 10, 10, kPlain, 52});
    Build();
    EXPECT_TRUE(Faces().empty());

    // A line whose texture did not load belongs to no line in its part.
    MakeMap();
    store->tileTextures[kWideWall].reset();
    Put({0, 10, 10, kWideWall});
    Build();
    // The missing texture makes a null key, and the wall still gets its usual ten triangles under
    // it.
    ASSERT_EQ(map->chunks[2][2].parts.count(nullptr), 1u);
    EXPECT_EQ(map->chunks[2][2].parts.at(nullptr).definitionIndex, -1);
    EXPECT_EQ(map->chunks[2][2].parts.at(nullptr).parts.size(), 10u);

    // "Textures.dat" without lines: no cell has a tile to build.
    MakeMap();
    store->tileTextures.clear();
    store->tileKinds.clear();
    store->tileMeshes.clear();
    store->tileNormalMaps.clear();
    store->tileEmissiveMaps.clear();
    Put({0, 10, 10, kWall});
    Put({0, 11, 10, kFloorA});
    Build();
    // Reads the chunks directly, since Tex would index an empty list now.
    for (const auto& column : map->chunks)
        for (const MapChunk& chunk : column)
            EXPECT_TRUE(chunk.parts.empty());
}

TEST_F(StoreyMeshTest, ChunksFollowTheLightingQuality)
{
    struct Case {
        int quality;
        size_t chunksPerSide;
        sf::Vector2i chunkOfCell;  // of cell (5, 9)
    };
    // The map is 64 cells wide, so the chunks are 1, 4 and 64 cells across. At quality 3, cell (5,
    // 9) gives 5 / 4 = 1 and 9 / 4 = 2.
    for (const Case& c : {Case{5, 64, {5, 9}}, Case{3, 16, {1, 2}}, Case{0, 1, {0, 0}}}) {
        SCOPED_TRACE(c.quality);
        MakeMap(c.quality);
        ASSERT_EQ(map->chunks.size(), c.chunksPerSide);
        Put({0, 5, 9, kWall});
        Build();
        const auto faces = Faces();
        ASSERT_EQ(faces.size(), 10u);
        for (const Face& f : faces)
            EXPECT_EQ(f.chunk, c.chunkOfCell);
    }
}

TEST_F(StoreyMeshTest, WorldPointsFallInTheirChunk)
{
    struct Case {
        int x, z;
        sf::Vector2i chunk;
    };
    ASSERT_EQ(map->chunkSize, 4);
    // A chunk of 4 cells covers 256 world units: 255 is still in chunk 0, 256 starts chunk 1, and
    // 4095 ends chunk 15. Negative points round down, so -1 gives -1 and not 0.
    for (const Case& c : {Case{255, 0, {0, 0}}, Case{256, 0, {1, 0}}, Case{0, 4095, {0, 15}}, Case{-1, 300, {-1, 1}}})
        EXPECT_EQ(map->WorldToLightmapCell(c.x, c.z), c.chunk) << c.x << ", " << c.z;
}

TEST_F(StoreyMeshTest, TheLevelBuildMakesEveryStoreysMeshesAfterItsCells)
{
    map->storeyCount = 2;
    Put({0, 10, 10, kWall});
    Put({1, 10, 10, kWall});
    Put({1, 3, 3, kFloorA});
    map->Build();
    // The lower wall loses its top to the upper one and keeps 8 triangles; the upper has no bottom
    // and keeps 10.
    EXPECT_EQ(CountOf(kWall), 18u);
    EXPECT_EQ(CountOf(kFloorA), 2u);
}

TEST_F(StoreyMeshTest, PartsTakeTheirLineMapsAfterEveryStorey)
{
    map->storeyCount = 2;
    Put({0, 10, 10, kWall});
    map->BuildStoreyMeshes(0);
    // This reference is used again after the second build, so it relies on the chunk and its part
    // staying in place.
    const Mesh& part = map->chunks[2][2].parts.at(Tex(kWall));
    EXPECT_EQ(part.normalMap, nullptr);

    // Maps that arrive before the next storey reach the parts of the earlier one.
    store->tileNormalMaps[kWall] = {std::make_unique<Texture>(), true};
    store->tileEmissiveMaps[kWall] = std::make_unique<Texture>();
    // Storey 1 has no cells, yet building it must still hand the new maps to the parts made for
    // storey 0.
    map->BuildStoreyMeshes(1);
    EXPECT_EQ(part.normalMap, store->tileNormalMaps[kWall].first.get());
    EXPECT_TRUE(part.normalFlip);
    EXPECT_EQ(part.emissiveMap, store->tileEmissiveMaps[kWall].get());
}

}  // namespace
