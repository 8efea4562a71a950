// "cheat" with the typed-code matching, "unbind", "preload", "cursor", "crosshair" and "keeptrigger".
#include <SFML/Window/Keyboard.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/pack/file_exists.h"
#include "script/script_engine.h"
#include "states/cheat_codes.h"
#include "support/command_recorder.h"
#include "support/image_bytes.h"
#include "support/script_lines.h"
#include "world/map.h"
#include "script_level_fixture.h"

namespace {

// Runs one command or one typed key at a time on the level fixture, with scripts written to the
// data folder where a test needs them.
class SmallCommandsTest : public ScriptLevelTest {
protected:
    int32_t Run(const std::string& word, std::vector<std::string> arguments = {})
    {
        // Cleared first so that the check below proves the command itself set it, and not an
        // earlier one.
        engine.continueRunning = false;
        const int32_t status = engine.Execute(word, std::move(arguments));
        EXPECT_TRUE(engine.continueRunning) << word;
        return status;
    }
    static void WriteScript(const std::string& name, const std::string& text)
    {
        WriteFileBytes("Data/Scripts/" + name + ".script", text);
    }
    // One frame in which only this key went down, then the code matching of that frame.
    void Type(int key)
    {
        // The empty poll releases all keys first. Without it a second press of the same key would
        // look like a key still held and would not be typed again.
        Poll({});
        Poll({key});
        MatchTypedCheatCodes(player(), input());
    }
};

TEST_F(SmallCommandsTest, CheatLoadsItsScriptOnceCutsTheExtensionAndRepointsACode)
{
    WriteScript("Win", "a=1\n");
    WriteScript("Lose", "a=2\n");
    // The extension is cut whatever its case, so the file Win.script is loaded and registered as
    // "Win".
    EXPECT_EQ(Run("cheat", {"xyzzy", "Win.SCRIPT"}), 1);
    EXPECT_EQ(engine.cheatBindings, (std::map<std::string, std::string>{{"xyzzy", "Win"}}));
    ASSERT_TRUE(engine.HasScript("Win"));
    EXPECT_EQ(engine.scripts.at("Win").kind, ScriptKind::Other);

    // The 3 serves as a mark: reading the script again would replace the entry and lose it.
    engine.scripts.at("Win").nextLine = 3;  // loaded already: not read again
    Run("cheat", {"other", "Win"});
    EXPECT_EQ(engine.scripts.at("Win").nextLine, 3);
    Run("cheat", {"xyzzy", "Lose.script"});
    EXPECT_EQ(engine.cheatBindings.at("xyzzy"), "Lose");
    EXPECT_EQ(engine.cheatBindings.at("other"), "Win");

    // A script that does not load registers nothing and leaves the code where it pointed.
    ClearLog();
    Run("cheat", {"xyzzy", "Missing"});
    Run("cheat", {"new", "../../Win"});
    Run("cheat", {"alone"});
    // Only "xyzzy" and "other" remain. The script that was not found, the refused path and the
    // call with one word added no code.
    EXPECT_EQ(engine.cheatBindings.size(), 2u);
    EXPECT_EQ(engine.cheatBindings.at("xyzzy"), "Lose");
    EXPECT_FALSE(engine.HasScript("Missing"));
    const std::string log = LogText();
    EXPECT_NE(log.find("Refused"), std::string::npos) << log;
    EXPECT_NE(log.find(Error("Not enough parameters specified with 'cheat' command")), std::string::npos) << log;
}

TEST_F(SmallCommandsTest, TypedCodesFireTheFirstCodeInByteOrderAndEmptyTheRing)
{
    CommandRecorder recorder(engine, {"mark"});
    engine.scripts["Long"] = ScriptOfLines({"mark Long", "halt"});
    engine.scripts["Short"] = ScriptOfLines({"mark Short", "halt"});
    // After A and B the ring holds "ab", which contains both codes. The map is sorted by bytes,
    // "ab" before "b", so Long runs and Short does not.
    engine.cheatBindings = {{"ab", "Long"}, {"b", "Short"}};
    // Set to a real index so that the -1 below shows the cheat cleared it.
    player().sceneCellTrigger = 3;

    Type(sf::Keyboard::A);
    EXPECT_TRUE(recorder.executed.empty());
    Type(sf::Keyboard::B);
    ASSERT_EQ(recorder.executed.size(), 1u);
    EXPECT_EQ(recorder.executed[0].arguments, std::vector<std::string>{"Long"});
    // A matched code also switches from the level to the novel state, where its script runs.
    EXPECT_EQ(CurrentGameState, &vn);
    EXPECT_EQ(player().sceneCellTrigger, -1);
    EXPECT_EQ(player().cheatBuffer->ToString(), "");

    // With shift held the letter is upper case and matches no code; a key that is no text key is
    // not typed.
    CurrentGameState = &world;
    Poll({});
    Poll({sf::Keyboard::LShift, sf::Keyboard::B});
    MatchTypedCheatCodes(player(), input());
    Type(sf::Keyboard::Space);
    EXPECT_EQ(player().cheatBuffer->ToString(), "B");
    EXPECT_EQ(recorder.executed.size(), 1u);
}

TEST_F(SmallCommandsTest, AnEmptyCodeFiresAtTheFirstKeyAndALongerOneThanTheRingNever)
{
    CommandRecorder recorder(engine, {"mark"});
    engine.scripts["Any"] = ScriptOfLines({"mark Any", "halt"});
    // The ring holds 128 characters, so a code of 129 can never fit. The 130 presses are more than
    // the code's length and would match it in a longer ring.
    engine.cheatBindings = {{std::string(129, 'a'), "Any"}};
    for (int i = 0; i < 130; ++i)
        Type(sf::Keyboard::A);
    EXPECT_TRUE(recorder.executed.empty());
    EXPECT_EQ(player().cheatBuffer->ToString(), std::string(128, 'a'));

    engine.cheatBindings = {{"", "Any"}};
    MatchTypedCheatCodes(player(), input());  // no key went down this frame: the ring still matches
    EXPECT_EQ(recorder.executed.size(), 1u);
    Type(sf::Keyboard::Num1);
    EXPECT_EQ(recorder.executed.size(), 2u);
}

TEST_F(SmallCommandsTest, UnbindDropsOnlyTheEnginesBinding)
{
    const int f1 = input().GetKeyCode("f1");
    engine.keyBindings = {{f1, "Help"}, {input().GetKeyCode("a"), "A"}};
    // The settings keep their own table from script to key, which must survive the command.
    settings.scriptBindings = {{"Help", "f1"}};
    Run("unbind");
    Run("unbind", {"nokey"});
    // Neither the call without a key nor the unknown key name removed anything; each only logs its
    // error.
    EXPECT_EQ(engine.keyBindings.size(), 2u);
    Run("unbind", {"f1"});
    // A valid key without a binding is no error, so the log below holds just two messages.
    Run("unbind", {"f2"});  // nothing bound there
    EXPECT_EQ(engine.keyBindings, (std::map<int32_t, std::string>{{input().GetKeyCode("a"), "A"}}));
    EXPECT_EQ(settings.scriptBindings.at("Help"), "f1");
    EXPECT_EQ(LogText(), Error("No parameters specified with 'unbind' command")
                             + Error("Invalid keyname specified with 'unbind' command"));
}

TEST_F(SmallCommandsTest, PreloadAndCursorAndKeepTrigger)
{
    // Accepted with or without words, and the script carries on.
    EXPECT_EQ(Run("preload", {"a", "b"}), 1);
    EXPECT_EQ(Run("preload"), 1);

    struct Case {
        std::string value;
        bool start, shown;
    };
    // The number is rounded down and anything but 0 shows the cursor: 0.5 gives 0 and hides it,
    // -0.5 gives -1 and shows it, and "x" reads as 0. Each case starts from the opposite value, so
    // a command that did nothing would fail.
    for (const Case& c :
         {Case{"0.5", true, false}, Case{"-0.5", false, true}, Case{"1", false, true}, Case{"x", true, false}}) {
        settings.vnCursor = c.start;
        Run("cursor", {c.value});
        EXPECT_EQ(settings.vnCursor, c.shown) << c.value;
    }
    settings.vnCursor = true;
    Run("cursor");
    // Without a value the setting stays as it was.
    EXPECT_TRUE(settings.vnCursor);
    EXPECT_EQ(LogText(), "[Script/FSM Error] Failed to convert 'x' to a number\n"
                             + Error("No parameters specified with 'cursor' command"));

    // The spot that started the scene stays for the next update; the one after uses it up.
    Map& map = *world.map;
    const MapTrigger spot{96, 0, 160, 0};
    map.cellTriggers = {spot};
    // Marks the only spot, index 0, as the one that fired.
    map.firedTriggerIndex = 0;
    Run("keeptrigger");
    EXPECT_TRUE(vn.keepTrigger);
    map.Update(0.01f);
    EXPECT_EQ(map.cellTriggers, std::vector<MapTrigger>{spot});
    // A kept spot is not listed among the fired ones either.
    EXPECT_TRUE(map.firedCellTriggers.empty());
    EXPECT_FALSE(vn.keepTrigger);
    // The first update cleared keepTrigger. With the spot marked as fired again, this update has
    // nothing to hold it back and removes it.
    map.firedTriggerIndex = 0;
    map.Update(0.01f);
    EXPECT_TRUE(map.cellTriggers.empty());
}

TEST_F(SmallCommandsTest, CrosshairDefaultIsTheDataFoldersAndAnyOtherPathIsTakenAsWritten)
{
    // The two images differ in size, 6 by 4 and 8 by 8, so the size tells which file was loaded.
    WriteFileBytes("Data/HUD/Crosshair.png", PngBytes(6, 4));
    WriteFileBytes("HUD/Crosshair.png", PngBytes(8, 8));
    FileExists("Data/HUD/Crosshair.png", FileLookup::DataSource, ExistsMode::Refresh);  // the store looked first
    // Emptied so that the image checked below must come from the command.
    store->crosshair.reset();
    Run("crosshair", {"default"});
    ASSERT_NE(store->crosshair, nullptr);
    EXPECT_EQ(store->crosshair->getSize(), sf::Vector2u(6, 4));

    // Outside the data folder: refused, and the crosshair is gone.
    ClearLog();
    Run("crosshair", {"HUD/Crosshair.png"});
    EXPECT_EQ(store->crosshair, nullptr);
    EXPECT_NE(LogText().find("Refused"), std::string::npos) << LogText();

    // The path is used with its "Data/" prefix as written; the command does not add the folder
    // itself.
    Run("crosshair", {"Data/HUD/Crosshair.png"});
    ASSERT_NE(store->crosshair, nullptr);
    Run("crosshair");
    // A call without a path logs its error and leaves the loaded crosshair in place.
    EXPECT_NE(store->crosshair, nullptr);
    EXPECT_NE(LogText().find(Error("No parameters specified with 'crosshair' command")), std::string::npos);
}

}  // namespace
