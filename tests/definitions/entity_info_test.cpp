#include <gtest/gtest.h>

#include <memory>

#include "definitions/records/entity_info.h"

namespace {

std::size_t CountFilled(const std::vector<TextureSlot>& slots)
{
    std::size_t filled = 0;
    for (const auto& slot : slots)
        filled += slot != nullptr;
    return filled;
}

}  // namespace

// The only test here that makes textures (each one needs the display), so it is kept to one.
TEST(DefinitionAssetsTest, UnloadKeepsEmptySlots)
{
    struct Case {
        std::size_t frames, second, loaded;
    };
    for (const Case& c : {Case{13, 13, 0}, Case{20, 4, 20}, Case{20, 30, 7}}) {
        EnemyInfo info;
        info.frameTextures.resize(c.frames);
        info.secondFrameTextures.resize(c.second);
        for (std::size_t i = 0; i < c.loaded; ++i)
            info.frameTextures[i] = std::make_unique<Texture>();
        info.secondFrameTextures[0] = std::make_unique<Texture>();
        info.projectileTexture = std::make_unique<Texture>();

        // Both lists keep the first list's slot count, whatever the second one held.
        info.UnloadAssets();
        EXPECT_EQ(info.frameTextures.size(), c.frames);
        EXPECT_EQ(info.secondFrameTextures.size(), c.frames);
        EXPECT_EQ(CountFilled(info.frameTextures) + CountFilled(info.secondFrameTextures), 0u);
        EXPECT_EQ(info.projectileTexture, nullptr);

        // A definition standing at two list positions is unloaded twice: no change the second time.
        info.UnloadAssets();
        EXPECT_EQ(info.frameTextures.size(), c.frames);
        EXPECT_EQ(info.secondFrameTextures.size(), c.frames);
    }

    DecorationInfo decoration;
    EXPECT_TRUE(decoration.lit);
    decoration.spriteTextures.resize(4);
    decoration.spriteTextures[2] = std::make_unique<Texture>();
    decoration.UnloadAssets();
    ASSERT_EQ(decoration.spriteTextures.size(), 4u);
    EXPECT_EQ(CountFilled(decoration.spriteTextures), 0u);
}
