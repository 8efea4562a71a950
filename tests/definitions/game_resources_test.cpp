/*
 * Builds GameResources over prepared data folders or packs and checks what it loads, what it
 * leaves empty, and what it frees at the end of a level or of its own life. The harness makes the
 * store, captures its standard output and publishes it through gGameResources, putting the earlier
 * pointer back afterwards. Data has to be installed before Build, because the store loads its
 * built-in assets while it is being constructed. The later tests fill the store by hand and then
 * release it, to see which slots survive and how often definitions are deleted.
 */
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/pack/data_pack.h"
#include "definitions/records/entity_info.h"
#include "definitions/store/game_resources.h"
#include "media/mesh/mesh.h"
#include "media/models/model.h"
#include "media/shader/shader.h"
#include "platform/gl/gl_scope.h"
#include "support/asset_test_support.h"
#include "support/gl_window.h"
#include "support/scoped_data_folder.h"

namespace {

// Makes the store over the installed data and publishes it, as start-up does; captures what the
// store writes to standard output.
class StoreHarness : public AssetTestBase {
protected:
    // Call it once per test, after the data is in place. A second call would save the pointer to
    // the store it had just replaced as the one to restore.
    void Build()
    {
        // The capture brackets the constructor alone, so output holds just the lines written
        // during loading.
        testing::internal::CaptureStdout();
        store = std::make_unique<GameResources>();
        output = testing::internal::GetCapturedStdout();
        previous = gGameResources;
        gGameResources = store.get();
    }
    ~StoreHarness()
    {
        // An empty store means that Build did not run or that the test reset the store itself;
        // such a test has to restore the global on its own. The body runs before the members are
        // destroyed, so the global stops pointing at the store before the store goes.
        if (store)
            gGameResources = previous;
    }

    // Declared before store, so it outlives the store and the textures and shaders in it.
    GlScope gl;
    std::unique_ptr<GameResources> store;
    std::string output;
    GameResources* previous = nullptr;
};

// The harness is mixed in beside the gtest base class, so the plain and the parameterised fixture
// share one setup.
class StoreTest : public StoreHarness, public testing::Test {};

class StoreFromSource : public StoreHarness, public testing::TestWithParam<DataSource> {
protected:
    GameData data{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Sources, StoreFromSource, testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return DataSourceName(info.param); });

TEST_P(StoreFromSource, CustomParticlesStopAtTheFirstGap)
{
    // Number 2 is left out: loading counts up from 0 and stops there, so picture 3 is not loaded
    // although it exists, and the count is 2.
    for (int i : {0, 1, 3})
        data.Add("Sprites/Particles/Custom" + std::to_string(i) + ".png", PngBytes(8, 8));
    Install(data);
    Build();
    EXPECT_NE(output.find("Loaded 2 custom particles!\n"), std::string::npos) << output;
    ASSERT_EQ(store->customParticles.size(), 2u);
    EXPECT_NE(store->customParticles.at(0), nullptr);
    EXPECT_NE(store->customParticles.at(1), nullptr);
}

// Without the digit picture the display draws no number at all, so its absence gets one line;
// the other pictures of the display are optional and go unmentioned.
TEST_P(StoreFromSource, AMissingDigitPictureIsLoggedOnce)
{
    const std::string line =
        "\"HUD/Numbers.png\": missing; the heads-up display shows no health, armour or ammunition number\n";
    // Nothing was added to data, so every display picture is absent, the digits included.
    Install(data);
    Build();
    const std::string log = LogText();
    const std::size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos) << log;
    // Searching again from one character past the first hit finds a repeated line, if there is
    // one.
    EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
    EXPECT_EQ(log.find("HP.png"), std::string::npos) << log;
}

TEST_P(StoreFromSource, BuiltInsLoadFromTheirPaths)
{
    // One picture is given from each numbered series, so the checks below can tell a loaded slot
    // from its empty neighbours.
    data.Add("HUD/Crosshair.png", PngBytes(16, 16))
        .Add("Sprites/Effects/Muzzle1.png", PngBytes(8, 8))
        .Add("Sprites/Effects/Explosion5.png", PngBytes(8, 8))
        .Add("Sprites/Keys/Key3.png", PngBytes(8, 8))
        .Add("HUD/Foreground2.png", PngBytes(8, 8))
        .Add("Fonts/HUD.ttf", ReadFileBytes(STOREY_TEST_FONT));
    Install(data);
    Build();
    EXPECT_NE(store->crosshair, nullptr);
    EXPECT_EQ(store->cursor, nullptr);
    // The list has its full size even when pictures are absent: one of three exists here, and its
    // index is the number in its file name.
    ASSERT_EQ(store->muzzleFlashFrames.size(), 3u);
    EXPECT_EQ(store->muzzleFlashFrames[0], nullptr);
    EXPECT_NE(store->muzzleFlashFrames[1], nullptr);
    ASSERT_EQ(store->explosionFrames.size(), 6u);
    EXPECT_NE(store->explosionFrames[5], nullptr);
    // Key pictures are numbered from 1 but stored from 0, so Key3 lands in slot 2, while
    // Foreground2 below keeps its own number as the index.
    EXPECT_NE(store->keyIcons[2], nullptr);
    EXPECT_NE(store->hud.foregroundTextures[2], nullptr);
    EXPECT_EQ(store->hud.foregroundTextures[1], nullptr);
    EXPECT_EQ(store->hud.backgroundTexture, nullptr);
    // sf::Text keeps only a pointer to its font, so it has to be the very font object the store
    // owns.
    EXPECT_EQ(store->hudText.getFont(), store->hudFont.get());
    EXPECT_FALSE(store->hudFont->getInfo().family.empty());
    EXPECT_EQ(store->hudText.getCharacterSize(), 18u);
    // Without a file the font object still exists but has no family name, and the text that goes
    // with it is set up all the same.
    EXPECT_TRUE(store->cutsceneFont->getInfo().family.empty());
    EXPECT_EQ(store->cutsceneText.getCharacterSize(), 32u);
    EXPECT_EQ(store->cutsceneText.getString(), "a");
}

TEST_F(StoreTest, EmptyDataFolderLeavesDefaultsAndEmptyObjects)
{
    GameData data(DataSource::Disk);
    Install(data);
    // Made before Build, so that it is in place while the store looks for files that are not
    // there.
    SfmlErrCapture err;
    Build();
    EXPECT_NE(output.find("Loaded 0 custom particles!\n"), std::string::npos);
    EXPECT_NE(output.find("Didload: 1\n"), std::string::npos);
    EXPECT_TRUE(store->customParticles.empty());
    EXPECT_EQ(store->numbers, nullptr);
    EXPECT_EQ(store->doorOpenSound, nullptr);

    ASSERT_EQ(store->shaders.count("default"), 1u);
    // currentShader is a plain pointer into the shaders map, which owns the shader; replacing that
    // entry without updating the pointer would leave it dangling.
    EXPECT_EQ(store->currentShader, store->shaders.at("default").get());
    EXPECT_EQ(store->currentShaderName, "default");
    EXPECT_EQ(store->shaderUniforms.count("default"), 1u);
    ASSERT_NE(store->vertexLitShader, nullptr);
    // A handle of 0 would mean that no program was built, so the shader has to work without any
    // data file.
    EXPECT_NE(store->vertexLitShader->getNativeHandle(), 0u);
    ASSERT_NE(store->shadowQuad, nullptr);
    EXPECT_EQ(store->shadowQuad->positions.size(), 4u);
    EXPECT_EQ(store->shadowQuad->parts.size(), 2u);
    EXPECT_FALSE(store->shadowQuad->lit);

    // The folder holds no "HUD.dat", so these are the values the display falls back on.
    const HudSettings& hud = store->hud;
    EXPECT_EQ(hud.keyPositions[1], sf::Vector2f(0.965f, 0.01f));
    EXPECT_EQ(hud.keyPositions[3], sf::Vector2f(0.965f, 0.11f));
    EXPECT_EQ(hud.healthPosition, sf::Vector2f(0.0125f, 0.875f));
    EXPECT_EQ(hud.armourPosition, sf::Vector2f(0.0f, 0.0f));
    EXPECT_EQ(hud.ammoPosition, sf::Vector2f(0.8f, 0.875f));
    EXPECT_EQ(hud.ammoIconPosition, sf::Vector2f(0.945f, 0.9f));
    EXPECT_EQ(hud.magazinePosition, sf::Vector2f(0.74f, 0.875f));
    EXPECT_EQ(hud.statusAlignment, "left");
    EXPECT_FLOAT_EQ(hud.foregroundSpeed, 4.0f);
    EXPECT_TRUE(hud.armourHiddenAtZero);
    EXPECT_FALSE(hud.ammoExcludesMagazine);
}

TEST_F(StoreTest, DemoDataHasEveryBuiltInAsset)
{
    // Points the store at the demo data itself instead of a made-up folder, so a picture missing
    // from the demo fails here.
    const ScopedDataFolder demo(std::string(STOREY_DEMO_DATA_DIR) + "/");
    SfmlErrCapture err;
    Build();

    // SFML reports failed loads on its error stream, so an empty text means that none was
    // reported.
    EXPECT_EQ(err.text(), "");
    // Pointers to the owners are listed because a unique_ptr cannot be copied into the list.
    for (const std::unique_ptr<Texture>* texture :
         {&store->inputPrompt, &store->numbers, &store->healthIcon, &store->armourIcon, &store->blood,
          &store->bloodFloor, &store->spark, &store->crosshair, &store->pick, &store->bulletHole,
          &store->meleeBulletHole, &store->shadow, &store->outline, &store->cursor, &store->hud.backgroundTexture})
        EXPECT_NE(*texture, nullptr);
    for (const auto& frame : store->muzzleFlashFrames)
        EXPECT_NE(frame, nullptr);
    for (const auto& frame : store->explosionFrames)
        EXPECT_NE(frame, nullptr);
    for (const auto& icon : store->keyIcons)
        EXPECT_NE(icon, nullptr);
    for (const auto& frame : store->hud.foregroundTextures)
        EXPECT_NE(frame, nullptr);
    EXPECT_FALSE(store->customParticles.empty());
    EXPECT_FALSE(store->hudFont->getInfo().family.empty());
    EXPECT_FALSE(store->cutsceneFont->getInfo().family.empty());
    EXPECT_NE(store->currentShader->getNativeHandle(), 0u);
    EXPECT_EQ(LogText().find("Numbers.png"), std::string::npos) << LogText();
}

// Counts how often definitions die, to show that one standing at several ids dies once.
int gDeletedDefinitions = 0;
// The store holds it as a plain EnemyInfo; the count works because the base destructor is virtual,
// which override makes the compiler check.
struct CountedEnemy : EnemyInfo {
    ~CountedEnemy() override { ++gDeletedDefinitions; }
};
struct CountedDecoration : DecorationInfo {
    ~CountedDecoration() override { ++gDeletedDefinitions; }
};

TEST_F(StoreTest, DefinitionAtSeveralIdsIsDeletedOnce)
{
    GameData data(DataSource::Disk);
    Install(data);
    Build();
    store->enemies.Add(std::make_unique<CountedEnemy>());
    // One definition placed at several ids. Deleting once per id instead of once per definition
    // would push the count above 3.
    store->enemies.Add(std::make_unique<CountedEnemy>(), 3);
    store->decorations.Add(std::make_unique<CountedDecoration>(), 2);
    store->weapons.push_back(std::make_unique<WeaponInfo>());
    store->weapons.push_back(std::make_unique<WeaponInfo>());
    // The counter is global and may hold deaths from an earlier run, so it is cleared right before
    // the store goes.
    gDeletedDefinitions = 0;
    store.reset();
    // The harness destructor skips this step once store is empty, so without this line the global
    // would keep pointing at the deleted store.
    gGameResources = previous;
    EXPECT_EQ(gDeletedDefinitions, 3);
}

// Fills per-level slots by hand, runs the three release calls and checks the result after all of
// them. Lists whose positions serve as ids have to keep their length, because later lookups go by
// position.
TEST_F(StoreTest, LevelReleaseEmptiesEveryPerLevelSlotAndKeepsBuiltIns)
{
    GameData data(DataSource::Disk);
    data.Add("HUD/Crosshair.png", PngBytes(8, 8));
    Install(data);
    Build();
    auto texture = [] {
        auto t = std::make_unique<Texture>();
        t->create(4, 4);
        return t;
    };
    store->tileTextures.push_back(texture());
    // An empty slot among the tiles has to be passed over, not followed.
    store->tileTextures.push_back(nullptr);
    store->tileNormalMaps.emplace_back(texture(), true);

    // Standing at two ids, this enemy can be reached twice during the release, and the outcome has
    // to match a single pass. Add hands back a plain pointer; the store keeps ownership.
    auto* enemy = store->enemies.Add(std::make_unique<EnemyInfo>(), 2);
    enemy->frameTextures.push_back(texture());
    // One filled slot and twelve empty ones. The second list below has a single slot and has to
    // come out with 13 as well.
    enemy->frameTextures.resize(13);
    enemy->secondFrameTextures.push_back(texture());
    enemy->projectileTexture = texture();
    enemy->bloodTexture = texture();
    enemy->bloodFloorTexture = texture();
    auto* decoration = store->decorations.Add(std::make_unique<DecorationInfo>());
    decoration->spriteTextures.push_back(texture());
    decoration->spriteTextures.resize(4);
    store->effectFrames["Boom"].push_back(texture());

    store->enemyModels["wImp"].cachedModel = std::make_unique<Model>();
    store->itemModels["Hp1"].cachedModel = std::make_unique<Model>();
    store->customTiles.emplace_back();
    store->customTiles.back().mesh = std::make_unique<Mesh>();

    store->UnloadMapTextures();
    store->ReleaseMapSounds();
    store->UnloadMapModels();

    ASSERT_EQ(store->tileTextures.size(), 2u);
    EXPECT_EQ(store->tileTextures[0], nullptr);
    // The normal map entry added with true keeps its texture through the release, unlike the tile
    // pictures.
    EXPECT_NE(store->tileNormalMaps[0].first, nullptr);
    ASSERT_EQ(enemy->frameTextures.size(), 13u);
    ASSERT_EQ(enemy->secondFrameTextures.size(), 13u);
    for (std::size_t i = 0; i < 13; ++i) {
        EXPECT_EQ(enemy->frameTextures[i], nullptr);
        EXPECT_EQ(enemy->secondFrameTextures[i], nullptr);
    }
    EXPECT_EQ(enemy->projectileTexture, nullptr);
    EXPECT_EQ(enemy->bloodTexture, nullptr);
    EXPECT_EQ(enemy->bloodFloorTexture, nullptr);
    ASSERT_EQ(decoration->spriteTextures.size(), 4u);
    for (const auto& sprite : decoration->spriteTextures)
        EXPECT_EQ(sprite, nullptr);
    // Effect frames are dropped with their names, whereas the model maps below keep their entries
    // and lose only the cached model; at() would throw if an entry were gone.
    EXPECT_TRUE(store->effectFrames.empty());
    EXPECT_EQ(store->enemyModels.at("wImp").cachedModel.get(), nullptr);
    EXPECT_EQ(store->itemModels.at("Hp1").cachedModel.get(), nullptr);
    EXPECT_EQ(store->customTiles[0].mesh, nullptr);
    // Built-in pictures were loaded once by the constructor and have to outlast the level.
    EXPECT_NE(store->crosshair, nullptr);
}

}  // namespace
