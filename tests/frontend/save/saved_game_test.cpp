/*
 * Builds the text of a save from an example game, reads it back through a parser that is given the
 * known maps and scripts, and compares every part that was set. Damaged files are made by altering
 * that same good text, so the line numbers in the expected errors follow from the example's
 * layout. The tests share a fixture whose check tells the parser whether a level runs, which
 * changes what it accepts. The last test needs no fixture and covers the writing and reading of
 * single numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <string>
#include <vector>

#include "block_text.h"

#include "definitions/records/map_info.h"
#include "frontend/save/save_numbers.h"
#include "frontend/save/saved_game.h"
#include "script/script_engine.h"
#include "support/script_lines.h"

namespace {

// A scene with one picture, one fade on it, a deferred command and typed text on line 2 of "Intro".
const std::vector<std::string> kScene = {
    "vnstate",
    "Intro",
    "texture Hall Scenes/Hall.png",
    "object Hall 0 0 1280 720 0 0 0",
    "controller FADE FADE 1 0 0 0 1 0.5 1 1",
    "deferred give Key1 ",
    "data Hall 0 none 1 2 255 200 100 12.75 Intro none none 0",
};

// No weapon definitions: the keys, the player line and no fired trigger; then the empty blocks of the
// enemies and decorations, pickups, projectiles, doors, lights, heads-up display, weapon values, scripts, shaders,
// carried weapons, sounds.
const std::string kLaterBlocks =
    "0 0 0\n0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n0\n\n0\n0\n0\n0\n0\n"
    "0\n0\n0\n\n0\n0\ndefault\n0\n0\n\n";

// The map and the scene's script carry the names the fixture registers, so the text passes the
// check unaltered. The variables cover a value with blanks and quotes, a plain one and an empty
// one.
SavedGame ExampleGame()
{
    SavedGame game;
    game.nextEntityId = 42;
    game.mapFile = "Keep.map";
    game.musicPath = "Data/Music/Keep.ogg";
    game.playerName = "Player";
    game.visualNovel = true;
    game.sceneLines = kScene;
    game.scriptLines = {"scriptstate", "index 3", "keep", "timeout 0"};
    game.levelVariables = {{"map.note", "two words \"quoted\""}, {"map.visits", "1"}};
    game.gameVariables = {{"global.empty", ""}};
    return game;
}

// The check holds pointers to the two other members, so a test can change the levels or scripts
// and the next parse sees it.
class SavedGameTest : public ::testing::Test {
protected:
    SavedGameTest()
    {
        levels.emplace_back().mapFile = "Keep.map";
        engine.scripts["Intro"] = ScriptOfLines({"__DUMMY__", "bg Hall", "text \"Hello there\""});
        // With no level running, the map of a save has to be among the levels; a test that wants
        // the other case sets the flag itself.
        check = {&levels, false, &engine};
    }

    std::vector<MapInfo> levels;
    ScriptEngine engine;
    SaveCheck check;
};

TEST_F(SavedGameTest, WritesTheBlocksInOrderAndReadsThemBack)
{
    const std::string text = FormatSavedGame(ExampleGame());
    EXPECT_EQ(text,
              "42\nKeep.map\nData/Music/Keep.ogg\nPlayer\n1\n"
              "vnstate\nIntro\ntexture Hall Scenes/Hall.png\nobject Hall 0 0 1280 720 0 0 0\n"
              "controller FADE FADE 1 0 0 0 1 0.5 1 1\ndeferred give Key1 \n"
              "data Hall 0 none 1 2 255 200 100 12.75 Intro none none 0\nend\n"
              "scriptstate\nindex 3\nkeep\ntimeout 0\nend\n"
              "2\nmap.note \\\"two words \\\"quoted\\\"\"\nmap.visits 1\n"
              "1\nglobal.empty \n"
                  + kLaterBlocks);

    // A file that went through a text-mode copy reads alike.
    std::string crlf;
    // Each "\n" becomes "\r\n". The carriage return must not end up in a value: "global.empty" has
    // to read as an empty string, not as "\r".
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& file : {text, crlf}) {
        // A new object for each text, so the second pass can't succeed on values left by the
        // first.
        SavedGame read;
        std::string error;
        ASSERT_TRUE(ParseSavedGame(file, check, read, error)) << error;
        const SavedGame expected = ExampleGame();
        EXPECT_EQ(read.nextEntityId, 42u);
        EXPECT_EQ(read.mapFile, expected.mapFile);
        EXPECT_EQ(read.musicPath, expected.musicPath);
        EXPECT_EQ(read.playerName, expected.playerName);
        EXPECT_TRUE(read.visualNovel);
        EXPECT_EQ(read.sceneLines, expected.sceneLines);
        EXPECT_EQ(read.scriptLines, expected.scriptLines);
        EXPECT_EQ(read.levelVariables, expected.levelVariables);
        EXPECT_EQ(read.gameVariables, expected.gameVariables);
    }
}

TEST_F(SavedGameTest, AWorldSaveHasLoneEndLinesAndNoScene)
{
    SavedGame game;
    game.mapFile = "Keep.map";
    const std::string text = FormatSavedGame(game);
    EXPECT_EQ(text, "1\nKeep.map\n\n\n0\nend\nend\n0\n0\n" + kLaterBlocks);
    SavedGame read;
    std::string error;
    ASSERT_TRUE(ParseSavedGame(text, check, read, error)) << error;
    EXPECT_FALSE(read.visualNovel);
    EXPECT_TRUE(read.sceneLines.empty());
    EXPECT_TRUE(read.scriptLines.empty());
}

TEST_F(SavedGameTest, ADamagedFileIsRefusedWithTheLineAndWhatWasExpected)
{
    const std::string good = FormatSavedGame(ExampleGame());
    // Each call starts from the untouched good text, so a case holds one kind of damage only.
    const auto replaced = [&](const std::string& from, const std::string& to) { return Replaced(good, from, to); };
    struct Case {
        const char* name;
        std::string text;
        bool levelRunning;
        std::string error;  // empty: accepted
    };
    const Case cases[] = {
        {"no digits in the object number", "x" + good, false, "line 1: expected the next object number, found \"x42\""},
        {"a sign on the object number", "-" + good, false, "line 1: expected the next object number, found \"-42\""},
        {"a sign after blanks", " -" + good, false, "line 1: expected the next object number, found \" -42\""},
        {"unknown map, no level", replaced("Keep.map", "Gone.map"), false,
         "line 2: expected a map file named in \"Maps.dat\" (no level runs), found \"Gone.map\""},
        {"unknown map, a level runs", replaced("Keep.map", "Gone.map"), true, ""},
        {"flag without digits", replaced("Player\n1\n", "Player\nyes\n"), false,
         "line 5: expected the scene flag, found \"yes\""},
        {"cut in the scene block", good.substr(0, good.find("deferred")), false,
         "line 11: expected \"end\" closing the scene block (the file ends)"},
        {"cut in the script block", good.substr(0, good.find("keep")), false,
         "line 16: expected \"end\" closing the script block (the file ends)"},
        {"level count abc", replaced("end\n2\n", "end\nabc\n"), false,
         "line 19: expected the count of the level's variables, found \"abc\""},
        {"negative count", replaced("end\n2\n", "end\n-2\n"), false,
         "line 19: expected the count of the level's variables, found \"-2\""},
        {"a count line with more than its count", replaced("end\n2\n", "end\n2 1\n"), false,
         "line 19: expected the count of the level's variables, found \"2 1\""},
        {"a variable line without a value", replaced("map.visits 1\n", "map.visits\n"), false,
         "line 21: expected entry 2 of the 2 level's variables (a name and a value), found \"map.visits\""},
        {"a line after the last block", good + "0\n", false,
         "line " + std::to_string(std::count(good.begin(), good.end(), '\n') + 1)
             + ": expected the end of the file after the sounds, found \"0\""},
        {"empty lines after the last block", good + "\n\n", false, ""},
        {"fewer entries than counted", good.substr(0, good.find("1\nglobal.empty \n")) + "3\nglobal.empty \n", false,
         "line 24: expected entry 2 of the 3 game's variables (the file ends)"},
        {"short data line", replaced("Intro none none 0", "Intro none"), false,
         "line 12: expected a data line of thirteen fields whose text line is in the loaded script \"Intro\", "
         "found \"data Hall 0 none 1 2 255 200 100 12.75 Intro none\""},
        {"text line past the script", replaced(" 1 2 255", " 1 3 255"), false,
         "line 12: expected a data line of thirteen fields whose text line is in the loaded script \"Intro\", "
         "found \"data Hall 0 none 1 3 255 200 100 12.75 Intro none none 0\""},
        {"scene script not loaded", replaced("vnstate\nIntro", "vnstate\nOutro"), false,
         "line 12: expected a data line of thirteen fields whose text line is in the loaded script \"Outro\", "
         "found \"data Hall 0 none 1 2 255 200 100 12.75 Intro none none 0\""},
        {"object line cut", replaced("1280 720 0 0 0", "1280"), false,
         "line 9: expected an object line of nine fields, found \"object Hall 0 0 1280\""},
        {"component with a bad number", replaced("1 0.5 1 1", "1 half 1 1"), false,
         "line 10: expected a component line with its type's fields, found \"controller FADE FADE 1 0 0 0 1 half 1 "
         "1\""},
        {"no data line", replaced("data Hall", "date Hall"), false,
         "line 13: expected the scene's data line, found \"end\""},
        {"a world save does not check its scene", replaced("Player\n1\n", "Player\n0\n") + "", false, ""},
        {"an unknown component type is skipped", replaced("FADE FADE", "GLOW FADE"), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The check is shared by all cases, so the flag is set each time and not left over from
        // the case before.
        check.levelRunning = c.levelRunning;
        SavedGame read;
        std::string error;
        EXPECT_EQ(ParseSavedGame(c.text, check, read, error), c.error.empty());
        // An accepted file must also leave the error empty, not just return true.
        EXPECT_EQ(error, c.error);
    }
}

// Numbers of the scene and script blocks are read as every saved number is: one that is not finite,
// or a position that holds no number, reads as 0, and the load says so.
TEST_F(SavedGameTest, SceneAndScriptNumbersThatReadAsZeroAreNoted)
{
    // Five numbers are spoiled, one on each of five lines. Unlike the word "half" in a component,
    // which refuses the file, these let the load go on.
    std::string text = FormatSavedGame(ExampleGame());
    text = Replaced(text, "object Hall 0 0", "object Hall -nan 0");
    text = Replaced(text, "FADE FADE 1 0 0 0 1 0.5 1 1", "FADE FADE 1 0 0 0 1 0.5 inf 1");
    text = Replaced(text, "100 12.75 Intro", "100 nan Intro");
    text = Replaced(text, "index 3", "index abc");
    text = Replaced(text, "timeout 0", "timeout -inf");
    SavedGame read;
    std::string error;
    ASSERT_TRUE(ParseSavedGame(text, check, read, error)) << error;
    // Notes come in the order of the file, and words are counted from 1 with the line's keyword as
    // the first: in "object Hall -nan" the bad number is word 3. The wording tells a value that is
    // not finite from text that is no number.
    EXPECT_EQ(read.notes, (std::vector<std::string>{
                              "line 9: word 3 of scene object \"Hall\" holds \"-nan\", no finite number; 0 is used",
                              "line 10: word 10 of the FADE component of scene object \"Hall\" holds \"inf\", no "
                              "finite number; 0 is used",
                              "line 12: word 10 of the scene's data line holds \"nan\", no finite number; 0 is used",
                              "line 15: word 2 of the script's index line holds \"abc\", no number; 0 is used",
                              "line 17: word 2 of the script's timeout line holds \"-inf\", no finite number; 0 is "
                              "used",
                          }));

    // Without a scene the script block is not read, and says nothing.
    text = Replaced(text, "Player\n1\n", "Player\n0\n");
    // The same object is read into again, so this also shows that a parse drops the five notes of
    // the one before.
    ASSERT_TRUE(ParseSavedGame(text, check, read, error)) << error;
    EXPECT_TRUE(read.notes.empty());
}

TEST(SaveNumbers, FormsAndReaders)
{
    // Six significant digits are written, and an exponent is used once the number needs more than
    // six digits before the point, so 2500000 turns into "2.5e+06".
    EXPECT_EQ(SaveStreamFloat(1.0f / 3.0f), "0.333333");
    EXPECT_EQ(SaveStreamFloat(2500000.0f), "2.5e+06");
    EXPECT_EQ(SaveStreamFloat(384.0f), "384");
    EXPECT_EQ(SaveNumber(2.5f), "2.5");
    EXPECT_EQ(SaveNumber(-1.0f), "-1");
    // Leading blanks are skipped and the fraction is cut towards zero, giving -12 and not -13.
    EXPECT_EQ(ReadSaveInteger(" -12.75"), -12);
    EXPECT_EQ(ReadSaveInteger("abc"), std::nullopt);
    EXPECT_EQ(ReadSaveInteger("99999999999999999999"), std::nullopt);
    EXPECT_EQ(ReadSaveUnsigned("0x10"), 16u);
    EXPECT_EQ(ReadSaveUnsigned(""), std::nullopt);
    // A value past the 32-bit range is held at the limit, here 2147483647, while the wider reader
    // above gives nothing for a number too big for it.
    EXPECT_EQ(ReadSaveInt32("5000000000"), std::numeric_limits<int32_t>::max());
    // A count takes digits only: a sign, even a plus, or a trailing blank makes it no count.
    EXPECT_EQ(ReadSaveCount("-1"), std::nullopt);
    EXPECT_EQ(ReadSaveCount("7"), 7u);
    EXPECT_EQ(ReadSaveCount("+7"), std::nullopt);
    EXPECT_EQ(ReadSaveCount("7 "), std::nullopt);
    EXPECT_EQ(ReadSaveUnsigned("-5"), std::nullopt);
    EXPECT_EQ(ReadSaveFloat("12.75"), 12.75f);
    EXPECT_EQ(ReadSaveFloat("x"), std::nullopt);
    // A number that is not finite is the game's own arithmetic, not damage: 0, and said so.
    for (const char* text : {"nan", "-nan", "inf", "-inf", "1e39"}) {
        // Starts as true so that the test sees the reader clear it. "1e39" belongs here because
        // the largest float is about 3.4e38.
        bool finite = true;
        EXPECT_EQ(ReadSaveFloat(text, &finite), 0.0f) << text;
        EXPECT_FALSE(finite) << text;
    }
    // Too small for a float: the writer's six digits of the smallest normal float, and denormals.
    EXPECT_EQ(SaveStreamFloat(std::numeric_limits<float>::min()), "1.17549e-38");
    // Cut to six digits, the text lies just below the smallest normal float, 1.17549435e-38, and
    // so reads as a denormal. It must come back as that value, not as 0 or as no number.
    EXPECT_EQ(ReadSaveFloat("1.17549e-38"), 1.17549e-38f);
    EXPECT_EQ(ReadSaveFloat(SaveStreamFloat(1e-40f)), 1e-40f);
    // Too small even for a denormal, it reads as zero. Since -0.0 equals 0.0, the comparison
    // accepts either sign but not a missing number.
    EXPECT_EQ(ReadSaveFloat("-1e-50"), -0.0f);
}

}  // namespace
