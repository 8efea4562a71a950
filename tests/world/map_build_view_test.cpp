// The level build's automap, fog and view distance, and sky.
#include <SFML/Graphics/Image.hpp>

#include <cmath>

#include "map_build_fixture.h"
#include "media/mesh/generators.h"
#include "world/map_build_steps.h"

namespace {

// Column and row map straight to pixel x and y, so the wall in cell (63, 10) is the white pixel
// (63, 10). The floor tile and the wall on storey 1 must both stay black.
TEST_F(MapBuildTest, TheAutomapShowsTheWallBlocksOfTheGroundStoreyOnly)
{
    map->storeyCount = 2;
    Cell(0, 0, 0, kWall);
    Cell(0, 63, 10, kWall);
    Cell(0, 5, 5, kFloor);
    Cell(1, 20, 20, kWall);
    map->Build();

    const sf::Image image = map->automapTexture.copyToImage();
    ASSERT_EQ(image.getSize(), sf::Vector2u(64, 64));
    std::vector<sf::Vector2u> white;
    // Columns run in the outer loop, so the white pixels are gathered in the order of the expected
    // list.
    for (unsigned x = 0; x < 64; ++x)
        for (unsigned y = 0; y < 64; ++y) {
            const sf::Color c = image.getPixel(x, y);
            if (c == sf::Color::White)
                white.emplace_back(x, y);
            else
                EXPECT_EQ(c, sf::Color::Black) << x << ", " << y;
        }
    EXPECT_EQ(white, (std::vector<sf::Vector2u>{{0, 0}, {63, 10}}));
}

TEST(LevelView, FogEndsAtTheTruncatedDistanceAndStartsHalfWayTheViewEndsThereWhenClipped)
{
    struct Case {
        float fogDistance;
        bool clipAtFog;
        int32_t start, end;
        float far;
    };
    // 1001 halves to 500.5 and is cut to 500. NaN gives 0 throughout, and 1e20 is held at the
    // largest int32_t; its start is 1073741824, as halving in float gives, where integer halving
    // would give 1073741823. Without clipping the view ends at 10000 whatever the fog.
    const Case cases[] = {
        {1000.7f, true, 500, 1000, 1000.0f},
        {1000.7f, false, 500, 1000, 10000.0f},
        {1001.0f, true, 500, 1001, 1001.0f},
        {std::nanf(""), true, 0, 0, 0.0f},
        {1e20f, false, 1073741824, 2147483647, 10000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fogDistance);
        MapInfo level;
        level.fogColor = {40, 44, 52, 7};
        level.fogDistance = c.fogDistance;
        level.clipAtFog = c.clipAtFog;
        const LevelView view = LevelViewFor(level);
        // The level's alpha of 7 is dropped: the fog colour comes out opaque.
        EXPECT_EQ(view.fogColour, sf::Color(40, 44, 52, 255));
        EXPECT_EQ(view.fogStart, c.start);
        EXPECT_EQ(view.fogEnd, c.end);
        EXPECT_EQ(view.farPlane, c.far);
    }
}

// Kind 0 leaves the choice to the build: a picture wider than it is tall gives a cylinder, stored
// as kind 2, and any other a flat sky, stored as 1. Without a picture, or with the name "None",
// the sky is flat and the kind stays 0. A kind already given is kept, whatever the picture's
// proportions.
TEST_F(MapBuildTest, TheSkyShapeFollowsItsKindAndAChosenKindIsKeptInTheLevel)
{
    enum Shape { kFlat, kCylinder, kCube };
    struct Case {
        const char* name;
        int kind;
        std::string skybox;
        sf::Vector2u picture;  // (0, 0): no sky texture
        Shape shape;
        int storedKind;
    };
    const Case cases[] = {
        {"wide picture", 0, "Dusk.png", {1024, 512}, kCylinder, 2},
        {"square picture", 0, "Dusk.png", {512, 512}, kFlat, 1},
        {"tall picture", 0, "Dusk.png", {256, 512}, kFlat, 1},
        {"None", 0, "None", {1024, 512}, kFlat, 0},
        {"no picture", 0, "Dusk.png", {0, 0}, kFlat, 0},
        {"kind given", 3, "Dusk.png", {1024, 512}, kCube, 3},
        {"flat given", 1, "Dusk.png", {1024, 512}, kFlat, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewMap();
        // Build writes the chosen kind into info, so each case starts from a fresh one.
        info = MapInfo();
        info.skyKind = c.kind;
        info.skybox = c.skybox;
        info.fogDistance = 1500.0f;
        Texture* sky = nullptr;
        if (c.picture.x > 0) {
            auto texture = std::make_unique<Texture>();
            ASSERT_TRUE(texture->create(c.picture.x, c.picture.y));
            // The raw pointer is taken before the move; it stays valid because the map's texture
            // table then owns the texture.
            sky = texture.get();
            map->levelTextures["Skyboxes/" + c.skybox] = std::move(texture);
            map->skyTexture = sky;
        }
        map->Build();

        EXPECT_EQ(info.skyKind, c.storedKind);
        ASSERT_NE(map->skyMesh, nullptr);
        // The shape is recognised by its positions, which must equal the output of the same
        // generator with the same sizes; a change of size in the build has to be repeated here.
        const std::unique_ptr<Mesh> expected = c.shape == kCylinder ? GenerateCylinderMesh(65, 100)
                                               : c.shape == kCube   ? GenerateCubeFromFaces(100)
                                                                    : GenerateLightmapQuad(4500, 4500);
        EXPECT_EQ(map->skyMesh->positions, expected->positions);
        EXPECT_FALSE(map->skyMesh->lit);
        EXPECT_EQ(map->skyMesh->texture, sky);
        if (sky != nullptr) {
            EXPECT_TRUE(sky->isRepeated());
        }
    }
}

}  // namespace
