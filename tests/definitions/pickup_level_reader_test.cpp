/*
 * Checks LoadHpInfo and LoadArmourInfo, which read a list of amounts, one per line, into four
 * levels and give each level its sprite. A test adds the files it wants to the data source,
 * installs them, calls one loader and compares the levels and the log. Each test runs once from
 * disk and once from a pack.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>

#include <string>
#include <vector>

#include "definitions/pickups/pickup_level_reader.h"
#include "support/files.h"
#include "support/game_data.h"
#include "support/image_bytes.h"

namespace {

// The picture is a plain square, so its width alone tells a loaded sprite from an empty one.
std::string SpritePng(unsigned size)
{
    return PngBytes(size, size, sf::Color::Green);
}

class PickupLevelReader : public ::testing::TestWithParam<DataSource> {
protected:
    ScopedWorkDir dir;
    GameData data{GetParam()};
    std::vector<PickupLevelInfo> levels;
};

TEST_P(PickupLevelReader, FourLevelsWithTheirSprites)
{
    // Level 1 has a real picture, level 3 has bytes that are no picture, and levels 2 and 4 have
    // no file.
    data.Add("Hp.dat", "10 small\r\n25\r\n50\r\n100")  // the last line needs no line end
        .Add("Sprites/Hp/Hp1.png", SpritePng(8))
        .Add("Sprites/Hp/Hp3.png", "not a picture")
        .Install();
    LoadHpInfo(levels);
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].amount, 10);
    EXPECT_EQ(levels[3].amount, 100);
    EXPECT_EQ(levels[0].sprite.getSize().x, 8u);
    // A sprite that is absent or cannot be decoded leaves an empty image of width 0; the level and
    // its amount stay.
    EXPECT_EQ(levels[1].sprite.getSize().x, 0u);
    EXPECT_EQ(levels[2].sprite.getSize().x, 0u);
    EXPECT_EQ(levels[0].sound, nullptr);  // no sound system in this test
    const std::string log = LogText();
    // Searching backwards from position 0 can match only at the start, so the title must be the
    // first line.
    EXPECT_EQ(log.rfind("[Loading hp info]\n", 0), 0u);
    EXPECT_NE(log.find("HP 1 sprite was loaded successfully\n"), std::string::npos);
    EXPECT_EQ(log.find("HP 2 sprite"), std::string::npos);
    EXPECT_EQ(log.find("HP 3 sprite"), std::string::npos);
    EXPECT_NE(log.find("HP info was loaded successfully\n"), std::string::npos);
}

TEST_P(PickupLevelReader, ShortOrSkippedLinesStillGiveFourLevels)
{
    // A "None" line gives no level, so the next line fills its number; line 5 is never read.
    data.Add("Armour.dat", "5\nNone\n15\n20\n99\n").Install();
    LoadArmourInfo(levels);
    ASSERT_EQ(levels.size(), 4u);
    EXPECT_EQ(levels[0].amount, 5);
    EXPECT_EQ(levels[1].amount, 15);
    EXPECT_EQ(levels[2].amount, 20);
    // Three amounts were found, so the fourth level is filled up with amount 0.
    EXPECT_EQ(levels[3].amount, 0);
    EXPECT_NE(LogText().find("Armour.dat: only 3 of 4 levels given"), std::string::npos);
    EXPECT_NE(LogText().find("Armour info was loaded successfully\n"), std::string::npos);
}

TEST_P(PickupLevelReader, AFileEndingBeforeItsFourthLineStopsAtOnce)
{
    // Here the third line lacks its line end, so 30 counts as cut off and only 10 and 20 are kept.
    // In the first test the same ending is accepted, because it comes on the fourth line.
    data.Add("Hp.dat", "10\n20\n30").Install();
    LoadHpInfo(levels);
    EXPECT_EQ(levels.size(), 2u);
    EXPECT_EQ(LogText(),
              "[Loading hp info]\n\"Hp.dat\" line 3: the file ends without a line end, as if cut; this "
              "line and the sprites and sounds are not used\n");
}

TEST_P(PickupLevelReader, MissingFileLogsTheTitleAndALineNamingIt)
{
    // Installing without adding anything gives a data source that lacks the file.
    data.Install();
    LoadArmourInfo(levels);
    EXPECT_TRUE(levels.empty());
    EXPECT_EQ(LogText(), "[Loading armour info]\n\"Armour.dat\": missing; no levels, sprites or sounds\n");
}

INSTANTIATE_TEST_SUITE_P(BothSources, PickupLevelReader, ::testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return std::string(DataSourceName(info.param)); });

}  // namespace
