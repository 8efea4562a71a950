/*
 * Runs the "map" script command from a visual-novel scene lying over a loaded level, and checks
 * which state becomes current, how the scene's script ends, and what happens to input, music,
 * sounds and the player's weapon. MakeLevel() builds the level and StartScene() puts the scene and
 * its script on top, in that order where both are used, before RunMap() sends the line. The
 * outcome depends on the word, on the kind of script that runs it and on whether a level exists.
 * Since the command ends scripts and switches states, tests call StartScene() again before a
 * further line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "entities/player/player.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"
#include "platform/audio/sound.h"
#include "script/commands/map_command.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "support/map_file_writer.h"
#include "support/script_lines.h"
#include "support/sound_system_fixture.h"
#include "world/map.h"

namespace {

// Differs from 0.1 and 0.0, the two values the command sets, so an untouched timer can be told
// from a reset one.
constexpr float kUntouched = 9.0f;  // an input block "map" did not reset

// A scene over a running level: the world holds a loaded level with a player holding weapon slot 3
// of five definitions, the visual-novel state is current, and a scene script "S" runs.
class MapCommandTest : public SoundSystemTest, protected LevelGameStates {
protected:
    void SetUp() override
    {
        // The sound system comes up before the level states, which hold music, and TearDown()
        // takes the two down in the opposite order.
        SoundSystemTest::SetUp();
        OpenLevelStates();
        std::filesystem::create_directory("Saves");
        // Five definitions make slots 0 to 4 usable; slot 5 has none, which the weapon test relies
        // on.
        for (int i = 0; i < 5; ++i)
            store->weapons.push_back(std::make_unique<WeaponInfo>());
        levelInfo.music = "Level.wav";
        // The returned path is kept, as the tests both play the file and compare it with the path
        // the music reports.
        levelMusic = WriteTone("Music/Level.wav", TestTone{});
        sceneMusic = WriteTone("Music/Scene.wav", TestTone{});
        world.mapFilePath = DataFolder + "Maps/Level.map";
        WriteFileBytes(world.mapFilePath, MapFileWriter(1, 4, 4).Text());
        MakeLevel();
    }
    void TearDown() override
    {
        CloseLevelStates();
        SoundSystemTest::TearDown();
    }

    // Replaces the whole map, so nothing a previous line did to the level or its player remains.
    // References to the old player are invalid afterwards.
    void MakeLevel()
    {
        world.map = std::make_unique<Map>();
        // The map points to the fixture's info, which therefore serves each new map in turn.
        world.map->mapInfo = &levelInfo;
        world.map->loaded = true;
        world.map->built = true;
        world.map->player = std::make_unique<Player>();
        world.map->player->currentWeapon = 3;
        world.map->player->weapons[3].owned = true;
    }

    // The scene as a scene script runs it: current, with "map" on its second line.
    void StartScene(std::optional<ScriptKind> kind)
    {
        CurrentGameState = &vn;
        vn.transitionTarget = 0;
        // Neither 0 nor 1, so a reset of the scene shows when the fade drops to 0.
        vn.fade = 0.5f;
        gRenderer->input.blockTimer = kUntouched;
        // Wipes the script left by an earlier call, so that a call without a kind really has none
        // running.
        engine.currentScript.clear();
        engine.runningLocals = nullptr;
        if (!kind)
            return;
        Script script = ScriptOfLines({"__DUMMY__", "map", "mark", "halt"}, *kind);
        script.nextLine = 2;
        engine.scripts["S"] = script;
        engine.currentScript = "S";
        // Points into the engine's own copy, which is why it is set after the script has been
        // stored and not taken from the local one.
        engine.runningLocals = &engine.scripts["S"].localVariables;
    }

    int32_t RunMap(std::vector<std::string> arguments) { return engine.Execute("map", std::move(arguments)); }

    MapInfo levelInfo;
    std::string levelMusic;
    std::string sceneMusic;
};

TEST_F(MapCommandTest, StatesHoldsAndInputFollowTheWordAndTheScriptRunningIt)
{
    // One line of the command and the state it must leave behind. The fields after kind are
    // expected results, where a target of 0 means that no transition was started.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        std::optional<ScriptKind> kind;
        int32_t status;
        bool worldCurrent;
        int32_t vnTarget;
        int32_t worldTarget;
        // Seconds are not named in the code, but "return" sets 0.25 on the map's own input timer
        // and "quickreturn" leaves it at 0.
        float hold;
        float inputBlock;
        bool runEnded;  // no current script, the script parked on its last line
        bool vnReset;
        bool keepSounds;  // the flag starts set: rows that leave it alone keep it
    };
    // An empty kind, for the row where the line runs outside a script.
    const std::optional<ScriptKind> none;
    // For example, "goto" from a scene returns 2, makes the world current with target 1 and ends
    // the script, while from a loop script it returns 1 and the script goes on. "return" with 2 or
    // 3 keeps the sounds flag; 4 is treated like a plain "return" and clears it.
    const Case cases[] = {
        {"no argument", {}, ScriptKind::Other, 1, false, 0, 0, 0.0f, kUntouched, false, false, true},
        {"goto alone", {"goto"}, ScriptKind::Other, 1, false, 0, 0, 0.0f, kUntouched, false, false, true},
        {"start outside a map script", {"start"}, ScriptKind::Other, 1, false, 0, 0, 0.0f, 0.1f, true, false, true},
        {"start in a map script", {"start"}, ScriptKind::Map, 2, false, 1, 0, 0.0f, 0.1f, true, false, true},
        {"return from a map script", {"return"}, ScriptKind::Map, 2, false, 1, 0, 0.0f, 0.1f, true, false, true},
        {"return from a scene", {"return"}, ScriptKind::Other, 1, true, 0, 0, 0.25f, 0.1f, true, true, false},
        {"quickreturn from a scene", {"quickreturn"}, ScriptKind::Other, 1, true, 0, 0, 0.0f, 0.0f, true, true, false},
        {"return 1", {"return", "1"}, ScriptKind::Other, 1, true, 0, 0, 0.25f, 0.1f, true, true, false},
        {"return 2", {"return", "2"}, ScriptKind::Other, 1, true, 0, 0, 0.25f, 0.1f, true, true, true},
        {"return 3", {"return", "3"}, ScriptKind::Other, 1, true, 0, 0, 0.25f, 0.1f, true, true, true},
        {"quickreturn 3", {"quickreturn", "3"}, ScriptKind::Other, 1, true, 0, 0, 0.0f, 0.0f, true, true, true},
        {"return 4 is no music mode",
         {"return", "4"},
         ScriptKind::Other,
         1,
         true,
         0,
         0,
         0.25f,
         0.1f,
         true,
         true,
         false},
        {"return from a loop script",
         {"return", "2"},
         ScriptKind::Loop,
         1,
         false,
         0,
         0,
         0.0f,
         kUntouched,
         false,
         false,
         true},
        {"return with no script", {"return"}, none, 1, false, 0, 0, 0.0f, kUntouched, false, false, false},
        {"another word", {"stay"}, ScriptKind::Other, 1, false, 0, 0, 0.0f, 0.1f, true, false, true},
        {"goto", {"goto", "4"}, ScriptKind::Other, 2, true, 0, 1, 0.0f, 0.1f, true, false, true},
        {"next", {"next"}, ScriptKind::Other, 2, true, 0, 2, 0.0f, 0.1f, true, false, true},
        {"goto from a loop script", {"goto", "1"}, ScriptKind::Loop, 1, true, 0, 1, 0.0f, 0.1f, false, false, false},
    };
    for (const Case& c : cases) {
        // A fresh map for each row, as the hold timer and the player would otherwise carry over.
        MakeLevel();
        world.transitionTarget = 0;
        // Set before the line, so a row that expects false proves that the command cleared it.
        vn.keepSounds = true;
        gSettings->vnCursor = true;
        StartScene(c.kind);
        // The counter runs on through the rows, so a reset is seen as a difference from this
        // value.
        const int32_t resets = vn.resetCount;
        // Starts as true and must be false after every row, even those that only report an error.
        engine.autoContinue = true;

        EXPECT_EQ(RunMap(c.arguments), c.status) << c.name;
        EXPECT_EQ(CurrentGameState == &world, c.worldCurrent) << c.name;
        EXPECT_EQ(vn.transitionTarget, c.vnTarget) << c.name;
        EXPECT_EQ(world.transitionTarget, c.worldTarget) << c.name;
        EXPECT_FLOAT_EQ(world.map->inputBlockTimer, c.hold) << c.name;
        EXPECT_FLOAT_EQ(gRenderer->input.blockTimer, c.inputBlock) << c.name;
        // The name is also empty in the row that had no script to begin with.
        EXPECT_EQ(engine.currentScript.empty(), c.runEnded || !c.kind) << c.name;
        // Without a kind, "S" is still the script of an earlier row, so its position says nothing
        // about this one.
        if (c.kind) {
            EXPECT_EQ(engine.scripts["S"].nextLine, c.runEnded ? 3 : 2) << c.name;
        }
        EXPECT_EQ(gSettings->vnCursor, !c.runEnded) << c.name;
        EXPECT_EQ(vn.resetCount != resets, c.vnReset) << c.name;
        // Only a reset touches the fade; in other rows it is not checked.
        if (c.vnReset) {
            EXPECT_FLOAT_EQ(vn.fade, 0.0f) << c.name;
        }
        EXPECT_EQ(vn.keepSounds, c.keepSounds) << c.name;
        EXPECT_FALSE(engine.autoContinue) << c.name;
    }
    // The log is not cleared between rows, so both reports are searched for in the text of the
    // whole run.
    EXPECT_NE(LogText().find("[Script Error] S.script : Not enough parameters specified with 'map' command\n"),
              std::string::npos);
    EXPECT_NE(LogText().find("[Script Error] S.script : Not enough parameters specified with 'map goto' command\n"),
              std::string::npos);
}

TEST_F(MapCommandTest, GotoTakesTheLevelNumberAndPutsAwayAWeaponThePlayerCannotHold)
{
    struct Case {
        int32_t slot;
        bool owned;
        int32_t after;
    };
    // An unowned slot 3 becomes -1, no weapon. So does slot 5, which is owned but lies past the
    // five definitions. Slot 0 is a real slot and is kept when owned.
    const Case cases[] = {{3, true, 3}, {3, false, -1}, {5, true, -1}, {-1, true, -1}, {0, true, 0}};
    for (const Case& c : cases) {
        MakeLevel();
        Player& player = *world.map->player;
        player.currentWeapon = c.slot;
        // -1 is not a place in the weapon list, so there is nothing to mark as owned.
        if (c.slot >= 0)
            player.weapons[static_cast<size_t>(c.slot)].owned = c.owned;
        StartScene(ScriptKind::Other);
        EXPECT_EQ(RunMap({"goto", "4"}), 2);
        EXPECT_EQ(player.currentWeapon, c.after) << c.slot << " owned " << c.owned;
        // The level is handed on as the text of the word, not as a number.
        EXPECT_EQ(world.transitionArgument, "4");
    }
}

TEST_F(MapCommandTest, WithoutALevelOnlyALevelChangeActsAndNoMusicOrWeaponIsTouched)
{
    // Without a map "return" has nowhere to go: it warns, and both the scene and its script stay
    // as they were.
    world.map.reset();
    StartScene(ScriptKind::Other);
    EXPECT_EQ(RunMap({"return", "1"}), 1);
    EXPECT_EQ(CurrentGameState, &vn);
    EXPECT_EQ(engine.currentScript, "S");
    EXPECT_EQ(LogText(), "[Script Warning] S.script : 'map' needs a running level\n");

    // A level change has no level to fade out of: the world loads the level at its next late
    // update, so it warns of nothing.
    ClearLog();
    EXPECT_EQ(RunMap({"goto", "1.5"}), 2);
    EXPECT_EQ(CurrentGameState, &world);
    // The level word is cut to a whole number, so 1.5 asks for level 1.
    EXPECT_EQ(world.pendingLevel, 1);
    EXPECT_TRUE(engine.currentScript.empty());
    EXPECT_FALSE(world.music.Exists());
    // The line before ended the script and made the world current, so the scene has to be set up
    // again.
    StartScene(ScriptKind::Other);
    world.currentLevel = 2;
    EXPECT_EQ(RunMap({"next"}), 2);
    // "next" counts from the current level: 2 + 1 = 3.
    EXPECT_EQ(world.pendingLevel, 3);
    // Still 0, because the request goes through pendingLevel and no transition is started.
    EXPECT_EQ(world.transitionTarget, 0);
    EXPECT_EQ(LogText(), "");
    // Takes the request back before the states are closed.
    world.pendingLevel = -1;
}

TEST_F(MapCommandTest, ReturnHandsTheScenesMusicToTheLevelOrBringsBackTheLevelsOwn)
{
    // "return 1": the scene's music plays on in the world, and the scene lets go of it.
    world.music.Play(levelMusic);
    // The two numbers are volume and balance. The scene's music gets other values, so the checks
    // can tell whose settings the world ends up with.
    world.music.Start(1.0f, 0.5f);
    vn.music.Play(sceneMusic);
    vn.music.Start(0.5f, 0.75f);
    StartScene(ScriptKind::Other);
    RunMap({"return", "1"});
    EXPECT_EQ(world.music.path, sceneMusic);
    EXPECT_TRUE(world.music.IsPlaying());
    EXPECT_FLOAT_EQ(world.music.Volume(), 0.5f);
    EXPECT_FLOAT_EQ(world.music.Balance(), 0.75f);
    // The music handed over is also set to start again when it ends.
    EXPECT_TRUE(world.music.restartWhenEnded);
    EXPECT_FALSE(vn.music.Exists());

    // A plain "return" brings back the level's own music, loaded but not started.
    StartScene(ScriptKind::Other);
    RunMap({"return"});
    EXPECT_EQ(world.music.path, levelMusic);
    EXPECT_TRUE(world.music.Exists());
    EXPECT_FALSE(world.music.IsPlaying());

    // "return 1" from a scene without music: the level's music stays and plays on.
    StartScene(ScriptKind::Other);
    // An empty path stands for a scene without music, so there is nothing to hand over.
    vn.music.path.clear();
    RunMap({"return", "1"});
    EXPECT_EQ(world.music.path, levelMusic);
    // The music was loaded but silent after the plain "return", so this line has started it.
    EXPECT_TRUE(world.music.IsPlaying());
}

TEST_F(MapCommandTest, ReturnThreeLeavesTheScenesSoundsPlayingAndReturnOneStopsThem)
{
    Sound* bell = LoadSound(WriteTone("Sounds/Bell.wav", TestTone{}));
    ASSERT_NE(bell, nullptr);
    // A looping sound does not end by itself, so if it has stopped, the command stopped it.
    bell->SetLooping(true);
    for (const char* word : {"3", "1"}) {
        // Started in both rounds, so the second does not depend on how the first left it.
        bell->Start();
        ASSERT_TRUE(bell->IsPlaying());
        StartScene(ScriptKind::Other);
        RunMap({"return", word});
        // The word is made a string because comparing two character pointers would compare
        // addresses, not text.
        EXPECT_EQ(bell->IsPlaying(), std::string(word) == "3") << word;
    }
    // The test loaded the sound itself and releases it while the sound system is still up.
    ReleaseSound(bell);
}

}  // namespace
