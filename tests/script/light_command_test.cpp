/*
 * Runs "light" script lines through the engine and checks the lights of the level, its light
 * version, and the sun and ambient values of its map info. Lights are found by cell, so a line
 * that moves a light also changes the cell that later lines must name. The light version goes up
 * with the lines that are carried out, even those that find no light, and stays put for lines that
 * are refused. Lines given before the level is built take effect when it is.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/log.h"
#include "definitions/records/map_info.h"
#include "level_command_fixture.h"
#include "media/lights/light.h"

namespace {

using Words = std::vector<std::string>;

// Gives the built level a map info owned by the fixture, so tests can read the sun and ambient
// values directly after a line has changed them.
class LightCommandTest : public LevelCommandTest {
protected:
    void SetUp() override
    {
        LevelCommandTest::SetUp();
        // The four components all differ, so a line that changes the wrong one shows up.
        info.ambientColor = {10, 20, 30, 40};
        info.sunLight = {{0.1f, 0.2f, 0.3f, 0.4f}, {1.0f, 2.0f, 3.0f, 0.0f}};
        // The map gets a plain pointer, so info has to stay in place while the level uses it.
        world.map->mapInfo = &info;
    }
    int32_t LightLine(Words arguments) { return Run("light", std::move(arguments)); }
    Map& level() { return *world.map; }
    // Returns the first light after checking that there is one in all. The list holds pointers, so
    // the reference follows the light itself through later moves.
    Light& OnlyLight()
    {
        EXPECT_EQ(level().lights.size(), 1u);
        return *level().lights[0];
    }

    MapInfo info;
};

TEST_F(LightCommandTest, CreateSwitchMoveAndOffsetTheLightOfACellRaisingTheVersionEachTime)
{
    int32_t version = level().lightVersion;
    // The words after "create" are the cell as x, z and level, then range, red, green and blue.
    EXPECT_EQ(LightLine({"create", "10", "5", "0", "256", "255", "128", "0"}), 1);
    Light& light = OnlyLight();
    // Cells are 64 wide and the light sits in the middle: 10 * 64 + 32 = 672 and 5 * 64 + 32 =
    // 352. On level 0 its height is 48.
    EXPECT_EQ(light.position, sf::Vector3f(672.0f, 48.0f, 352.0f));
    EXPECT_FLOAT_EQ(light.range, 320.0f);
    // The range is kept twice: switching off sets range to 0, and switching on brings it back from
    // storedRange.
    EXPECT_FLOAT_EQ(light.storedRange, 320.0f);
    EXPECT_EQ(light.colour, sf::Vector3f(1.0f, 128.0f / 255.0f, 0.0f));
    EXPECT_EQ(level().lightVersion, ++version);

    LightLine({"status", "off", "10", "5", "0"});
    EXPECT_FLOAT_EQ(light.range, 0.0f);
    LightLine({"status", "on", "10", "5", "0"});
    EXPECT_FLOAT_EQ(light.range, 320.0f);
    // "dim" is neither on nor off, so the range stays, yet the line still counts towards the
    // version.
    LightLine({"status", "dim", "10", "5", "0"});
    EXPECT_FLOAT_EQ(light.range, 320.0f);
    EXPECT_EQ(level().lightVersion, version += 3);

    // The words after the cell are x, z, height; the light then lies in another cell.
    LightLine({"move", "10", "5", "0", "32", "0", "16"});
    // The move adds to the position: 672 + 32 = 704 and 48 + 16 = 64. That is cell 704 / 64 = 11
    // on level 64 / 64 = 1, with z unchanged at 5.
    EXPECT_EQ(light.position, sf::Vector3f(704.0f, 64.0f, 352.0f));
    // The old cell is empty now, so this line finds nothing to switch off.
    LightLine({"status", "off", "10", "5", "0"});
    EXPECT_FLOAT_EQ(light.range, 320.0f);
    LightLine({"status", "off", "11", "5", "1"});
    EXPECT_FLOAT_EQ(light.range, 0.0f);

    LightLine({"offset", "11", "5", "1", "1", "0", "0"});
    // An offset replaces the one before it, so the same line twice still gives 64 and not 128.
    LightLine({"offset", "11", "5", "1", "1", "0", "0"});
    EXPECT_EQ(light.offset, sf::Vector3f(64.0f, 0.0f, 0.0f));
    LightLine({"offset", "11", "5", "1", "0", "2", "0.5"});
    // Offsets count in cells of 64 in the order x, z, height: 2 * 64 = 128 lands in z and 0.5 * 64
    // = 32 in y.
    EXPECT_EQ(light.offset, sf::Vector3f(0.0f, 32.0f, 128.0f));
    // Six lines since the last check: one move, two switches and three offsets.
    EXPECT_EQ(level().lightVersion, version += 6);

    // No light in the cell: nothing found, the version goes up all the same.
    LightLine({"move", "30", "30", "0", "1", "1", "1"});
    EXPECT_EQ(level().lightVersion, version + 1);
    EXPECT_EQ(LogText(), "");
}

TEST_F(LightCommandTest, ColourBytesKeepTheLowBitsAndTheFirstLightOfACellIsTaken)
{
    // 300 keeps 300 - 256 = 44 and -1 becomes 255. 1e12 also ends as 255, although its own low
    // eight bits are 0, so it is not simply wrapped.
    LightLine({"create", "1", "1", "0", "10", "300", "-1", "1e12"});
    LightLine({"create", "1", "1", "0", "20", "0", "0", "0"});
    ASSERT_EQ(level().lights.size(), 2u);
    EXPECT_EQ(level().lights[0]->colour, sf::Vector3f(44.0f / 255.0f, 1.0f, 1.0f));
    // Both lights lie in cell 1, 1, 0; the height shows which of them moved, 48 + 1 = 49 for the
    // first.
    LightLine({"move", "1", "1", "0", "0", "0", "1"});
    EXPECT_FLOAT_EQ(level().lights[0]->position.y, 49.0f);
    EXPECT_FLOAT_EQ(level().lights[1]->position.y, 48.0f);
}

TEST_F(LightCommandTest, SunAndAmbientChangeOnlyTheGivenComponents)
{
    LightLine({"ambient", "20", "20"});
    EXPECT_EQ(info.ambientColor, sf::Color(20, 20, 30, 40));
    // Fractions are rounded down before the low bits are taken: 300.7 gives 300 and then 44, while
    // -0.5 gives -1 and then 255. The fifth number is ignored.
    LightLine({"ambient", "300.7", "-0.5", "1", "2", "9"});
    EXPECT_EQ(info.ambientColor, sf::Color(44, 255, 1, 2));

    LightLine({"sun", "colour", "1"});
    EXPECT_EQ((std::vector<float>(info.sunLight.diffuse, info.sunLight.diffuse + 4)),
              (std::vector<float>{1.0f, 0.2f, 0.3f, 0.4f}));
    // Sun colours are plain floats and are not limited to 1.
    LightLine({"sun", "colour", "5", "6", "7", "8"});
    EXPECT_EQ((std::vector<float>(info.sunLight.diffuse, info.sunLight.diffuse + 4)),
              (std::vector<float>{5.0f, 6.0f, 7.0f, 8.0f}));
    LightLine({"sun", "direction", "1", "2", "3"});
    // The words come as x, z, height, so the last two change places in the stored vector.
    EXPECT_EQ((std::vector<float>(info.sunLight.position, info.sunLight.position + 3)),
              (std::vector<float>{1.0f, 3.0f, 2.0f}));
    // Unknown words after "sun" or "light" are passed over without a report.
    LightLine({"sun", "shade", "1"});
    LightLine({"glow"});
    EXPECT_EQ(LogText(), "");
}

TEST_F(LightCommandTest, MissingWordsAndEndlessNumbersChangeNothing)
{
    // The last rows hold numbers that are not finite, or stop being so: 1e38 fits a float, but
    // 1e38 cells of 64 do not.
    const std::vector<std::pair<Words, std::string>> cases = {
        {{}, "Not enough parameters specified with 'light' command"},
        {{"create", "1", "1", "0", "256", "1", "1"}, "Not enough parameters specified with 'light create' command"},
        {{"move", "10", "5", "0", "1", "1"}, "Not enough parameters specified with 'light move' command"},
        {{"offset", "10", "5", "0", "1", "1"}, "Not enough parameters specified with 'light offset' command"},
        {{"status", "on", "10", "5"}, "Not enough parameters specified with 'light status' command"},
        {{"sun"}, "Not enough parameters specified with 'light sun' command"},
        {{"sun", "colour"}, "Not enough parameters specified with 'light sun colour' command"},
        {{"sun", "direction", "1", "2"}, "Not enough parameters specified with 'light sun direction' command"},
        {{"ambient", "1"}, "Not enough parameters specified with 'light sun ambient' command"},
        {{"create", "1", "1", "0", "nan", "0", "0", "0"}, "Invalid number specified with 'light create' command"},
        {{"move", "10", "5", "0", "inf", "0", "0"}, "Invalid number specified with 'light move' command"},
        {{"offset", "10", "5", "0", "1e38", "0", "0"}, "Invalid number specified with 'light offset' command"},
    };
    // With a light in cell 10, 5, 0 the refused lines have something they could wrongly change.
    LightLine({"create", "10", "5", "0", "256", "255", "128", "0"});
    // Taken after the create line, so a later difference can only come from the refused ones.
    const int32_t version = level().lightVersion;
    for (const auto& [arguments, message] : cases) {
        ClearLog();
        engine.continueRunning = false;
        LightLine(arguments);
        EXPECT_TRUE(engine.continueRunning);
        EXPECT_EQ(LogText(), "[Script Error] .script : " + message + "\n");
    }
    EXPECT_EQ(level().lightVersion, version);
    Light& light = OnlyLight();
    EXPECT_EQ(light.position, sf::Vector3f(672.0f, 48.0f, 352.0f));
    EXPECT_EQ(light.offset, sf::Vector3f());
    EXPECT_EQ(info.ambientColor, sf::Color(10, 20, 30, 40));
}

TEST_F(LightCommandTest, WaitsForTheLevelBuild)
{
    UnbuiltLevel();
    LightLine({"create", "10", "5", "0", "256", "255", "128", "0"});
    // The line has been accepted but nothing is made yet; the light appears once the map file is
    // read.
    EXPECT_TRUE(level().lights.empty());
    level().ReadMapFile(true);
    EXPECT_EQ(level().lights.size(), 1u);
}

}  // namespace
