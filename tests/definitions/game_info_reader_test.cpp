/*
 * Feeds small "Game.dat" texts to LoadGameInfo and checks what lands in GameInfo and Settings and
 * what the log says. The fixture installs the text first and loads it second, and its tests run
 * once from disk and once from a pack, so both sources must read alike. Values are found by line
 * number, so adding or dropping a line in a test text shifts the meaning of the lines after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/settings/settings.h"
#include "definitions/game/game_info_reader.h"
#include "support/files.h"
#include "support/game_data.h"

namespace {

class GameInfoReader : public ::testing::TestWithParam<DataSource> {
protected:
    // Declared before the other members, so it is destroyed after them.
    ScopedWorkDir dir;
    GameData data{GetParam()};
    GameInfo info;
    Settings settings{"Config.ini"};

    void Load(const std::string& gameDat)
    {
        data.Add("Game.dat", gameDat).Install();
        LoadGameInfo(info, settings);
    }
};

constexpr const char* kSuccess = "[Loading game info]\nGame info was loaded successfully\n";

TEST_P(GameInfoReader, FullFile)
{
    Load(
        "My game file\r\n"
        "Storey Demo // the title\r\n"
        "1 0 1 3 1 1 0 1\r\n"
        "0\r\n"
        "300 0 0 255\r\n"
        "0 0 255 64\r\n"
        "0\r\n"
        "1\r\n"
        "45.5\r\n"
        "1\r\n"
        "1\r\n"
        "0\r\n"
        "12.5\r\n"
        "30\r\n"
        "ignored\r\n");
    // The text is cut at "//", but the space in front of it stays.
    EXPECT_EQ(info.title, "Storey Demo ");
    EXPECT_TRUE(info.jumpEnabled);
    EXPECT_FALSE(info.crouchEnabled);
    EXPECT_EQ(info.startWeapon, 3);
    EXPECT_FALSE(info.verticalLook);
    EXPECT_TRUE(info.recoilEnabled);
    EXPECT_TRUE(settings.automapAllowed);
    EXPECT_TRUE(settings.flashlightAllowed);
    EXPECT_TRUE(settings.pickupsNeedUse);
    EXPECT_FALSE(settings.crosshairOnUsable);
    EXPECT_TRUE(settings.aimFollowsBob);
    // 300 is 256 + 44, which leaves 44 for red.
    EXPECT_EQ(settings.pickupFlashColour, sf::Color(44, 0, 0, 255));
    EXPECT_EQ(settings.damageFlashColour, sf::Color(0, 0, 255, 64));
    EXPECT_FALSE(settings.quickSaveAllowed);
    EXPECT_TRUE(settings.spritesFacePlayer);
    EXPECT_FLOAT_EQ(settings.maxPitch, 45.5f);
    EXPECT_TRUE(settings.weaponSmoothing);
    EXPECT_TRUE(settings.enemiesCollide);
    EXPECT_FALSE(settings.digitKeysSelectWeapons);
    EXPECT_FLOAT_EQ(settings.pickupSize, 12.5f);
    EXPECT_FLOAT_EQ(settings.loopScriptRate, 30.0f);
    // 300 is kept as its low eight bits, with a line.
    EXPECT_EQ(LogText(),
              "[Loading game info]\n"
              "\"Game.dat\" line 5: pickup flash red: \"300\" is outside 0 to 255; only its low 8 bits count\n"
              "Game info was loaded successfully\n");
}

TEST_P(GameInfoReader, SevenNumbersKeepTheEighthDefaultAndEmptyLinesFollowTheirRules)
{
    Load("x\nTitle\n1 1 0 3 0 0 1\n1\n255 255 255 128\n255 0 0 128\n\n\n\n\n\nyes\n");
    EXPECT_EQ(info.startWeapon, 3);
    EXPECT_FALSE(settings.aimFollowsBob);
    EXPECT_FALSE(settings.quickSaveAllowed);   // an empty line 7 turns quick saving off
    EXPECT_FALSE(settings.spritesFacePlayer);  // an empty line 8 keeps the default
    EXPECT_FLOAT_EQ(settings.maxPitch, 90.0f);
    EXPECT_TRUE(settings.digitKeysSelectWeapons);  // "yes" is not "0"
}

TEST_P(GameInfoReader, TwoLinesWithAFinalLineEndStoreTheTitleOnly)
{
    Load("first\nA \xC3\xA9title\n");
    EXPECT_EQ(info.title, "A title");  // bytes outside plain ASCII are dropped
    // Recoil is off in a GameInfo that was not filled, so true here shows that storing the title
    // also applied the switch defaults.
    EXPECT_TRUE(info.recoilEnabled);
    EXPECT_EQ(info.startWeapon, 0);
    EXPECT_TRUE(settings.quickSaveAllowed);
    EXPECT_EQ(LogText(), kSuccess);
}

TEST_P(GameInfoReader, TwoLinesWithoutTheFinalLineEndStoreNothing)
{
    Load("first\nTitle");
    EXPECT_EQ(info.title, "");
    // Still off: the switch defaults are not applied when the file is refused.
    EXPECT_FALSE(info.recoilEnabled);
    EXPECT_EQ(LogText(),
              "[Loading game info]\n\"Game.dat\" line 2: the file ends here, before the title and the "
              "switches; nothing of it is used\n");
}

TEST_P(GameInfoReader, NoneTitleAndSkippedSwitchesLine)
{
    Load("first\nNone\nNone\n0\n");
    EXPECT_EQ(info.title, "");
    EXPECT_TRUE(info.jumpEnabled);
    EXPECT_TRUE(info.verticalLook);
    EXPECT_TRUE(info.recoilEnabled);
}

TEST_P(GameInfoReader, LettersWhereANumberBelongsGiveZeroAndALogLine)
{
    Load("x\nT\n1 1 0 0 0 0 1\n1\n1 1 1 1\n1 1 1 1\n1\n0\n90\n0\n0\n1\nabc\n");
    EXPECT_FLOAT_EQ(settings.pickupSize, 0.0f);
    EXPECT_NE(LogText().find("[Script/FSM Error] Failed to convert 'abc' to a number\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(BothSources, GameInfoReader, ::testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return std::string(DataSourceName(info.param)); });

TEST(GameInfoReaderFile, MissingFileKeepsEveryDefault)
{
    // Set up by hand, since the fixture's Load would add a "Game.dat".
    ScopedWorkDir dir;
    GameData data(DataSource::Disk);
    data.Install();
    GameInfo info;
    Settings settings("Config.ini");
    LoadGameInfo(info, settings);
    EXPECT_EQ(info.title, "");
    EXPECT_FALSE(info.recoilEnabled);
    EXPECT_TRUE(settings.quickSaveAllowed);
    EXPECT_EQ(LogText(),
              "[Loading game info]\n\"Game.dat\": missing; the game keeps its built-in title and switches\n");
}

}  // namespace
