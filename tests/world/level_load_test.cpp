/*
 * Checks what loading a level does to the objects that outlive it: the world, the scene player,
 * the menu, the script engine and the asset store. A test adds levels to the store's list, sets up
 * scripts and files, calls LoadLevel with a place in that list and a flag for running start
 * scripts, then reads the outcome from those objects. They keep their contents from one load to
 * the next, so tests that load repeatedly clear them, or fill them with wrong values, before the
 * load being checked.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "support/script_lines.h"
#include "support/image_bytes.h"
#include "support/test_sounds.h"
#include "world/level_states_fixture.h"
#include "world/load_level.h"

namespace {

class LevelLoadTest : public LevelStatesTest {
protected:
    void SetUp() override
    {
        LevelStatesTest::SetUp();
        // The title cases need a picture that really loads; the failing case names a file that is
        // not written here.
        WriteFileBytes(DataFolder + "Titles/Title.png", PngBytes(8, 4));
    }
};

// Scene and Title both hand control to vn and leave the map not yet marked as loaded; AtOnce keeps
// the world in control with the map loaded.
enum class Begins { Scene, Title, AtOnce };

TEST_F(LevelLoadTest, ALevelBeginsWithItsSceneItsTitleOrAtOnce)
{
    struct Case {
        const char* name;
        bool sceneScript;
        const char* title;
        bool startScripts;
        Begins begins;
    };
    // A scene wins over a title, and a title that cannot be loaded counts as none. Without start
    // scripts both are passed over, which is how a saved game resumes.
    const Case cases[] = {
        {"scene beats title", true, "Title.png", true, Begins::Scene},
        {"title", false, "Title.png", true, Begins::Title},
        {"saved game", true, "Title.png", false, Begins::AtOnce},
        {"title fails to load", false, "Missing.png", true, Begins::AtOnce},
        {"neither", false, "None", true, Begins::AtOnce},
    };
    MapInfo& level = AddLevel("Keep.map");
    level.ambientColor = sf::Color(96, 88, 80);
    level.startYaw = 90;
    for (const Case& c : cases) {
        level.titlePicture = c.title;
        // Cleared for each case, so the sun checked below must have been set by this case's load.
        level.sunLight = {};
        engine.scripts.clear();
        if (c.sceneScript)
            engine.scripts["Keep"] = SceneScript();
        // The case before may have left a scene or title showing and vn in control; without this
        // reset an AtOnce case could see old results.
        vn.Reset();
        CurrentGameState = &world;

        LoadLevel(0, c.startScripts);
        ASSERT_TRUE(world.map) << c.name;
        const Map& map = *world.map;
        // The cast gives both branches one pointer type, as the addresses of two different state
        // classes have none in common by themselves.
        EXPECT_EQ(CurrentGameState, c.begins == Begins::AtOnce ? static_cast<GameState*>(&world) : &vn) << c.name;
        EXPECT_EQ(map.loaded, c.begins == Begins::AtOnce) << c.name;
        EXPECT_EQ(vn.currentScene, c.begins == Begins::Scene ? "Keep" : "none") << c.name;
        EXPECT_FALSE(vn.worldBehind) << c.name;
        EXPECT_EQ(vn.titleShown, c.begins == Begins::Title) << c.name;
        EXPECT_EQ(map.titleTexture != nullptr, c.begins == Begins::Title) << c.name;
        EXPECT_EQ(map.fileName, "Keep.map") << c.name;
        EXPECT_FLOAT_EQ(map.player->rotation.y, 90.0f) << c.name;
        // The sun follows the level's light colour on every path, at half its strength.
        const SunLight& sun = level.sunLight;
        // The factor is 0.5 / 255, so a red of 96 becomes about 0.188.
        const std::array<float, 4> diffuse{96 * 0.0019607844f, 88 * 0.0019607844f, 80 * 0.0019607844f, 1.0f};
        const std::array<float, 4> position{0.75f, 1.0f, 1.0f, 0.0f};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(sun.diffuse[i], diffuse[i]) << c.name << " " << i;
            EXPECT_FLOAT_EQ(sun.position[i], position[i]) << c.name << " " << i;
        }
    }
    // Loading a level is no news for the log.
    EXPECT_EQ(LogText(), "");
}

TEST_F(LevelLoadTest, TheCachingPictureComesOnceARunBeforeTheFirstScene)
{
    AddLevel("Plain.map");
    AddLevel("Scene.map");
    engine.scripts["Scene"] = SceneScript();
    LoadLevel(0, true);
    // The first level has no scene, so loading it must not use up the picture's one showing.
    EXPECT_FALSE(store->cachingPictureShown);
    LoadLevel(1, true);
    EXPECT_TRUE(store->cachingPictureShown);
    EXPECT_EQ(CurrentGameState, &vn);
}

// The scene is named after the map file up to its first dot, whatever folders the data folder
// has; the whole name when it has no dot.
TEST_F(LevelLoadTest, SceneNameComesFromTheMapFileName)
{
    struct Case {
        std::string dataFolder;
        const char* mapFile;
        const char* scene;
    };
    // DataFolder is copied into the last two cases before the loop changes it, so they run in the
    // fixture's own folder and leave it set again at the end.
    const Case cases[] = {
        {"Data/", "level2.map", "level2"},
        {"games/first/Data/", "level2.map", "level2"},
        {DataFolder, "level3", "level3"},
        {DataFolder, "level4.old.map", "level4"},
    };
    for (const Case& c : cases) {
        DataFolder = c.dataFolder;
        store->levels.clear();
        AddLevel(c.mapFile);
        engine.scripts.clear();
        engine.scripts[c.scene] = SceneScript();
        // Emptied so that a name left by the case before cannot pass for this one's.
        engine.currentScript.clear();
        LoadLevel(0, true);
        EXPECT_EQ(engine.currentScript, c.scene) << c.dataFolder << c.mapFile;
        EXPECT_EQ(vn.currentScene, c.scene) << c.dataFolder << c.mapFile;
        EXPECT_EQ(world.mapFilePath, c.dataFolder + "Maps/" + c.mapFile);
    }
}

TEST_F(LevelLoadTest, LevelNumberOutsideTheListReturnsToTheMenuWithItsMusic)
{
    AddLevel("Only.map");
    menu.music.Play(WriteTone("Music/menu.wav", TestTone{}));
    // With one level in the list, 1 is just past its end and -1 lies before its start.
    for (int32_t level : {1, -1}) {
        LoadLevel(0, true);
        ASSERT_TRUE(world.map);
        // Everything the failed load has to reset is first set to something else: music stopped, a
        // transition under way, page 3, level 5.
        menu.music.Stop();
        menu.transitionTarget = 2;
        menu.menu->page = 3;
        world.currentLevel = 5;
        CurrentGameState = &world;

        LoadLevel(level, true);
        EXPECT_FALSE(world.map) << level;
        EXPECT_TRUE(menu.music.IsPlaying()) << level;
        EXPECT_EQ(menu.transitionTarget, 0) << level;
        EXPECT_EQ(menu.menu->page, 0) << level;
        EXPECT_EQ(world.currentLevel, 0) << level;
        EXPECT_EQ(CurrentGameState, &world) << level;  // the state is left to the caller
    }
}

// What the last level left behind goes; the new level's sounds, sky and scripts are ready.
TEST_F(LevelLoadTest, LoadReleasesTheLastLevelsAssetsAndPreparesTheNewOnes)
{
    AddLevel("First.map");
    AddLevel("Second.map");
    // Both references are taken after the last AddLevel, so growing the list cannot move the
    // levels from under them.
    MapInfo& first = store->levels[0];
    MapInfo& second = store->levels[1];
    WriteTone("Voices/hello.wav", TestTone{});
    WriteTone("Music/first.wav", TestTone{});
    WriteFileBytes(DataFolder + "Skyboxes/Dusk.png", PngBytes(16, 8));
    first.music = "first.wav";
    second.cellTriggerNames[2] = "hello.wav";
    second.skybox = "Dusk.png";
    LoadLevel(0, true);
    ASSERT_TRUE(world.map && world.map->loaded);
    world.music.Start(1.0f, 0.5f);
    // Put there by hand, so the first level holds a voice that the next load has to release.
    first.cellTriggerVoices[0] = LoadSound(DataFolder + "Voices/hello.wav");
    store->tileTextures.push_back(std::make_unique<Texture>());
    // No level is called Intro, so this script does not start as a scene; it just has a position
    // and a variable that the load must clear.
    engine.scripts["Intro"] = SceneScript();
    engine.scripts["Intro"].nextLine = 7;
    engine.scripts["Intro"].localVariables = {{"count", "3"}};
    engine.levelScriptFinished = true;
    gSettings->aiEnabled = false;

    LoadLevel(1, true);
    ASSERT_TRUE(world.map);
    const Map& map = *world.map;
    EXPECT_EQ(world.currentLevel, 1);
    EXPECT_EQ(map.mapInfo, &second);
    EXPECT_FALSE(world.music.Exists());  // left with the first level; the second has none
    EXPECT_FALSE(first.cellTriggerVoices[0]);
    EXPECT_TRUE(second.cellTriggerVoices[2]);
    // The slot stays in the list and only its texture goes, so index 0 can still be read.
    EXPECT_FALSE(store->tileTextures[0]);
    EXPECT_EQ(engine.scripts["Intro"].nextLine, 0);
    EXPECT_TRUE(engine.scripts["Intro"].localVariables.empty());
    EXPECT_FALSE(engine.levelScriptFinished);
    EXPECT_FALSE(map.aiAtLoad);
    ASSERT_TRUE(map.skyTexture);
    EXPECT_EQ(map.skyTexture->getSize(), sf::Vector2u(16, 8));
    EXPECT_EQ(map.skyTexturePath, DataFolder + "Skyboxes/Dusk.png");
    ASSERT_EQ(map.levelTextures.count("Skyboxes/Dusk.png"), 1u);
    // The level's texture table owns the sky picture, and skyTexture is a plain pointer to that
    // same object.
    EXPECT_EQ(map.levelTextures.at("Skyboxes/Dusk.png").get(), map.skyTexture);

    second.skybox = "Gone.png";
    // Loading replaces the level that map refers to, so the checks below go through world.map
    // again. A sky that cannot be loaded must leave no empty entry in the table.
    LoadLevel(1, true);
    EXPECT_FALSE(world.map->skyTexture);
    EXPECT_TRUE(world.map->levelTextures.empty());
}

}  // namespace
