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

} // namespace

TEST(EnemyInfoTest, DefaultsMatchAFreshDefinition)
{
    EnemyInfo info;
    EXPECT_EQ(info.id, 0);
    EXPECT_FLOAT_EQ(info.scale, 1.0f);
    EXPECT_FLOAT_EQ(info.radius, 16.0f);
    EXPECT_FALSE(info.statesFileFound);
    EXPECT_EQ(info.explosion, 0);
    EXPECT_FLOAT_EQ(info.projectileSpeed, 384.0f);
    EXPECT_TRUE(info.spareFlag);
    EXPECT_FLOAT_EQ(info.launchHeight, 0.5f);
    EXPECT_TRUE(info.frameTextures.empty());
    EXPECT_EQ(info.bloodTexture, nullptr);
}

TEST(EnemyInfoTest, UnloadKeepsTheFirstListsSlotCountInBothLists)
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
}

TEST(DecorationInfoTest, UnloadKeepsEmptySlotsAndDefaults)
{
    DecorationInfo info;
    EXPECT_TRUE(info.lit);
    EXPECT_EQ(info.snapMode, 0);
    info.spriteTextures.resize(4);
    info.spriteTextures[2] = std::make_unique<Texture>();
    info.UnloadAssets();
    ASSERT_EQ(info.spriteTextures.size(), 4u);
    EXPECT_EQ(CountFilled(info.spriteTextures), 0u);
}

TEST(WeaponInfoTest, Defaults)
{
    WeaponInfo info;
    EXPECT_EQ(info.damageSpread, -1);
    EXPECT_FLOAT_EQ(info.recoilRecovery, 20.0f);
    EXPECT_FLOAT_EQ(info.projectileSize, 8.0f);
    EXPECT_EQ(info.flashColour, sf::Color(255, 255, 255, 50));
    EXPECT_TRUE(info.flash);
    EXPECT_TRUE(info.unlitProjectile);
}
