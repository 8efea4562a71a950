// A script's 0/0 must never make a game unloadable: the commands that keep a number refuse one that
// is not finite, the writer keeps 0 in its place, and a file that holds one all the same loads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "definitions/records/map_info.h"
#include "frontend/save/save_level_fixture.h"
#include "script/script_engine.h"
#include "support/image_bytes.h"

namespace {

// A number the game keeps and saves, the command that sets it ("V" stands for the value) and the
// word of the file that holds it, as the writer and the reader name it.
struct KeptNumber {
    const char* name;
    std::vector<std::string> command;
    std::function<float&()> value;
    std::string writtenAs;
    std::string readAs;
};

class NonFiniteNumbersTest : public SaveLevelTest {
protected:
    void SetUp() override
    {
        SaveLevelTest::SetUp();
        WriteFileBytes(DataFolder + "HUD/Bar.png", PngBytes(8, 8));
        Start();
        // Each number exists before the test touches it.
        engine.Execute("hud", {"image", "Bar", "0.25", "0.5", "1", "HUD/Bar.png"});
        engine.Execute("hud", {"text", "Hint", "hello", "12"});
        Level().mapVariables["map.mark"] = "kept";
        ClearLog();
    }

    std::vector<KeptNumber> KeptNumbers()
    {
        return {
            {"HUD image place",
             {"hud", "image", "Bar", "V", "0.5", "1", "HUD/Bar.png"},
             [this]() -> float& { return store->hudImages.at("Bar").x; },
             "word 2 of HUD image \"Bar\"",
             "word 2 of HUD image 1 of 1"},
            {"HUD text size",
             {"hud", "text", "Hint", "hello", "V"},
             [this]() -> float& { return store->hudTexts.at("Hint").size; },
             "word 3 of HUD text \"Hint\"",
             "word 3 of HUD text 1 of 1"},
            {"player zoom",
             {"player", "zoom", "V"},
             [this]() -> float& { return Level().player->zoom; },
             "word 20 of the player line",
             "word 20 of the player line"},
            {"player jump height",
             {"player", "jumpheight", "V"},
             [this]() -> float& { return Level().player->jumpSpeed; },
             "word 28 of the player line",
             "word 28 of the player line"},
            {"sun colour",
             {"light", "sun", "colour", "V", "1", "1"},
             [this]() -> float& { return Level().mapInfo->sunLight.diffuse[0]; },
             "word 1 of the sun and ambient light",
             "word 1 of the sun and ambient light"},
        };
    }

    int32_t Run(const KeptNumber& number, const std::string& value)
    {
        std::vector<std::string> arguments(number.command.begin() + 1, number.command.end());
        for (std::string& word : arguments)
            if (word == "V")
                word = value;
        return engine.Execute(number.command[0], arguments);
    }

    // A menu of its own, as a new run would load the file with.
    bool LoadInFreshMenu()
    {
        menu.menu = std::make_unique<Menu>();
        CurrentGameState = &menu;
        return TheMenu().LoadGame(kSlot);
    }

    void ExpectGameBack()
    {
        EXPECT_EQ(CurrentGameState, &world);
        ASSERT_TRUE(world.map && world.map->built);
        EXPECT_EQ(Level().mapVariables["map.mark"], "kept");
    }
};

const char* const kNotFinite[] = {"nan", "inf", "-inf"};

// The text with its one word `from` made `to`, and the number of its line (0: no such word).
std::pair<std::string, int> WithWordReplaced(const std::string& text, const std::string& from, const std::string& to)
{
    std::string result;
    int found = 0;
    int number = 0;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        ++number;
        std::string line = text.substr(start, end - start);
        const std::string padded = " " + line + " ";
        if (const std::size_t at = padded.find(" " + from + " "); at != std::string::npos) {
            line.replace(at, from.size(), to);
            found = found ? -1 : number;
        }
        result += line + "\n";
    }
    return {result, found};
}

TEST_F(NonFiniteNumbersTest, TheCommandsRefuseANumberThatIsNotFinite)
{
    for (const KeptNumber& number : KeptNumbers()) {
        for (const char* text : kNotFinite) {
            SCOPED_TRACE(std::string(number.name) + " " + text);
            ASSERT_EQ(Run(number, "3"), 1);
            ClearLog();
            Run(number, text);
            EXPECT_EQ(number.value(), 3.0f);
            std::string words = number.command[0] + " " + number.command[1];
            if (number.command[0] == "light")
                words += " " + number.command[2];
            EXPECT_EQ(LogText(), "[Script Error] .script : Invalid number specified with '" + words + "' command\n");
        }
    }
}

TEST_F(NonFiniteNumbersTest, TheWriterKeepsZeroAndTheGameLoadsInAFreshMenu)
{
    for (const KeptNumber& number : KeptNumbers()) {
        for (const char* text : kNotFinite) {
            SCOPED_TRACE(std::string(number.name) + " " + text);
            number.value() = std::strtof(text, nullptr);  // as the game's own arithmetic left it
            ASSERT_TRUE(TheMenu().SaveGame(kSlot));
            EXPECT_EQ(LogText(),
                      "Saved game: " + number.writtenAs + " is \"" + text + "\", no finite number; 0 is saved\n");
            number.value() = 5.0f;

            ClearLog();
            ASSERT_TRUE(LoadInFreshMenu()) << LogText();
            EXPECT_EQ(LogText(), "");
            ExpectGameBack();
            EXPECT_EQ(number.value(), 0.0f);
            ClearLog();
        }
    }
}

// Files written before the writer kept 0 hold the number as the stream printed it.
TEST_F(NonFiniteNumbersTest, AnOlderFileWithNanLoadsWithALineInTheLog)
{
    for (const KeptNumber& number : KeptNumbers()) {
        SCOPED_TRACE(number.name);
        ASSERT_EQ(Run(number, "4321"), 1);
        ASSERT_TRUE(TheMenu().SaveGame(kSlot));
        const auto [older, line] = WithWordReplaced(Saved(), "4321", "-nan");
        ASSERT_GT(line, 0) << Saved();
        WriteFileBytes(kSlot, older);

        ClearLog();
        ASSERT_TRUE(LoadInFreshMenu()) << LogText();
        EXPECT_EQ(LogText(), "Saved game: line " + std::to_string(line) + ": " + number.readAs
                                 + " holds \"-nan\", no finite number; 0 is used\n");
        ExpectGameBack();
        EXPECT_EQ(number.value(), 0.0f);
    }
}

}  // namespace
