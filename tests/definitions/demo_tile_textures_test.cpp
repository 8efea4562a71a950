#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "definitions/textures/texture_definition_reader.h"
#include "media/assets/loaders.h"
#include "media/texture/texture.h"
#include "support/files.h"
#include "support/gl_window.h"
#include "support/scoped_data_folder.h"

namespace {

// Points the readers at the demo's data folder on disk with default settings, and back.
struct DemoDataScope {
    Settings settings{"Config.ini"};
    Settings* savedSettings = gSettings;
    ScopedDataFolder demoFolder{std::string(STOREY_DEMO_DATA_DIR) + "/"};

    DemoDataScope() { gSettings = &settings; }
    ~DemoDataScope() { gSettings = savedSettings; }
};

}  // namespace

// The demo's tile textures load with the engine's texture loader: the wall finds its normal and
// emissive maps, the lava floor animates through its three frames, and the doors' pictures are
// solid blocks like the walls they stand in (so that they stop sight and show on the automap), a
// swinging door's twice as tall as wide (its leaf above its frame).
TEST(DemoTileTexturesTest, SiblingMapsAndAnimationLoad)
{
    ScopedWorkDir work;
    GlTestWindow window;
    DemoDataScope demo;
    const TileTextureLists t = ReadTextureDefinitions([](const std::string& path) { return LoadTexture(path); });
    ASSERT_EQ(t.ids, (std::vector<int32_t>{1, 2, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -1}));
    EXPECT_EQ(t.kinds[1], 3);
    ASSERT_NE(t.normalMaps[0].first, nullptr);
    EXPECT_FALSE(t.normalMaps[0].second);
    EXPECT_EQ(t.normalMaps[0].first->getSize().x, 64u);
    EXPECT_NE(t.emissiveMaps[0], nullptr);
    EXPECT_EQ(t.normalMaps[1].first, nullptr);
    EXPECT_TRUE(t.normalMaps[1].second);
    EXPECT_EQ(t.meshes[3]->animationFrames, (std::vector<uint32_t>{3, 4, 5}));
    EXPECT_FLOAT_EQ(t.meshes[3]->animationSpeed, 6.0f);
    for (std::size_t door = 9; door <= 13; ++door) {
        SCOPED_TRACE(t.paths[door]);
        EXPECT_EQ(t.kinds[door], 2);
        const std::unique_ptr<Texture> picture = LoadTexture(t.paths[door]);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getSize(), sf::Vector2u(64, door >= 11 ? 128 : 64));
    }
}
