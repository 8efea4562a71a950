/*
 * Runs LoadHudSettings over small "HUD.dat" texts, from disk and from a pack, and checks the
 * resulting HudSettings and the log. Each line starts with a keyword, followed by a position and,
 * for some keywords, further values. What a file does not mention stays as it was, so the fixture
 * sets one switch beforehand to make an unwanted write visible.
 */
#include <gtest/gtest.h>

#include <string>

#include "definitions/hud/hud_settings_reader.h"
#include "media/assets/hud_settings.h"
#include "support/files.h"
#include "support/game_data.h"

namespace {

class HudSettingsReader : public ::testing::TestWithParam<DataSource> {
protected:
    ScopedWorkDir dir;
    GameData data{GetParam()};
    HudSettings hud;

    void Load(const std::string& hudDat)
    {
        hud.ammoExcludesMagazine = true;  // marks what a line must leave alone
        data.Add("HUD.dat", hudDat).Install();
        LoadHudSettings(hud);
    }
};

TEST_P(HudSettingsReader, KeywordTable)
{
    // The keyword has to match in case and start the line. Words beyond the expected ones are
    // ignored, as on the "hp" line, and a repeated "variable" line adds a second entry instead of
    // replacing the first.
    Load(
        "key1 0.1 0.2\r\n"
        "key3 0.3 0.4\r\n"
        "Key2 0.9 0.9\r\n"
        " hp 0.9 0.9\r\n"
        "hp 0.5 0.6 trailing words\r\n"
        "armour 0.1 0.1 0\r\n"
        "ammo 0.7 0.8\r\n"
        "ammoIcon 0.2 0.3\r\n"
        "mag 0.4 0.5\r\n"
        "background 0.5 0.5 1\r\n"
        "foreground 0 0 0.25 1\r\n"
        "variable 0.1 0.9 db.score\r\n"
        "variable 0.1 0.9 db.score\r\n"
        "text 0.2 0.2 \"Two words\" // comment\r\n"
        "text 0.3 0.3 Two words\r\n"
        "text 0.4 0.4 Line#Break\r\n"
        "status 0.5 0.1 center\r\n");
    EXPECT_EQ(hud.keyPositions[1], sf::Vector2f(0.1f, 0.2f));
    EXPECT_EQ(hud.keyPositions[3], sf::Vector2f(0.3f, 0.4f));
    EXPECT_EQ(hud.keyPositions[2], sf::Vector2f());  // "Key2" is not a keyword
    EXPECT_EQ(hud.healthPosition, sf::Vector2f(0.5f, 0.6f));
    EXPECT_FALSE(hud.armourHiddenAtZero);
    EXPECT_EQ(hud.ammoPosition, sf::Vector2f(0.7f, 0.8f));
    EXPECT_TRUE(hud.ammoExcludesMagazine);  // no N on the line: unchanged
    EXPECT_EQ(hud.ammoIconPosition, sf::Vector2f(0.2f, 0.3f));
    EXPECT_EQ(hud.magazinePosition, sf::Vector2f(0.4f, 0.5f));
    EXPECT_TRUE(hud.backgroundStretch);
    // The third number is how long one image stays, and the speed is its inverse: 1 / 0.25 = 4.
    EXPECT_FLOAT_EQ(hud.foregroundSpeed, 4.0f);
    EXPECT_TRUE(hud.foregroundStretch);
    for (const sf::Vector2f& p : hud.foregroundPositions)
        EXPECT_EQ(p, sf::Vector2f());
    ASSERT_EQ(hud.variableNames.size(), 2u);
    EXPECT_EQ(hud.variableNames[1], "db.score");
    ASSERT_EQ(hud.texts.size(), 3u);
    // Quotes keep the words together; without them the text ends at the first space, as in the
    // next entry. A "#" becomes a line break.
    EXPECT_EQ(hud.texts[0], "Two words");
    EXPECT_EQ(hud.texts[1], "Two");
    EXPECT_EQ(hud.texts[2], "Line\nBreak");
    EXPECT_EQ(hud.textPositions.size(), 3u);
    EXPECT_EQ(hud.statusAlignment, "center");
    // The capital-K line is a typo worth a line; the line starting with a space is not read.
    EXPECT_EQ(LogText(),
              "[Loading HUD settings]\n"
              "\"HUD.dat\" line 3: \"Key2\" is no keyword of this file; line ignored\n"
              "HUD settings were loaded successfully\n");
}

TEST_P(HudSettingsReader, ForegroundWithoutDurationStaysOnItsFirstImage)
{
    // A duration of 0 has to give speed 0, not a division by zero. The 0 that ends the ammo line
    // clears the switch that Load set.
    Load("foreground 0.1 0.1 0\nammo 0.7 0.8 0\n");
    EXPECT_FLOAT_EQ(hud.foregroundSpeed, 0.0f);
    EXPECT_FALSE(hud.ammoExcludesMagazine);
}

TEST_P(HudSettingsReader, EmptyFile)
{
    Load("");
    // An empty pack entry counts as missing; an empty file on disk is read (and has no lines).
    const std::string read = "[Loading HUD settings]\nHUD settings were loaded successfully\n";
    const std::string missing =
        "[Loading HUD settings]\n\"HUD.dat\": missing; the heads-up display keeps its built-in layout\n";
    // The two sources differ here by rule, so the expected log depends on the parameter.
    EXPECT_EQ(LogText(), GetParam() == DataSource::Pack ? missing : read);
}

INSTANTIATE_TEST_SUITE_P(BothSources, HudSettingsReader, ::testing::Values(DataSource::Disk, DataSource::Pack),
                         [](const auto& info) { return std::string(DataSourceName(info.param)); });

}  // namespace
