/*
 * Tests menu checkboxes from their script line to what a click writes. BuildFirst makes the menu
 * from lines of script and returns the first checkbox, or null if none was made. The starting
 * state is worked out from the words of the line together with the settings and stored variables,
 * so tests fill those in before building. A click flips the box and writes its key at once, and
 * the label is picked from the four glyphs of CheckboxGlyphs by state and hover.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "core/text/log.h"
#include "core/vars/save_database.h"
#include "frontend/menu/checkbox.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"
#include "menu_fixture.h"
#include "support/files.h"

class CheckboxTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        WriteFontAndSounds();
        // Stored variables are written to a file in this folder, which must exist before the first
        // click on a "db." box.
        std::filesystem::create_directories("Saves");
    }
};

// The word after the key is the page, and an optional one after that is the default. A setting is
// read only without a default. A stored variable is read only when a default is given, and that
// default is used only if the variable does not exist.
TEST_F(CheckboxTest, TheStartingStateComesFromTheSettingTheDefaultOrAStoredVariable)
{
    const struct {
        const char* line;
        bool on;
    } cases[] = {
        {"mcheckbox 640 300 vsync 0", true},          // vsync on below
        {"mcheckbox 640 300 bloom 0 0", false},       // the default wins over bloom on
        {"mcheckbox 640 300 width 0", false},         // read by no one
        {"mcheckbox 640 300 db.half 1 0", false},     // floor(0.5) is 0
        {"mcheckbox 640 300 db.negative 0 0", true},  // floor(-0.5) is -1
        {"mcheckbox 640 300 db.missing 1 0", true},   // no variable: the default
        {"mcheckbox 640 300 db.one 0", false},        // four words read no variable
        {"mcheckbox 640 300 db.word 1 0", false},     // not a number: 0, with the conversion's line
        {"mcheckbox 640 300 Vsync 0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Set again for each case, so that no case depends on the one before. Both settings are
        // on, which makes a box that is off prove that its setting was not read.
        gSettings->vsync = true;
        gSettings->bloom = true;
        gSettings->database = {{"db.half", "0.5"}, {"db.negative", "-0.5"}, {"db.one", "1"}, {"db.word", "on"}};
        const Checkbox* box = BuildFirst<Checkbox>(std::string(c.line) + "\n");
        ASSERT_TRUE(box);
        EXPECT_EQ(box->on, c.on);
        EXPECT_EQ(box->label.toAnsiString(), c.on ? "[*]" : "[ ]");
    }
}

TEST_F(CheckboxTest, WrongWordCountsMakeNoBoxSilentlyAndAPlaceThatIsNoNumberIsLogged)
{
    const Checkbox* box = BuildFirst<Checkbox>(
        "mcheckbox 640 300 vsync\n"
        "mcheckbox 640 300 vsync 1 0 0\n"
        "mcheckbox x 300 vsync\n"
        "mcheckbox 640 300\n");
    EXPECT_EQ(box, nullptr);
    EXPECT_TRUE(TheMenu().elements.empty());
    EXPECT_EQ(LogText(), "[Script Error] Critical error ocurred while executing function 'mcheckbox x 300 vsync'\n"
                         "[Script Error] Menu.script Line 3: 'mcheckbox' could not run this line (most often a word that is no number, or too few words); the line is skipped\n");
}

// Each case reads back where its key is stored: "vsync" goes to the settings and to the window's
// copy of them, "width" and "height" to the pending size as plain 1 or 0.
TEST_F(CheckboxTest, ClicksFlipTheBoxAndWriteItsKeyAtOnce)
{
    const struct {
        const char* key;
        std::function<std::string()> written;
        const char* afterOn;
        const char* afterOff;
    } cases[] = {
        {"vsync", [] { return std::to_string(gSettings->vsync) + std::to_string(gRenderer->windowSettings.vsync); },
         "11", "00"},
        {"bloom", [] { return std::to_string(gSettings->bloom); }, "1", "0"},
        {"width", [] { return std::to_string(static_cast<int>(gSettings->pendingWidth)); }, "1", "0"},
        {"height", [] { return std::to_string(static_cast<int>(gSettings->pendingHeight)); }, "1", "0"},
        {"db.seen",
         [] {
             // The flush makes the file current before it is read. Its first line is the number of
             // variables, and each variable follows with its value.
             FlushDatabase();
             return gSettings->database["db.seen"] + "|" + ReadFileBytes("Saves/db.txt");
         },
         "1|1\ndb.seen 1\n", "0|1\ndb.seen 0\n"},
        {"misspelt", [] { return std::to_string(gSettings->vsync) + std::to_string(gSettings->pendingWidth); },
         "01280.000000", "01280.000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        gSettings->vsync = false;
        gSettings->bloom = true;  // the default 0 wins: the box starts off
        gSettings->pendingWidth = 1280.0f;
        Checkbox* box = BuildFirst<Checkbox>(std::string("mcheckbox 640 300 ") + c.key + " 0 0\n");
        ASSERT_TRUE(box);
        ASSERT_FALSE(box->on);
        PointAt({640.0f, 300.0f});
        const SoundId before = NextSoundId;
        Click();
        EXPECT_TRUE(box->on);
        EXPECT_EQ(c.written(), c.afterOn);
        // At least one, because moving the pointer onto the box may add a hover sound to that of
        // the click.
        EXPECT_GE(NextSoundId - before, 1u) << "the click sound";
        Click();
        EXPECT_FALSE(box->on);
        EXPECT_EQ(c.written(), c.afterOff);
    }
}

// The label depends on two things, on or off and hovered or not. The steps go through all four
// combinations, and the click in the third turns the box on for the fourth.
TEST_F(CheckboxTest, TheHoverShowsItsGlyphFromTheNextFrameAndAClickShowsTheHoveredOnGlyph)
{
    Checkbox* box =
        BuildFirst<Checkbox>("mcheckboxstyle \"[ ]\" \"[.]\" \"<*>\" \"[*]\"\nmcheckbox 640 300 misspelt 0\n");
    ASSERT_TRUE(box);
    const struct {
        sf::Vector2f pointer;
        bool click;
        const char* label;
    } steps[] = {
        {{640.0f, 300.0f}, false, "[.]"},
        {{900.0f, 600.0f}, false, "[ ]"},
        {{640.0f, 300.0f}, true, "<*>"},
        {{900.0f, 600.0f}, false, "[*]"},
    };
    for (const auto& step : steps) {
        PointAt(step.pointer);
        if (step.click)
            Click();
        else
            Frame();
        EXPECT_EQ(box->label.toAnsiString(), step.label) << step.pointer.x;
        EXPECT_EQ(HoveredElementId, step.pointer.x == 640.0f ? box->id : -1);
    }

    // A later style reaches the box from its next frame on.
    TheMenu().elements.push_back(std::make_unique<Checkbox>(TheMenu(), false, 200.0f, 200.0f, "x", 0));
    // The order is off, off and hovered, on and hovered, on. The pointer is away from both boxes,
    // so the older one, now on, shows the last glyph and the new one the first.
    CheckboxGlyphs = {"no", "hover no", "hover yes", "yes"};
    Frame();
    EXPECT_EQ(box->label.toAnsiString(), "yes");
    EXPECT_EQ(TheMenu().elements[1]->label.toAnsiString(), "no");
}
