#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "core/text/log.h"
#include "definitions/records/map_info.h"
#include "frontend/game_state_vn.h"
#include "media/mesh/mesh.h"
#include "media/renderer/renderer.h"
#include "states/game_state.h"
#include "support/command_recorder.h"
#include "support/files.h"
#include "support/game_data.h"
#include "support/image_bytes.h"
#include "support/level_game_states.h"
#include "support/map_file_writer.h"
#include "support/sound_system_fixture.h"
#include "world/map.h"

namespace {

// A level loaded the way the game loads one: the world and visual-novel states and the script
// engine in place, a small game window, sound on loopback, an asset store, and the level's map
// file and music under this test's own data folder. A scene was current before the level.
class MapReadFileTest : public SoundSystemTest, protected LevelGameStates {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        OpenLevelStates();
        CurrentGameState = &vn;
        info.music = "level.wav";
        WriteTone("Music/level.wav", TestTone{});
        world.mapFilePath = DataFolder + "Maps/Level.map";
        NewLevel();
    }
    void TearDown() override
    {
        CloseLevelStates();
        CurrentScriptLine = -1;
        SoundSystemTest::TearDown();
    }

    // A fresh level, as the menu makes one; the old one's going releases the world music.
    Map& NewLevel()
    {
        world.map = std::make_unique<Map>();
        world.map->mapInfo = &info;
        return *world.map;
    }
    void WriteLevel(const MapFileWriter& writer) { WriteFileBytes(world.mapFilePath, writer.Text()); }
    std::string MusicPath(const std::string& name) { return DataFolder + "Music/" + name; }

    MapInfo info;
    CommandRecorder recorder{engine, {"light", "door"}};
};

TEST_F(MapReadFileTest, DeferredWorldCommandsRunAfterTheBuildInIssueOrderUnderTheirLines)
{
    WriteLevel(MapFileWriter(1, 4, 4));
    CurrentScriptLine = 12;
    vn.DeferCommand("light", {"create", "1", "2"});
    CurrentScriptLine = 30;
    vn.DeferCommand("door", {"open"});
    CurrentScriptLine = 7;

    // Finishing the scene resets the visual-novel state, which must not lose them first.
    Map& map = *world.map;
    map.ReadMapFile(true);
    const std::vector<ExecutedCommand> expected{{"light", {"create", "1", "2"}, 12}, {"door", {"open"}, 30}};
    EXPECT_EQ(recorder.executed, expected);
    EXPECT_EQ(CurrentScriptLine, 7);
    EXPECT_TRUE(vn.deferredCommands.empty());
    EXPECT_TRUE(vn.deferredCommandLines.empty());
    EXPECT_TRUE(map.built);
    EXPECT_TRUE(map.loaded);
    EXPECT_EQ(CurrentGameState, &world);
}

// "player check" before the level is built: the values it writes belong to the scene's script,
// and an error it reports names that script and line.
TEST_F(MapReadFileTest, ADeferredCommandRunsInTheScriptThatIssuedIt)
{
    WriteLevel(MapFileWriter(1, 4, 4));
    Script& intro = engine.scripts["Intro"];
    engine.RegisterCommand("player", [this](std::vector<std::string>& arguments) {
        engine.Evaluate(arguments.at(0), "7");
        return ReportScriptError("checked");
    });
    engine.currentScript = "Intro";
    engine.runningLocals = &intro.localVariables;
    CurrentScriptLine = 5;
    vn.DeferCommand("player", {"seen"});
    engine.currentScript.clear();
    engine.runningLocals = nullptr;
    CurrentScriptLine = -1;
    ClearLog();

    world.map->ReadMapFile(true);
    EXPECT_EQ(intro.localVariables.at("seen"), "7");
    EXPECT_EQ(LogText(), "[Script Error] Intro.script Line 5: checked\n");
    EXPECT_EQ(engine.currentScript, "");
    EXPECT_EQ(engine.runningLocals, nullptr);
}

TEST_F(MapReadFileTest, UnreadableFileLeavesTheLevelUnloadedWithTheWorldCurrentAndItsMusic)
{
    struct Case {
        const char* name;
        bool write;
        const char* line;
    };
    const Case cases[] = {
        {"missing", false, "is missing or cannot be opened\n"},
        {"no storeys", true, "refused: it has no storeys\n"},
    };
    std::string expectedLog;
    for (const Case& c : cases) {
        if (c.write)
            WriteLevel(MapFileWriter(0, 4, 4));
        Map& map = NewLevel();
        CurrentGameState = &vn;
        world.fade = 0.25f;
        world.transitionTarget = 2;
        vn.resetCount = 0;
        vn.DeferCommand("light", {"create"});

        map.ReadMapFile(true);
        expectedLog += "Map file \"" + world.mapFilePath + "\" " + c.line;
        EXPECT_EQ(LogText(), expectedLog) << c.name;
        EXPECT_FALSE(map.loaded) << c.name;
        EXPECT_FALSE(map.built) << c.name;
        EXPECT_EQ(map.storeyCount, 9) << c.name;
        EXPECT_EQ(CurrentGameState, &world) << c.name;
        EXPECT_EQ(world.music.path, MusicPath("level.wav")) << c.name;
        EXPECT_TRUE(world.music.Exists()) << c.name;
        EXPECT_FALSE(world.music.IsPlaying()) << c.name;
        // Nothing after the file: the scene's commands wait, the fade and transition stay.
        EXPECT_TRUE(recorder.executed.empty()) << c.name;
        EXPECT_EQ(vn.deferredCommands.size(), 1u) << c.name;
        EXPECT_EQ(vn.resetCount, 0) << c.name;
        EXPECT_FLOAT_EQ(world.fade, 0.25f) << c.name;
        EXPECT_EQ(world.transitionTarget, 2) << c.name;
        vn.Reset();
    }
}

TEST_F(MapReadFileTest, SecondReadOfTheSameLevelDoesNothing)
{
    WriteLevel(MapFileWriter(1, 4, 4).Set(0, 0, 1, 1, 3));
    Map& map = *world.map;
    map.ReadMapFile(true);
    ASSERT_TRUE(map.loaded);
    ASSERT_EQ(map.tileLayers[0].Get(1, 1), 3);

    map.tileLayers[0].Set(1, 1, 99);
    WriteLevel(MapFileWriter(2, 4, 4));
    vn.DeferCommand("door", {"open"});
    world.fade = 0.5f;
    CurrentGameState = &vn;
    map.ReadMapFile(true);
    EXPECT_EQ(map.tileLayers[0].Get(1, 1), 99);
    EXPECT_EQ(map.storeyCount, 1);
    EXPECT_TRUE(recorder.executed.empty());
    EXPECT_EQ(vn.deferredCommands.size(), 1u);
    EXPECT_EQ(vn.resetCount, 1);
    EXPECT_FLOAT_EQ(world.fade, 0.5f);
    EXPECT_EQ(CurrentGameState, &vn);
}

// A save sets the world's music before it reads the level, and reads it with or without
// finishing a scene; a new game clears the input reset.
TEST_F(MapReadFileTest, MusicSceneLastTriggerInputAndFadeAfterARead)
{
    WriteLevel(MapFileWriter(1, 4, 4));
    const std::string saved = WriteTone("Music/saved.wav", TestTone{});
    struct Case {
        const char* name;
        bool holdsMusic;
        bool finishScene;
        bool inputReset;
    };
    const Case cases[] = {
        {"level music, scene finished", false, true, true},
        {"level music, scene kept", false, false, false},
        {"saved music, scene finished", true, true, false},
        {"saved music, scene kept", true, false, true},
    };
    for (const Case& c : cases) {
        Map& map = NewLevel();
        if (c.holdsMusic)
            world.music.Play(saved);
        world.inputReset = c.inputReset;
        gRenderer->input.blockTimer = 0.0f;
        world.fade = 0.2f;
        world.transitionTarget = 3;
        vn.resetCount = 0;
        // The trigger stood on in the old level: one on the new start cell that matches it fires.
        vn.lastFiredTrigger = MapTrigger{3, 0, 3, 1};

        map.ReadMapFile(c.finishScene);
        ASSERT_TRUE(map.loaded) << c.name;
        EXPECT_EQ(world.music.path, c.holdsMusic ? saved : MusicPath("level.wav")) << c.name;
        EXPECT_EQ(world.music.IsPlaying(), c.finishScene) << c.name;
        EXPECT_EQ(vn.resetCount, c.finishScene ? 1 : 0) << c.name;
        EXPECT_EQ(vn.lastFiredTrigger.x, c.finishScene ? -1 : 3) << c.name;
        EXPECT_FLOAT_EQ(gRenderer->input.blockTimer, c.inputReset ? 0.1f : 0.0f) << c.name;
        EXPECT_FLOAT_EQ(world.fade, 1.0f) << c.name;
        EXPECT_EQ(world.transitionTarget, 0) << c.name;
        world.music.Stop();
    }
}

// Texture lines under IDs 7 (with a see-through pixel) and 9, and two custom tiles of which the
// level uses the second. The level is 70 cells wide and uses ID 9 only past the 64 kept columns.
TEST_F(MapReadFileTest, LevelTexturesAndCustomTilesAreReadyForTheBuild)
{
    sf::Image glass;
    glass.create(4, 4, sf::Color(90, 90, 90));
    glass.setPixel(1, 2, sf::Color(90, 90, 90, 100));
    WriteFileBytes(DataFolder + "Textures/Glass.png", EncodedImageBytes(glass));
    WriteFileBytes(DataFolder + "Textures/Stone.png", PngBytes(4, 4));
    for (const char* name : {"Glass.png", "Stone.png"}) {
        store->tileTexturePaths.push_back(DataFolder + "Textures/" + name);
        store->tileTextures.emplace_back();
        store->tileSeeThrough.push_back(false);
        store->tileMeshes.push_back(std::make_unique<Mesh>());
    }
    store->tileIndexById = {{7, 0}, {9, 1}};
    for (int i = 0; i < 2; ++i) {
        CustomTilePart pillar;
        pillar.kind = kTileCircle;
        pillar.radius = 10.0f;
        pillar.height = 64.0f;
        store->customTiles.emplace_back().parts.push_back(pillar);
    }
    MapFileWriter writer(1, 70, 4);
    writer.Set(0, 0, 2, 1, 8).Set(0, 0, 66, 2, 10).Set(3, 0, 3, 3, 1).Set(4, 0, 3, 3, 2);
    WriteLevel(writer);

    world.map->ReadMapFile(true);
    EXPECT_EQ(world.map->tileLayers[0].Get(2, 1), 1);  // ID 7 is line 0
    EXPECT_EQ(world.map->tileLayers[0].Get(2, 2), 0);  // column 66 did not wrap onto column 2
    ASSERT_TRUE(store->tileTextures[0]);
    EXPECT_TRUE(store->tileSeeThrough[0]);
    ASSERT_TRUE(store->tileTextures[1]);
    EXPECT_FALSE(store->tileSeeThrough[1]);
    EXPECT_FALSE(store->customTiles[0].mesh);
    EXPECT_TRUE(store->customTiles[1].mesh);
}

TEST_F(MapReadFileTest, DemoCourtyardReadsTheSameFromThePackAndFromDisk)
{
    const std::string bytes = ReadFileBytes(STOREY_DEMO_DATA_DIR "/Maps/Courtyard.map");
    ASSERT_FALSE(bytes.empty());
    using Layers = std::array<std::vector<MapLayer>, 5>;
    std::vector<Layers> read;
    // The pack first, while no loose copy exists that a wrong source could find.
    for (DataSource source : {DataSource::Pack, DataSource::Disk}) {
        GameData data(source);
        data.Add("Maps/Courtyard.map", bytes).Install();
        world.mapFilePath = DataFolder + "Maps/Courtyard.map";
        Map& map = NewLevel();
        map.ReadMapFile(true);
        ASSERT_TRUE(map.loaded) << DataSourceName(source);
        EXPECT_EQ(map.storeyCount, 3) << DataSourceName(source);
        read.push_back(
            {map.tileLayers, map.objectLayers, map.objectParamLayers, map.customTileLayers, map.thingLayers});
    }
    for (std::size_t layer = 0; layer < 5; ++layer) {
        ASSERT_EQ(read[0][layer].size(), 3u) << layer;
        ASSERT_EQ(read[1][layer].size(), 3u) << layer;
        for (std::size_t storey = 0; storey < 3; ++storey)
            EXPECT_EQ(read[0][layer][storey].cells, read[1][layer][storey].cells) << layer << " " << storey;
    }
    // Not two empty levels alike: the courtyard has ground everywhere on its first storey.
    EXPECT_NE(read[0][0][0].cells[0][0], 0);
}

}  // namespace
