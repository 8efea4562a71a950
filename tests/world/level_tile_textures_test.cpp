#include "world/level_tile_textures.h"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <memory>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "media/mesh/mesh.h"
#include "platform/gl/gl_scope.h"
#include "support/empty_game_resources.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "support/scoped_data_folder.h"

namespace {

// Four texture lines over loose files: A (animated through B and C), B with one see-through
// pixel, C opaque, and a placeholder line without a picture. The folder is this test's own, since
// the file-existence cache keys on the path.
class LevelTileTexturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ready());
        store.Open(settings);

        sf::Image seeThrough;
        seeThrough.create(4, 4, sf::Color(90, 90, 90));
        seeThrough.setPixel(2, 1, sf::Color(90, 90, 90, 254));
        WriteFileBytes(DataFolder + "Textures/A.png", PngBytes(4, 4));
        WriteFileBytes(DataFolder + "Textures/B.png", EncodedImageBytes(seeThrough));
        WriteFileBytes(DataFolder + "Textures/C.png", PngBytes(4, 4));
        for (const char* name : {"A.png", "B.png", "C.png", ""}) {
            store->tileTexturePaths.push_back(*name ? DataFolder + "Textures/" + name : "");
            store->tileTextures.emplace_back();
            store->tileSeeThrough.push_back(false);
            store->tileMeshes.push_back(std::make_unique<Mesh>());
        }
        store->tileMeshes[0]->animationFrames = {1, 2};
    }
    void TearDown() override { store.Close(); }

    ScopedWorkDir dir;
    ScopedDataFolder data{dir.Path().string() + "/Data/"};
    GlScope gl;
    Settings settings{"Config.ini"};
    EmptyGameResources store;
};

TEST_F(LevelTileTexturesTest, AnimatedTileLoadsItsFramesAndLinesWithoutPicturesStayEmpty)
{
    LoadLevelTileTextures({0, 3});
    ASSERT_TRUE(store->tileTextures[0]);
    EXPECT_TRUE(store->tileTextures[0]->isRepeated());
    EXPECT_TRUE(store->tileTextures[1]);
    EXPECT_TRUE(store->tileTextures[2]);
    EXPECT_FALSE(store->tileTextures[3]);

    // A second level that uses the tile keeps the textures already loaded.
    const Texture* first = store->tileTextures[0].get();
    LoadLevelTileTextures({0});
    EXPECT_EQ(store->tileTextures[0].get(), first);
}

TEST_F(LevelTileTexturesTest, OneSeeThroughPixelSetsTheFlagAndOpaqueTexturesClearIt)
{
    store->tileSeeThrough = {true, false, true, true};
    LoadLevelTileTextures({1, 2});
    UpdateTileSeeThrough();
    EXPECT_TRUE(store->tileSeeThrough[0]);   // no texture: kept
    EXPECT_TRUE(store->tileSeeThrough[1]);   // one pixel of alpha 254
    EXPECT_FALSE(store->tileSeeThrough[2]);  // all opaque: cleared
    EXPECT_TRUE(store->tileSeeThrough[3]);
}

}  // namespace
