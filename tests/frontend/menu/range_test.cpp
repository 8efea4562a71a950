/*
 * Builds ranges from "mrange" script lines, clicks their arrows with a fake pointer and checks the
 * label, the setting behind it and the sound asked for. Arrow finds the screen point, ClickOn runs
 * one press and release there, and Steps repeats that and gathers the labels. The tests share the
 * menu, gSettings and the fake devices. A range takes its start value while it is built, so each
 * setting is put in place before the script line that reads it.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/Text.hpp>

#include <filesystem>

#include "core/config/config_file.h"
#include "core/settings/settings.h"
#include "core/text/log.h"
#include "core/vars/save_database.h"
#include "frontend/menu/range.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"
#include "menu_fixture.h"
#include "platform/audio/audio_engine.h"
#include "support/fake_display.h"
#include "support/files.h"

class RangeTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        WriteFontAndSounds();
        // The database test reads "Saves/db.txt" back from this folder.
        std::filesystem::create_directories("Saves");
    }

    // The middle of an arrow's hit rectangle.
    sf::Vector2f Arrow(const Range& range, char arrow)
    {
        // A lone arrow laid out in the menu's own font and size gives the glyph's bounds, whatever
        // the range's label says at the moment.
        sf::Text probe(std::string(1, arrow), *TheMenu().font, TheMenu().text.getCharacterSize());
        probe.setPosition(range.x, range.y);
        const sf::FloatRect global = probe.getGlobalBounds();
        // The gap widens both sides alike: with the resolution range's gap of 78 the left arrow
        // sits 130 to the left and the right one 116 to the right.
        const float offset = arrow == '<' ? -(52.0f + range.arrowGap) : 38.0f + range.arrowGap;
        // The probe is neither scaled nor turned, so both heights are equal and cancel out: the
        // middle of the rectangle lies on the glyph's top edge.
        return {global.left + offset + global.width / 2.0f,
                global.top - probe.getLocalBounds().height / 2.0f + global.height / 2.0f};
    }

    // A click on the arrow ('<' or '>', or ' ' for elsewhere on the page); the sound it asks for.
    int ClickOn(const Range& range, char arrow)
    {
        PointAt(arrow == ' ' ? sf::Vector2f(5.0f, 5.0f) : Arrow(range, arrow));
        devices.buttonsDown.insert(0);
        Frame();
        // Read between the two frames, so the number belongs to the press and not to the release.
        const int sound = MenuSoundRequest;
        // The second frame sees the button up, so the next call counts as a new press and not as
        // one held down.
        devices.buttonsDown.clear();
        Frame();
        return sound;
    }

    // The labels after each of these clicks on one arrow.
    std::vector<std::string> Steps(const Range& range, char arrow, int clicks)
    {
        std::vector<std::string> labels;
        for (int i = 0; i < clicks; ++i) {
            ClickOn(range, arrow);
            labels.push_back(range.label.toAnsiString());
        }
        return labels;
    }
};

TEST_F(RangeTest, AVolumeStopsAtItsEndsWithTheLimitSoundAndSetsTheEngineAtOnce)
{
    gSettings->sounds = 100.0f;
    Range* sound = BuildFirst<Range>("mrange 640 300 sound 5\n");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->page, 5);
    // The range sits on page 5, the last word of its line, so that page has to be showing before
    // the clicks.
    TheMenu().page = 5;
    EXPECT_EQ(sound->label.toAnsiString(), "100");
    // The sound numbers here are 2 for a click that cannot move the value, 1 for one that does and
    // 0 for a click beside the arrows.
    EXPECT_EQ(ClickOn(*sound, '>'), 2) << "no change: the limit sound";
    EXPECT_FLOAT_EQ(sound->value, 100.0f);
    EXPECT_EQ(ClickOn(*sound, '<'), 1);
    EXPECT_FLOAT_EQ(gSettings->sounds, 95.0f);
    EXPECT_EQ(sound->label.toAnsiString(), "95");
    // The engine takes the volume as a fraction: 95 becomes 0.95.
    EXPECT_FLOAT_EQ(EffectsEngine->MasterVolume(), 0.95f);
    EXPECT_EQ(ClickOn(*sound, ' '), 0) << "a click beside the arrows asks no sound";
}

// Bloom moves in tenths down to 0.1 and in hundredths below it: from 0.5 four clicks reach 0.1,
// ten more reach 0, and the fifteenth stays there.
TEST_F(RangeTest, StepsAndLabelsInSinglePrecision)
{
    const struct {
        const char* key;
        // The member that the key names, so the loop can preset it and later compare it with the
        // range's value.
        float Settings::*setting;
        float start;
        char arrow;
        // One label for each click; the length of the list is the number of clicks made.
        std::vector<std::string> labels;
    } cases[] = {
        {"bloomintensity",
         &Settings::bloomintensity,
         0.5f,
         '<',
         {"0.4", "0.3", "0.2", "0.1", "0.09", "0.08", "0.07", "0.06", "0.05", "0.04", "0.03", "0.02", "0.01", "0",
          "0"}},
        // Ten hundredths make a little less than 0.1: still fine steps, shown with two decimals.
        {"bloomintensity",
         &Settings::bloomintensity,
         0.05f,
         '>',
         {"0.06", "0.07", "0.08", "0.09", "0.10", "0.1", "0.2"}},
        // 0.7 - 0.1 lies just below 0.6 in single precision and cuts to 0.5.
        {"weaponinertiascale", &Settings::weaponinertiascale, 1.0f, '<', {"0.9", "0.8", "0.7", "0.5", "0.4"}},
        {"weaponinertiascale",
         &Settings::weaponinertiascale,
         -2.0f,
         '>',
         {"-1.9", "-1.8", "-1.7", "-1.6", "-1.5", "-1.4", "-1.3", "-1.2", "-1.1", "-1", "-0.9", "-0.8", "-0.7",
          "-0.5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.arrow);
        gSettings->*c.setting = c.start;
        Range* range = BuildFirst<Range>(std::string("mrange 640 300 ") + c.key + " 0\n");
        ASSERT_TRUE(range);
        EXPECT_EQ(Steps(*range, c.arrow, static_cast<int>(c.labels.size())), c.labels);
        // Compared exactly, not nearly: the setting has to hold the very float the range holds.
        EXPECT_EQ(gSettings->*c.setting, range->value);
    }
}

TEST_F(RangeTest, WholeSettingsAndLiveValuesAreWrittenAsTheyStep)
{
    gSettings->framelimit = 0;
    Range* limit = BuildFirst<Range>("mrange 640 300 framelimit 0\n");
    ASSERT_TRUE(limit);
    // Four steps of 30 lead from 0 to 120, and the fifth click stays at that end.
    EXPECT_EQ(Steps(*limit, '>', 5), (std::vector<std::string>{"30", "60", "90", "120", "120"}));
    EXPECT_EQ(gSettings->framelimit, 120);
    EXPECT_EQ(gRenderer->windowSettings.frameLimit, 120);
    EXPECT_EQ(ClickOn(*limit, '>'), 2);

    gSettings->fov = 75.0f;
    Range* fov = BuildFirst<Range>("mrange 640 300 fov 0\n");
    EXPECT_EQ(Steps(*fov, '<', 1), (std::vector<std::string>{"74"}));
    EXPECT_FLOAT_EQ(gRenderer->fov, 74.0f);

    // The stored mouse factor is the reciprocal of what the range and "Config.ini" show.
    gSettings->mousex = 1.0f / 5.0f;
    Range* mouse = BuildFirst<Range>("mrange 640 300 mousex 0\n");
    EXPECT_EQ(mouse->label.toAnsiString(), "5");
    EXPECT_EQ(Steps(*mouse, '>', 1), (std::vector<std::string>{"6"}));
    // The step is taken on the shown number, 5 to 6, and only then turned back into a factor of
    // 1/6.
    EXPECT_FLOAT_EQ(gSettings->mousex, 1.0f / 6.0f);
    SaveSettings();
    // The line breaks on both sides make this match a whole line, so "mousex=60" would not pass.
    EXPECT_NE(ReadFileBytes("Config.ini").find("\nmousex=6\n"), std::string::npos);
}

TEST_F(RangeTest, DatabaseRangesStartAtTheVariableAndEveryClickOnThePageRewritesIt)
{
    gSettings->database["db.level"] = "3";
    // After the key come minimum 0, maximum 10, step 2, start value 4 and page 0. The start value
    // counts only for a variable the database does not hold yet.
    Range* stored = BuildFirst<Range>(
        "mrange 640 300 db.level 0 10 2 4 0\n"
        "mrange 640 500 db.fresh 0 10 2 4 0\n");
    ASSERT_TRUE(stored);
    const auto& fresh = dynamic_cast<const Range&>(*TheMenu().elements[1]);
    EXPECT_EQ(stored->label.toAnsiString(), "3");
    EXPECT_EQ(fresh.label.toAnsiString(), "4");
    EXPECT_EQ(fresh.maximum, 10.0f);

    ClickOn(*stored, '>');
    EXPECT_EQ(gSettings->database["db.level"], "5");
    EXPECT_EQ(gSettings->database["db.fresh"], "4") << "the click re-applies every range of the page";
    // With the file gone, what is read below can only come from the click that follows, which
    // moves no range.
    std::filesystem::remove("Saves/db.txt");
    ClickOn(*stored, ' ');
    FlushDatabase();
    // The number of variables comes first, then a name and value on each line.
    EXPECT_EQ(ReadFileBytes("Saves/db.txt"), "2\ndb.fresh 4\ndb.level 5\n");
}

TEST_F(RangeTest, OtherArgumentCountsTakeTheFourthAsThePageAndUnknownKeysStayAtNothing)
{
    // Only the first two lines make a range: the third ends before a page number, and the fourth
    // has a word where a number belongs.
    Range* range = BuildFirst<Range>(
        "mrange 640 300 nothing 0 9\n"
        "mrange 640 500 sound 0 100 5 50 0 0\n"
        "mrange 640 300 nothing\n"
        "mrange x 300 nothing 0\n");
    ASSERT_TRUE(range);
    ASSERT_EQ(TheMenu().elements.size(), 2u);
    EXPECT_EQ(range->page, 0);
    const auto& sound = dynamic_cast<const Range&>(*TheMenu().elements[1]);
    // The value is expected from gSettings, whatever the 50 in the line says.
    EXPECT_EQ(std::vector<float>({sound.minimum, sound.maximum, sound.step, sound.value}),
              std::vector<float>({0.0f, 100.0f, 5.0f, gSettings->sounds}));
    EXPECT_EQ(std::vector<float>({range->value, range->minimum, range->maximum, range->step}),
              std::vector<float>(4, 0.0f));
    // With minimum, maximum and step all 0 a click cannot move the value, so it asks for the limit
    // sound.
    EXPECT_EQ(ClickOn(*range, '>'), 2);
    EXPECT_EQ(range->label.toAnsiString(), "0");
    EXPECT_EQ(LogText(),
              "[Script Error] Menu.script Line 1: 'nothing' is no range setting; clicking the range changes "
              "no setting\n"
              "[Script Error] Critical error ocurred while executing function 'mrange x 300 nothing 0'\n"
              "[Script Error] Menu.script Line 4: 'mrange' could not run this line (most often a word that is no "
              "number, or too few words); the line is skipped\n");
}

TEST_F(RangeTest, AResolutionRangeStepsThroughTheDisplayModesLowestFirst)
{
    ScopedDisplayFacts display;  // 1920 x 1080, 1280 x 720, 1024 x 768
    Range* resolution = BuildFirst<Range>("mrange 640 300 resolution 0\n");
    ASSERT_TRUE(resolution);
    EXPECT_EQ(TheMenu().displayModes.size(), 3u);
    // The value is an index into the modes sorted from the lowest: 0 is 1024 x 768, 1 is 1280 x
    // 720 and 2 is 1920 x 1080.
    EXPECT_EQ(resolution->value, 1.0f) << "the window's 1280 x 720";
    EXPECT_EQ(resolution->label.toAnsiString(), "1");
    EXPECT_EQ(resolution->arrowGap, 78.0f);
    // Until a click on the page applies the ranges, the label shows the bare index; a click beside
    // the arrows is enough to turn it into a size.
    ClickOn(*resolution, ' ');
    EXPECT_EQ(resolution->label.toAnsiString(), "1280 x 720");
    EXPECT_EQ(Steps(*resolution, '>', 2), (std::vector<std::string>{"1920 x 1080", "1920 x 1080"}));
    EXPECT_EQ(Steps(*resolution, '<', 3), (std::vector<std::string>{"1280 x 720", "1024 x 768", "1024 x 768"}));
    EXPECT_EQ(gSettings->pendingWidth, 1024.0f);
    EXPECT_EQ(gSettings->pendingHeight, 768.0f);

    // A value past the list is read at the list's end; no modes at all write nothing.
    ScopedDisplayFacts::facts.fullscreenModes = {sf::VideoMode(800, 600)};
    // The start value 7 is kept as it stands although the list has one mode; only the lookup is
    // held to the list.
    resolution = BuildFirst<Range>("mrange 640 300 resolution 0 0 0 7 0\n");
    EXPECT_EQ(resolution->value, 7.0f);
    ClickOn(*resolution, ' ');
    EXPECT_EQ(resolution->label.toAnsiString(), "800 x 600");
    EXPECT_EQ(gSettings->pendingWidth, 800.0f);

    ScopedDisplayFacts::facts.fullscreenModes.clear();
    resolution = BuildFirst<Range>("mrange 640 300 resolution 0\n");
    EXPECT_EQ(resolution->maximum, 4294967295.0f);
    // The case before left 800 here, so a fresh number shows that neither click writes a width.
    gSettings->pendingWidth = 1280.0f;
    ClickOn(*resolution, '>');
    ClickOn(*resolution, '<');
    EXPECT_EQ(gSettings->pendingWidth, 1280.0f);
}
