// The level build's collision geometry: tile boxes and plates, things, doors and custom-tile parts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/text/log.h"
#include "entities/door/door.h"
#include "map_build_fixture.h"
#include "support/files.h"

namespace {

// Width and height of a door's leaf mesh.
sf::Vector2f LeafSize(const Door& door)
{
    // The limits start far outside a door's size, so the first position sets all four. Only the
    // spread is returned, so it does not matter where the leaf lies: x from -20 to 20 gives a
    // width of 40. The mesh needs at least one position, as with none the result is negative.
    float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
    for (const sf::Vector3f& p : door.mesh->positions) {
        lowX = std::min(lowX, p.x);
        highX = std::max(highX, p.x);
        lowY = std::min(lowY, p.y);
        highY = std::max(highY, p.y);
    }
    return {highX - lowX, highY - lowY};
}

// x counts cells along world x and y counts them along world z, so cell (2, 1) is centred at x =
// 160, z = 96.
struct CellValues {
    int32_t x, y, tile, thing;
};

// The polygon count defaults to 0, so a case that names none also checks that its cells made no
// polygon.
struct ThingCase {
    const char* name;
    std::vector<CellValues> cells;  // storey 0
    std::vector<Box> boxes;         // every rectangle of the level
    size_t polygons = 0;
};

// A box's x and z are the centre of its footprint and its y is the underside. Things 58 and 59 are
// walls 16 thick, 58 thin along x and 59 thin along z. One that stands between two of the other
// sort gets both boxes in its own cell; a single such neighbour is not enough. Things 52, 53 and
// 54 lower the wall box from 64 to 16, 32 and 48.
TEST_F(MapBuildTest, TileBoxesPlatesAndThingsMakeTheirRectangles)
{
    // Cell (1, 1): centre (96, 96).
    const ThingCase cases[] = {
        {"wall", {{1, 1, kWall, 0}}, {{96, 0, 96, 64, 64, 64, 0}}},
        {"floor plate is 65 wide", {{1, 1, kFloor, 0}}, {{96, 0, 96, 65, 65, 1, 0}}},
        {"tile past the lines reads line 0", {{1, 1, 9, 0}}, {{96, 0, 96, 64, 64, 64, 0}}},
        {"floor with thin wall", {{1, 1, kFloor, 58}}, {{96, 0, 96, 16, 64, 64, 0}, {96, 0, 96, 65, 65, 1, 0}}},
        {"wall with thin wall", {{1, 1, kWall, 59}}, {{96, 0, 96, 64, 16, 64, 0}}},
        {"wall with invisible block", {{1, 1, kWall, 60}}, {{96, 0, 96, 64, 64, 64, 0}, {96, 0, 96, 64, 64, 64, 3}}},
        {"enemy barrier", {{1, 1, kFloor, 66}}, {{96, 0, 96, 64, 64, 64, 4}, {96, 0, 96, 65, 65, 1, 0}}},
        {"low blocks",
         {{1, 1, kWall, 52}, {2, 1, kWall, 53}, {3, 1, kWall, 54}},
         {{96, 0, 96, 64, 64, 16, 0}, {160, 0, 96, 64, 64, 32, 0}, {224, 0, 96, 64, 64, 48, 0}}},
        {"thin wall crossing: 58 between two 59s",
         {{0, 1, kWall, 59}, {1, 1, kWall, 58}, {2, 1, kWall, 59}},
         {{32, 0, 96, 64, 16, 64, 0},
          {96, 0, 96, 16, 64, 64, 0},
          {96, 0, 96, 64, 16, 64, 0},
          {160, 0, 96, 64, 16, 64, 0}}},
        {"thin wall crossing: 59 between two 58s",
         {{1, 0, kWall, 58}, {1, 1, kWall, 59}, {1, 2, kWall, 58}},
         {{96, 0, 32, 16, 64, 64, 0},
          {96, 0, 96, 16, 64, 64, 0},
          {96, 0, 96, 64, 16, 64, 0},
          {96, 0, 160, 16, 64, 64, 0}}},
        {"58 with one 59 neighbour stays single",
         {{0, 1, kWall, 59}, {1, 1, kWall, 58}},
         {{32, 0, 96, 64, 16, 64, 0}, {96, 0, 96, 16, 64, 64, 0}}},
        {"diagonal wall replaces the box", {{1, 1, kWall, 41}}, {}, 1},
        {"exit, trigger and hurt keep the box",
         {{1, 1, kWall, 24}, {2, 1, kWall, 44}, {3, 1, kWall, 64}},
         {{96, 0, 96, 64, 64, 64, 0}, {160, 0, 96, 64, 64, 64, 0}, {224, 0, 96, 64, 64, 64, 0}}},
        {"tile 0 builds nothing", {{1, 1, 0, 60}}, {}},
    };
    // Each case needs its own level, since NewMap is what drops the shapes of the one before. Both
    // lists are sorted and compared whole, so the order of building does not matter, but a box
    // made twice fails the case.
    for (const ThingCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap();
        for (const CellValues& v : c.cells)
            Cell(0, v.x, v.y, v.tile, 0, 0, 0, v.thing);
        map->Build();
        EXPECT_EQ(Boxes(), Sorted(c.boxes));
        EXPECT_EQ(world.polygons.size(), c.polygons);
    }
}

TEST_F(MapBuildTest, DiagonalWallsTurnTheirWedgeByValue)
{
    // The wedge's right angle: 38 at (-, -), 39 at (+, -), 40 at (-, +), 41 at (+, +) of the cell.
    const struct {
        int32_t thing;
        // World x and z of the right angle. Cell (1, 1) covers 64 to 128 on both axes, so minus
        // stands for 64 and plus for 128: thing 39 at (+, -) gives (128, 64).
        float cornerX, cornerZ;
    } cases[] = {{38, 64, 64}, {39, 128, 64}, {40, 64, 128}, {41, 128, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thing);
        NewMap();
        Cell(0, 1, 1, kWall, 0, 0, 0, c.thing);
        map->Build();
        // Only returns null unless there is exactly one polygon, and the cast passes null on, so
        // the assertion below checks the count and the type together.
        auto* wedge = dynamic_cast<Collision::CollisionPolygon*>(Only(world.polygons));
        ASSERT_NE(wedge, nullptr);
        ASSERT_EQ(wedge->vertices.size(), 3u);
        // The right-angled corner has to come first in the outline; the 0.01 leaves room for
        // rounding.
        EXPECT_NEAR(wedge->vertices[0].x, c.cornerX, 0.01f);
        EXPECT_NEAR(wedge->vertices[0].z, c.cornerZ, 0.01f);
    }
}

// The frame fills the cell's 64 units. Two posts 12 wide, centred 26 from the middle (224 - 26 =
// 198 and 224 + 26 = 250), leave a passage of 40, and a lintel 8 high spans it from 56 up to 64.
// Of these cases only the one with walls on both the north and south sides turns the door by 90,
// which swaps the frame's x and z.
TEST_F(MapBuildTest, FramedDoorGetsPostsAndLintelAcrossItsPassage)
{
    // info outlives NewMap, which points each new level at it, so setting the door type once
    // serves all the cases.
    info.doorType = 2;
    struct Case {
        const char* name;
        std::vector<CellValues> walls;
        float yaw;
        std::vector<Box> frame;
    };
    // The door in cell (3, 5): centre (224, 352).
    const Case cases[] = {
        {"no walls",
         {},
         0.0f,
         {{198, 0, 352, 12, 12, 64, 0}, {250, 0, 352, 12, 12, 64, 0}, {224, 56, 352, 40, 12, 8, 0}}},
        {"walls west and east",
         {{2, 5, kBareWall, 0}, {4, 5, kBareWall, 0}},
         0.0f,
         {{198, 0, 352, 12, 12, 64, 0}, {250, 0, 352, 12, 12, 64, 0}, {224, 56, 352, 40, 12, 8, 0}}},
        {"walls north and south",
         {{3, 4, kBareWall, 0}, {3, 6, kBareWall, 0}},
         90.0f,
         {{224, 0, 326, 12, 12, 64, 0}, {224, 0, 378, 12, 12, 64, 0}, {224, 56, 352, 12, 40, 8, 0}}},
        {"a wall north only",
         {{3, 4, kBareWall, 0}},
         0.0f,
         {{198, 0, 352, 12, 12, 64, 0}, {250, 0, 352, 12, 12, 64, 0}, {224, 56, 352, 40, 12, 8, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap();
        Cell(0, 3, 5, kWall, 0, 0, 0, 13);
        std::vector<Box> expected = c.frame;
        for (const CellValues& wall : c.walls) {
            Cell(0, wall.x, wall.y, wall.tile);
            // The neighbours' tile has no loaded texture, yet it still makes full wall boxes and
            // counts for the door's direction. Wall (2, 5) is expected at x = 64 * 2 + 32 = 160, z
            // = 64 * 5 + 32 = 352.
            expected.push_back({64.0f * wall.x + 32, 0, 64.0f * wall.y + 32, 64, 64, 64, 0});
        }
        map->Build();
        // The door's own cell gets no wall box.
        EXPECT_EQ(Boxes(), Sorted(expected));
        ASSERT_EQ(map->doors.size(), 1u);
        const Door& door = *map->doors[0];
        EXPECT_EQ(door.baseYaw, c.yaw);
        // The door's z is the negative of the one its collision boxes use, -352 against 352, and
        // its y is the middle of the 64-high storey, not the floor.
        EXPECT_EQ(door.position, sf::Vector3f(224, 32, -352));
        EXPECT_EQ(door.closedPosition, door.position);
        EXPECT_EQ(door.cellX, 3);
        EXPECT_EQ(door.cellZ, 5);
        EXPECT_EQ(door.texture, store->tileTextures[0].get());
        EXPECT_EQ(door.type, DoorType::kSwing);
        // The leaf fills what the frame leaves open: 64 - 2 * 12 = 40 wide and 64 - 8 = 56 high.
        EXPECT_EQ(LeafSize(door), sf::Vector2f(40, 56));
    }
}

// A radius of 27 needs a way 54 wide and the door gives 36, which a radius of 18 just fits. The
// two doors differ in row, column and storey, so a message that mixes these up is noticed.
TEST_F(MapBuildTest, EachDoorThePlayerIsTooWideForIsNamedOnceInTheLog)
{
    info.doorType = 2;
    // The file name belongs to this level object, so a NewMap between here and Build would lose
    // it.
    map->fileName = "Vaults.map";
    map->player->radius = 27.0f;
    Cell(0, 3, 5, kWall, 0, 0, 0, 13);
    Cell(1, 6, 2, kWall, 0, 0, 0, 35);
    map->Build();
    const std::string log = LogText();
    EXPECT_NE(
        log.find("Level build: Vaults.map, row 5, column 3, storey 0: the player (radius 27) does not fit through "
                 "this swinging door, whose way is 36 units wide when open (a radius up to 18 fits)\n"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("Level build: Vaults.map, row 2, column 6, storey 1: "), std::string::npos) << log;
    std::size_t lines = 0;
    // Searching on from at + 1 steps past the match just counted. Two matches in all mean one line
    // per door and no repeats.
    for (std::size_t at = log.find("does not fit"); at != std::string::npos; at = log.find("does not fit", at + 1))
        ++lines;
    EXPECT_EQ(lines, 2u);
}

// With door type 0 the leaf takes the whole 64 x 64 opening, so neither posts nor a lintel are
// made. Things 13, 35, 36 and 37 give the keys 0 to 3, and on storey 2 the door's middle is at 2 *
// 64 + 32 = 160.
TEST_F(MapBuildTest, PlainDoorsHaveNoFrameAndTakeKeyStoreyAndTileMaps)
{
    info.doorType = 0;
    // The second member is the flag that must arrive as the mesh's normalFlip. The maps are
    // compared by address below, so the mesh has to point at the store's own textures, not at
    // copies.
    store->tileNormalMaps[0] = {std::make_unique<Texture>(), true};
    store->tileEmissiveMaps[0] = std::make_unique<Texture>();
    const int32_t things[] = {13, 35, 36, 37};
    for (int32_t i = 0; i < 4; ++i)
        Cell(2, i, 0, kWall, 0, 0, 0, things[i]);
    map->Build();

    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(map->doors.size(), 4u);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(things[i]);
        // This relies on the doors being listed by rising column, the order in which the cells
        // were filled.
        const Door& door = *map->doors[static_cast<size_t>(i)];
        EXPECT_EQ(door.key, i);
        EXPECT_EQ(door.storey, 2);
        EXPECT_EQ(door.position, sf::Vector3f(64.0f * i + 32, 160, -32));
        EXPECT_EQ(door.type, DoorType::kSlide);
        EXPECT_EQ(LeafSize(door), sf::Vector2f(64, 64));
        EXPECT_EQ(door.mesh->texture, store->tileTextures[0].get());
        EXPECT_EQ(door.mesh->normalMap, store->tileNormalMaps[0].first.get());
        EXPECT_TRUE(door.mesh->normalFlip);
        EXPECT_EQ(door.mesh->emissiveMap, store->tileEmissiveMaps[0].get());
    }
}

TEST_F(MapBuildTest, DoorOnATileWithoutTextureEndsItsCell)
{
    // Tile 3's texture did not load: no door, no enemy, no wall box, no plate for that cell. The
    // cell after it is built as usual.
    Cell(0, 1, 1, kBareWall, 7, 1, 0, 13);
    Cell(0, 2, 1, kFloor, 7, 1);
    map->Build();
    EXPECT_TRUE(map->doors.empty());
    // Both cells hold the same object and param, so a count of one shows that the first cell's
    // enemy was left out.
    EXPECT_EQ(map->entities.size(), 1u);
    EXPECT_EQ(Boxes(), (std::vector<Box>{{160, 0, 96, 65, 65, 1, 0}}));
    EXPECT_EQ(LogText(),
              "Level build: storey 0, cell (1, 1): door: the picture of its tile (\"Textures.dat\" line 3) "
              "did not load; nothing made\n");

    // Without any tile lines there is no texture to show either.
    store->tileTextures.clear();
    store->tileKinds.clear();
    NewMap();
    Cell(0, 1, 1, kWall, 0, 0, 0, 13);
    map->Build();
    EXPECT_TRUE(map->doors.empty());
}

// A custom tile with one part.
CustomTile OnePart(int32_t kind, std::vector<sf::Vector2f> points, std::array<float, 3> offset = {},
                   float height = 16.0f)
{
    // solid, visible and inMapGroup keep the record's own defaults here; a test that depends on
    // them sets them on the part afterwards.
    CustomTilePart part;
    part.kind = kind;
    part.points = std::move(points);
    part.offset = offset;
    part.height = height;
    part.radius = 10.0f;
    CustomTile tile;
    tile.parts.push_back(part);
    return tile;
}

TEST_F(MapBuildTest, CustomTileCircleStandsAtItsOffsetFromTheCellCentre)
{
    // In a custom-tile cell the thing value is the tile's number, counted from 1, so 1 means
    // customTiles[0]. The cell's centre (32, 32) plus the offset (8, -8) puts the circle at (40,
    // 24), and the offset's 16 becomes its y.
    store->customTiles.push_back(OnePart(kTileCircle, {}, {8, 16, -8}, 40.0f));
    Cell(0, 0, 0, kWall, 0, 0, 1, 1);
    map->Build();

    EXPECT_TRUE(Boxes().empty());  // a custom tile switches the wall box off
    // The player's circle and the ground are circles too: find the one filed in the grid.
    Collision::CollisionCircle* pillar = nullptr;
    for (auto& [key, shape] : world.circles)
        if (shape.get() != map->player->shape && shape.get() != world.groundShape)
            pillar = static_cast<Collision::CollisionCircle*>(shape.get());
    ASSERT_NE(pillar, nullptr);
    EXPECT_EQ(pillar->position, sf::Vector3f(40, 16, 24));
    EXPECT_EQ(pillar->radius, 10.0f);
    EXPECT_EQ(pillar->height, 40.0f);
    EXPECT_EQ(pillar->group, 0);
    EXPECT_TRUE(pillar->blocksRays);
    // Being held in the circle table is not enough: the grid has to list the shape by its id as
    // well.
    const auto& ids = world.Cell(0, 0).lists[0];
    EXPECT_NE(std::find(ids.begin(), ids.end(), pillar->Id()), ids.end());
}

TEST_F(MapBuildTest, CustomTilePolygonAndSlopesLieAtTheCellAndItsStorey)
{
    const std::vector<sf::Vector2f> square = {{-32, -8}, {32, -8}, {32, 8}, {-32, 8}};
    store->customTiles.push_back(OnePart(kTilePolygon, square, {4, 2, 0}));
    store->customTiles.push_back(OnePart(kTileSlope, square, {0, 0, -16}));
    store->customTiles.push_back(OnePart(kTileCornerSlope, {{-32, 32}, {32, 32}, {32, -32}}));
    // Cell (1, 2) of storey 1: centre (96, 160), floor 64.
    Cell(1, 1, 2, kFloor, 0, 0, 1, 1);
    map->Build();
    auto* polygon = dynamic_cast<Collision::CollisionPolygon*>(Only(world.polygons));
    ASSERT_NE(polygon, nullptr);
    // Only the height of the offset goes into the position, 64 + 2 = 66; x stays at the cell's
    // centre. The sideways 4 is in the vertices instead: 96 - 32 + 4 = 68 and 96 + 32 + 4 = 132.
    EXPECT_EQ(polygon->position, sf::Vector3f(96, 66, 160));
    ASSERT_EQ(polygon->vertices.size(), 4u);
    EXPECT_EQ(polygon->vertices[0].x, 68.0f);
    EXPECT_EQ(polygon->vertices[0].z, 152.0f);
    EXPECT_EQ(polygon->vertices[2].x, 132.0f);
    EXPECT_EQ(polygon->vertices[2].z, 168.0f);
    EXPECT_TRUE(polygon->decalFlag);
    EXPECT_TRUE(polygon->blocksRays);
    EXPECT_EQ(Boxes(), (std::vector<Box>{{96, 64, 160, 65, 65, 1, 0}}));  // the plate stays

    NewMap();
    Cell(1, 1, 2, kFloor, 0, 0, 2, 2);  // a flag other than 1 is a custom tile too
    map->Build();
    auto* slope = dynamic_cast<Collision::CollisionSlope*>(Only(world.slopes));
    ASSERT_NE(slope, nullptr);
    EXPECT_EQ(slope->position, sf::Vector3f(96, 64, 160));
    // The first two points are the high edge, at 64 + 16 = 80, and the last two lie on the
    // storey's floor. The offset moves z by -16: 160 - 8 - 16 = 136 and 160 + 8 - 16 = 152.
    // Swapping the order of the points would turn the slope round.
    const std::vector<sf::Vector3f> slopeOutline = {{64, 80, 136}, {128, 80, 136}, {128, 64, 152}, {64, 64, 152}};
    EXPECT_EQ(slope->outline, slopeOutline);
    EXPECT_GT(slope->planeNormal.y, 0.0f);

    NewMap();
    Cell(1, 1, 2, kFloor, 0, 0, 1, 3);
    map->Build();
    auto* corner = dynamic_cast<Collision::CollisionCornerSlope*>(Only(world.cornerSlopes));
    ASSERT_NE(corner, nullptr);
    // The corner slope's points enter with z negated; its second point is the high one.
    const std::vector<sf::Vector3f> cornerOutline = {{64, 64, 128}, {128, 80, 128}, {128, 64, 192}};
    // A point's z of 32 becomes 160 - 32 = 128 and -32 becomes 160 + 32 = 192. The 80 is the floor
    // at 64 plus OnePart's default height of 16.
    EXPECT_EQ(corner->outline, cornerOutline);
}

// An invisible part goes into group 3 unless inMapGroup puts it into group 0, where the visible
// one is. Rays and decals follow visibility alone, so the invisible part in group 0 still lets
// rays through.
TEST_F(MapBuildTest, InvisibleAndNonSolidPartsAsTheirFlagsSay)
{
    const std::vector<sf::Vector2f> square = {{-8, -8}, {8, -8}, {8, 8}, {-8, 8}};
    struct Case {
        const char* name;
        bool solid, visible;
        int32_t inMapGroup;
        int32_t kind;
        // When this is false the group is not compared, as there is no shape to read it from.
        bool shape;
        int32_t group;
    };
    const Case cases[] = {
        {"visible polygon", true, true, 1, kTilePolygon, true, 0},
        {"invisible, out of the map group", true, false, 0, kTilePolygon, true, 3},
        {"invisible, in the map group", true, false, 1, kTilePolygon, true, 0},
        {"not solid", false, true, 1, kTilePolygon, false, 0},
        {"plane", true, true, 1, kTilePlane, false, 0},
        {"wall", true, true, 1, kTileWall, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case's cell names custom tile 1, so the list is emptied to give that number to the
        // case's own part.
        store->customTiles.clear();
        store->customTiles.push_back(OnePart(c.kind, square));
        CustomTilePart& part = store->customTiles[0].parts[0];
        part.solid = c.solid;
        part.visible = c.visible;
        part.inMapGroup = c.inMapGroup;
        NewMap();
        Cell(0, 1, 1, kWall, 0, 0, 1, 1);
        map->Build();
        // Even a part that makes no shape leaves the cell without its wall box; the custom flag
        // alone switches that off.
        EXPECT_TRUE(Boxes().empty());
        Collision::CollisionShape* shape = Only(world.polygons);
        ASSERT_EQ(shape != nullptr, c.shape);
        if (!shape)
            continue;
        EXPECT_EQ(shape->group, c.group);
        EXPECT_EQ(shape->blocksRays, c.visible);
        EXPECT_EQ(shape->decalFlag, c.visible);
    }
}

// The good circle comes after two bad parts, so finding it shows that a bad part does not end its
// tile. Tile numbers count from 1, which makes both 0 and 2 wrong for a list of one.
TEST_F(MapBuildTest, CustomTileNumbersAndSlopesThatCannotBeBuiltAreLoggedAndSkipped)
{
    CustomTile tile = OnePart(kTileSlope, {{-8, -8}, {8, -8}, {8, 8}});  // 3 points
    CustomTilePart corner = tile.parts[0];
    corner.kind = kTileCornerSlope;
    corner.points.pop_back();  // 2 points
    // The copy still carries the slope's three points, which do not keep the circle from being
    // made.
    CustomTilePart pillar = tile.parts[0];
    pillar.kind = kTileCircle;
    tile.parts.push_back(corner);
    tile.parts.push_back(pillar);
    store->customTiles.push_back(std::move(tile));

    Cell(0, 1, 1, kFloor, 0, 0, 1, 1);
    Cell(0, 2, 1, kWall, 0, 0, 1, 0);  // no tile 0
    Cell(1, 3, 4, kWall, 0, 0, 1, 2);  // one past the list
    map->Build();

    EXPECT_TRUE(world.slopes.empty());
    EXPECT_TRUE(world.cornerSlopes.empty());
    EXPECT_EQ(world.circles.size(), 3u);  // ground, player, and the part after the bad ones
    // Neither bad number gets a wall box: the cells are still custom-tile cells.
    EXPECT_EQ(Boxes(), (std::vector<Box>{{96, 0, 96, 65, 65, 1, 0}}));
    // Messages come storey by storey, and parts are numbered from 1. The whole log is compared, so
    // an extra message fails the test too.
    EXPECT_EQ(LogText(),
              "Level build: storey 0, cell (1, 1): custom tile 1, part 1: a slope of 3 points (needs 4); nothing made\n"
              "Level build: storey 0, cell (1, 1): custom tile 1, part 2: a corner slope of 2 points (needs 3); "
              "nothing made\n"
              "Level build: storey 0, cell (2, 1): custom tile 0 does not exist (the list has 1); nothing made\n"
              "Level build: storey 1, cell (3, 4): custom tile 2 does not exist (the list has 1); nothing made\n");
}

TEST_F(MapBuildTest, DamagedLayersBuildWhatTheyCanAndListOnlyTheFirstFaults)
{
    store->customTiles.push_back(OnePart(kTileSlope, {{-8, -8}, {8, -8}, {8, 8}}));
    // Any 16-bit value in every layer of two storeys; a third of the cells are custom tiles.
    uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so the same sequence comes out on each
    // run. Unsigned overflow simply wraps, and the low 8 bits are dropped because they repeat with
    // short periods.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 8) & 0xFFFF);
    };
    // The remainders keep tiles at 0 to 3, objects at 0 to 71, params at 0 to 7 and things at 0 to
    // 69; only the custom flag takes the full 16 bits. The store has a single custom tile, so most
    // custom cells name one that does not exist.
    for (int32_t storey = 0; storey < 2; ++storey)
        for (int32_t y = 0; y < 64; ++y)
            for (int32_t x = 0; x < 64; ++x)
                Cell(storey, x, y, next() % 4, next() % 72, next() % 8, next() % 3 == 0 ? next() : 0, next() % 70);
    map->Build();

    const std::string log = LogText();
    size_t lines = 0;
    for (size_t at = log.find("Level build:"); at != std::string::npos; at = log.find("Level build:", at + 1))
        ++lines;
    // The number of lines is capped: it stays at 21 however many cells are faulty, and the next
    // check looks for the note about those left out.
    EXPECT_EQ(lines, 21u);
    EXPECT_NE(log.find(" more faults like those above not listed\n"), std::string::npos);
    // Faults must not stop the build, so shapes and entities from the usable cells still have to
    // be there.
    EXPECT_FALSE(world.rectangles.empty());
    EXPECT_FALSE(map->entities.empty());
}

}  // namespace
