/*
 * Checks which scripts an engine loads for levels, decorations and settings, and how one update
 * starts key-bound scenes and a level's loop script. SetUp builds the level states around one map
 * and makes the world state current. A test then fills the store, the settings or the engine's
 * tables, calls the engine, and reads the log, the script table and the current state. Globals
 * such as gSettings and CurrentGameState connect these objects, so they are set before the engine
 * runs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "frontend/menu/menu.h"
#include "media/renderer/renderer.h"
#include "support/command_recorder.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "support/scoped_data_folder.h"
#include "support/script_lines.h"
#include "world/map.h"

namespace {

// A level in the world state with its player, the menu and visual-novel states, a window for the
// input, and the settings, in a data folder of the test's own.
class ScriptBindingsTest : public ::testing::Test, protected LevelGameStates {
protected:
    void SetUp() override
    {
        gSettings = &settings;  // before the window, which would make its own
        OpenLevelStates();
        MenuState = &menu;
        world.map = std::make_unique<Map>(*world.collisionWorld, 0, Map::VariableTable{});
        CurrentGameState = &world;
        ClearLog();
    }
    void TearDown() override
    {
        CloseLevelStates();
        MenuState = nullptr;
        gSettings = nullptr;
    }

    void Press(const std::string& key) { gRenderer->input.keyPressed[gRenderer->input.GetKeyCode(key)] = true; }

    // Members are built from top to bottom and destroyed in reverse, so the working folder is in
    // place before the data folder and the settings use relative paths.
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    ScopedDataFolder data{"Data/"};
    Settings settings{"Config.ini"};
    GameStateMenu menu{std::make_unique<Menu>()};
};

TEST_F(ScriptBindingsTest, LoadAllScriptsTakesLevelsDecorationsAndBindingsOnce)
{
    // More files exist than may load: "Other" is named only by a second level with the same map
    // file, and "Nope" is bound to a word that is no key. "Missing", named below, has no file and
    // must leave no line in the log.
    for (const char* name : {"Yard", "Yard_loop", "Gate", "Bell", "Other", "Short", "Urn", "Help", "Nope"})
        WriteFileBytes(std::string("Data/Scripts/") + name + ".script", "a=1\n");
    MapInfo& yard = store->levels.emplace_back();
    yard.mapFile = "Yard.map";
    yard.pointTriggerScenes[0] = "Gate";
    yard.pointTriggerScenes[1] = "Missing";
    yard.cellTriggerNames[3] = "Bell";
    MapInfo& again = store->levels.emplace_back();  // the same map file: nothing more
    again.mapFile = "Yard.map";
    again.pointTriggerScenes[0] = "Other";
    MapInfo& tiny = store->levels.emplace_back();  // too short for a map script; its lists load
    tiny.mapFile = "Yar";
    tiny.cellTriggerNames[0] = "Short";
    store->decorations.Add(std::make_unique<DecorationInfo>())->name = "Urn";
    settings.scriptBindings = {{"Nope", "notakey"}, {"Help", "f1"}};

    engine.LoadAllScripts();
    // The log pins the order: per level its map script, loop script, point scenes and cell scenes,
    // then the decorations, then the bindings.
    EXPECT_EQ(LogText(),
              "[Loading scripts]\n"
              "Script Yard was loaded successfully\n"
              "Script Yard_loop was loaded successfully\n"
              "Script Gate was loaded successfully\n"
              "Script Bell was loaded successfully\n"
              "Script Short was loaded successfully\n"
              "Script Urn was loaded successfully\n"
              "Script Help was loaded successfully\n"
              "Scripts loaded!\n");
    EXPECT_EQ(engine.scripts.size(), 7u);
    EXPECT_EQ(engine.scripts.at("Yard").kind, ScriptKind::Map);
    EXPECT_EQ(engine.scripts.at("Yard_loop").kind, ScriptKind::Loop);
    EXPECT_EQ(engine.scripts.at("Help").kind, ScriptKind::Other);
    EXPECT_EQ(engine.scripts.at("Yard").lines.back(), "halt");
}

TEST_F(ScriptBindingsTest, BoundKeysStartTheirScenesInKeyOrderWhileThePlayerLives)
{
    CommandRecorder recorder(engine, {"mark"});
    for (const char* name : {"A", "B", "C"})
        engine.scripts[name] = ScriptOfLines({std::string("mark ") + name});
    // Listed with "b" first, yet A must run before B, so the order does not come from this list. C
    // is bound through the settings, by key name instead of code.
    engine.keyBindings = {{gRenderer->input.GetKeyCode("b"), "B"}, {gRenderer->input.GetKeyCode("a"), "A"}};
    settings.scriptBindings = {{"C", "f1"}};
    Player& player = *world.map->player;

    struct Case {
        std::string name;
        int32_t health;
        GameState* current;
        std::vector<std::string> started;
        float hold = 0.0f;  // the level holds scripts for so long
    };
    // Each later row changes one condition of the first row, and that alone must keep all three
    // scripts from starting.
    const Case cases[] = {
        {"alive", 100, &world, {"A", "B", "C"}},
        {"dead", 0, &world, {}},
        {"menu", 100, &menu, {}},
        {"scene", 100, &vn, {}},
        {"held", 100, &world, {}, 0.25f},
    };
    for (const Case& c : cases) {
        recorder.executed.clear();
        // A start leaves the visual-novel state current and the trigger at -1, so both are set
        // again for each row. The 4 only has to differ from -1 for the reset to show.
        player.health = c.health;
        player.sceneCellTrigger = 4;
        CurrentGameState = c.current;
        world.map->inputBlockTimer = c.hold;
        for (const char* key : {"a", "b", "f1"})
            Press(key);
        engine.UpdateBindings();
        std::vector<std::string> started;
        for (const ExecutedCommand& command : recorder.executed)
            started.push_back(command.arguments.at(0));
        EXPECT_EQ(started, c.started) << c.name;
        if (c.started.empty()) {
            EXPECT_EQ(CurrentGameState, c.current) << c.name;
        }
        if (!c.started.empty()) {
            EXPECT_EQ(vn.currentScene, "C") << c.name;  // the last start replaces the others
            EXPECT_EQ(CurrentGameState, &vn) << c.name;
            EXPECT_EQ(player.sceneCellTrigger, -1) << c.name;
        }
    }
}

TEST_F(ScriptBindingsTest, TheLevelsLoopScriptRunsAsASceneAndGivesTheWorldBack)
{
    // With two dots in the name, finding "Yard_loop" proves the cut is at the first dot; a cut at
    // the last would ask for "Yard.old_loop".
    world.map->fileName = "Yard.old.map";
    engine.scripts["Yard_loop"] = ScriptOfLines({"n++"}, ScriptKind::Loop);
    engine.scripts["Talk"] = SceneScript();
    // Talk stands as the script in progress, so the checks below can tell that the loop run put
    // back both its name and its locals.
    engine.currentScript = "Talk";
    engine.runningLocals = &engine.scripts["Talk"].localVariables;
    engine.UpdateBindings();
    EXPECT_EQ(engine.scripts["Yard_loop"].localVariables["n"], "1");
    EXPECT_EQ(CurrentGameState, &world);
    EXPECT_EQ(engine.currentScript, "Talk");
    EXPECT_EQ(engine.runningLocals, &engine.scripts["Talk"].localVariables);

    // While the level holds input, no script runs, the loop script neither.
    world.map->inputBlockTimer = 0.5f;
    engine.currentScript.clear();
    EXPECT_EQ(engine.Run("Talk"), 0);
    engine.UpdateBindings();
    // A second run of n++ would have made this 2.
    EXPECT_EQ(engine.scripts["Yard_loop"].localVariables["n"], "1");
    EXPECT_EQ(engine.currentScript, "");
}

}  // namespace
