#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>

#include "core/settings/settings.h"
#include "media/texture/texture.h"
#include "support/files.h"
#include "support/gl_window.h"
#include "support/lightmap_scene.h"
#include "world/lightmap/level_lightmap.h"
#include "world/lightmap/lightmap_cache.h"

namespace {

std::set<const sf::Texture*>& Destroyed()
{
    static std::set<const sf::Texture*> destroyed;
    return destroyed;
}

void NoteDestroyed(const sf::Texture* texture)
{
    Destroyed().insert(texture);
}

class LevelLightmapTest : public ::testing::Test {
protected:
    LevelLightmapTest()
    {
        gSettings = &settings;
        scene.AddLight({96, 48, 96}, 500);
        Texture::DestroyedHooks().Add(NoteDestroyed);
        Destroyed().clear();
    }
    ~LevelLightmapTest() override
    {
        texture.reset();
        Texture::DestroyedHooks().Remove(NoteDestroyed);
        gSettings = nullptr;
    }

    // A 2 x 2 chunk grid with one lit floor cell in its first chunk.
    std::vector<std::vector<MapChunk>> Chunks()
    {
        std::vector<std::vector<MapChunk>> chunks = MakeChunkGrid(32);
        AddFloor(chunks[0][0].parts[nullptr], 64, 64, 128, 128);
        return chunks;
    }

    LightmapStats Bake(std::vector<std::vector<MapChunk>>& chunks, bool fromPack)
    {
        texture = LoadLightmapCache();
        return BakeLevelLightmap(chunks, {scene.lights, scene.ambient, scene.collision, 16, fromPack}, texture);
    }

    // The pictures in the working folder, whatever the spelling of their extension.
    static std::vector<std::string> PicturesHere()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(".")) {
            std::string extension = entry.path().extension().string();
            std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
            if (extension == ".png")
                names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static void ExpectEveryChunkDrawsWith(const std::vector<std::vector<MapChunk>>& chunks, const sf::Texture* t)
    {
        for (const auto& column : chunks)
            for (const MapChunk& chunk : column)
                EXPECT_EQ(chunk.lightmapMesh.texture, t);
    }

    ScopedWorkDir dir;
    Settings settings{"Config.ini"};
    GlTestWindow window;
    LightmapScene scene;
    std::unique_ptr<Texture> texture;
};

// A run from the pack before any bake: coordinates, no texture, no file. A bake from loose files
// writes the cache, and the next run from the pack draws that very file with the same coordinates.
TEST_F(LevelLightmapTest, CacheWrittenAndReadUnderOneName)
{
    auto packRun = Chunks();
    Bake(packRun, true);
    EXPECT_EQ(texture, nullptr);
    EXPECT_TRUE(PicturesHere().empty());
    ASSERT_EQ(packRun[0][0].lightmapMesh.texCoords.size(), 6u);

    auto looseRun = Chunks();
    const LightmapStats stats = Bake(looseRun, false);
    EXPECT_EQ(stats.litTriangles, 2u);
    EXPECT_EQ(PicturesHere(), std::vector<std::string>{kLightmapCacheFile});
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getSize(), sf::Vector2u(128, 128));
    EXPECT_TRUE(texture->isSmooth());
    ExpectEveryChunkDrawsWith(looseRun, texture.get());
    const std::string saved = ReadFileBytes(kLightmapCacheFile);

    auto secondPackRun = Chunks();
    Bake(secondPackRun, true);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getSize(), sf::Vector2u(128, 128));
    EXPECT_FALSE(texture->isSmooth());
    ExpectEveryChunkDrawsWith(secondPackRun, texture.get());
    EXPECT_EQ(secondPackRun[0][0].lightmapMesh.texCoords, looseRun[0][0].lightmapMesh.texCoords);
    EXPECT_EQ(ReadFileBytes(kLightmapCacheFile), saved);
    EXPECT_EQ(PicturesHere(), std::vector<std::string>{kLightmapCacheFile});
}

// With a cache on disk a bake from loose files loads it first; the bake's texture replaces it,
// and the loaded one (like the texture of the level before) is freed.
TEST_F(LevelLightmapTest, ReplacedTexturesAreFreed)
{
    auto first = Chunks();
    Bake(first, false);
    const Texture* before = texture.get();
    Destroyed().clear();
    auto second = Chunks();
    Bake(second, false);
    EXPECT_EQ(Destroyed().size(), 2u);  // the previous texture and the loaded cache
    EXPECT_TRUE(Destroyed().count(before));
    EXPECT_EQ(texture->getSize(), sf::Vector2u(128, 128));
}

}  // namespace
