// The lightmap step of the level build, with "staticshadows" on: a bake from loose files is
// cached in the working folder; from the data pack the cached bake is drawn and nothing is baked.
#include <SFML/Graphics/Image.hpp>

#include <filesystem>

#include "core/pack/data_pack.h"
#include "map_build_fixture.h"
#include "support/game_data.h"
#include "support/image_bytes.h"
#include "support/test_renderer.h"
#include "world/lightmap/lightmap_cache.h"

namespace {

// Lays one floor tile in cell (1, 1) of storey 0 and hangs a light 40 above its centre: cells are
// 64 wide, so the centre is 1 x 64 + 32 = 96 on both axes. The tests that expect a lightmap
// install their data source before Build, and tell a fresh bake from a cached one by its size.
class MapBuildLightmapTest : public MapBuildTest {
protected:
    void SetUp() override
    {
        MapBuildTest::SetUp();
        settings.staticshadows = true;
        MakeTileLinesDrawable();
        Cell(0, 1, 1, kFloor);
        auto light = std::make_unique<Light>();
        light->position = {96, 40, 96};
        light->range = 200;
        map->lights.Add(std::move(light));
    }

    // Compares the pointer, not the contents, and covers chunks without geometry too.
    void ExpectEveryChunkDrawsWith(const sf::Texture* texture) const
    {
        for (const auto& column : map->chunks)
            for (const MapChunk& chunk : column)
                EXPECT_EQ(chunk.lightmapMesh.texture, texture);
    }

    // Gives (0, 0) when the file is missing or cannot be read, so the caller's size comparison
    // fails.
    static sf::Vector2u CacheSize()
    {
        sf::Image image;
        return image.loadFromFile(kLightmapCacheFile) ? image.getSize() : sf::Vector2u();
    }
};

TEST_F(MapBuildLightmapTest, FromLooseFilesTheBuildBakesCachesAndDrawsTheNewLightmap)
{
    GameData data(DataSource::Disk);
    data.Install();
    map->Build();

    ASSERT_NE(map->lightmapTexture, nullptr);
    EXPECT_EQ(map->lightmapTexture->getSize(), sf::Vector2u(128, 128));
    EXPECT_EQ(CacheSize(), sf::Vector2u(128, 128));
    ExpectEveryChunkDrawsWith(map->lightmapTexture.get());
    EXPECT_FALSE(map->chunks[0][0].lightmapMesh.parts.empty());
}

TEST_F(MapBuildLightmapTest, FromThePackTheCachedBakeComesFromTheWorkingFolderAndThePackStaysInUse)
{
    // The size is the marker: a bake of this level is 128 x 128, as the loose-file test shows, so
    // finding 4 x 4 in both the texture and the file means nothing was baked.
    sf::Image cached;
    cached.create(4, 4, sf::Color::Red);
    ASSERT_TRUE(cached.saveToFile(kLightmapCacheFile));
    GameData data(DataSource::Pack);
    data.Add("Maps.dat", "x").Install();
    map->Build();

    EXPECT_TRUE(UsePack);
    ASSERT_NE(map->lightmapTexture, nullptr);
    EXPECT_EQ(map->lightmapTexture->getSize(), sf::Vector2u(4, 4));
    EXPECT_EQ(CacheSize(), sf::Vector2u(4, 4));  // not baked over
    ExpectEveryChunkDrawsWith(map->lightmapTexture.get());
    EXPECT_FALSE(map->chunks[0][0].lightmapMesh.parts.empty());  // coordinates into the cached bake
}

// Whether the level already held the cached bake when the loading picture (24 x 12) was let go.
const Map* LevelBeingBuilt = nullptr;
int PicturesShown = 0;
bool CacheHeldWhilePictureShown = false;

// The hook gets nothing but the dying texture, so the level and the results pass through the
// variables above. Textures of another size, such as the 4 x 4 bake, are ignored.
void NoteLoadingPictureGone(const sf::Texture* texture)
{
    if (LevelBeingBuilt == nullptr || texture->getSize() != sf::Vector2u(24, 12))
        return;
    ++PicturesShown;
    CacheHeldWhilePictureShown = LevelBeingBuilt->lightmapTexture != nullptr;
}

TEST_F(MapBuildLightmapTest, TheCachedBakeIsLoadedBeforeTheLoadingPictureShows)
{
    sf::Image cached;
    cached.create(4, 4, sf::Color::Red);
    ASSERT_TRUE(cached.saveToFile(kLightmapCacheFile));
    GameData data(DataSource::Pack);
    data.Add("Maps.dat", "x").Add("System/Lightmapping.png", PngBytes(24, 12)).Install();
    const TestRenderer renderer;
    // The pointer is set before the hook can run and cleared after the hook is off, because the
    // map belongs to the fixture and must not be read once it is gone.
    LevelBeingBuilt = map.get();
    Texture::DestroyedHooks().Add(NoteLoadingPictureGone);
    map->Build();
    Texture::DestroyedHooks().Remove(NoteLoadingPictureGone);
    LevelBeingBuilt = nullptr;
    EXPECT_EQ(PicturesShown, 1);
    EXPECT_TRUE(CacheHeldWhilePictureShown);
}

// A readable cache lies in the working folder, so the null texture shows that the setting stops
// the load as well as the bake.
TEST_F(MapBuildLightmapTest, WithoutStaticShadowsNothingIsBakedOrLoaded)
{
    settings.staticshadows = false;
    sf::Image cached;
    cached.create(4, 4, sf::Color::Red);
    ASSERT_TRUE(cached.saveToFile(kLightmapCacheFile));
    map->Build();
    EXPECT_EQ(map->lightmapTexture, nullptr);
    EXPECT_TRUE(map->chunks[0][0].lightmapMesh.parts.empty());
}

}  // namespace
