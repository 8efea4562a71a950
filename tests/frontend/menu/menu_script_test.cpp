/*
 * Builds menus from short scripts and checks the elements made, the globals changed and the log.
 * BuildFrom writes the script, then Init and one update run it, its commands adding elements or
 * setting the text colour and checkbox glyphs. A faulty line is logged with its number and the
 * lines after it still run, so many tests compare the entire log, which catches surplus messages
 * as well as missing ones. The loops over cases put a new Menu in MenuState before each build, so
 * that elements do not pile up.
 */
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>

#include "core/runtime/globals.h"
#include "core/settings/settings.h"
#include "frontend/menu/button.h"
#include "frontend/menu/text_element.h"
#include "menu_fixture.h"
#include "script/script_engine.h"
#include "core/text/log.h"
#include "support/files.h"

namespace {
// A plain copy of the element fields that the script decides, so that a whole menu can be compared
// with one ==. In the expected lists kind 0 is a text and kind 1 a button.
struct Made {
    int kind;
    std::string label;
    float x;
    float y;
    std::string action;
    int page;

    bool operator==(const Made&) const = default;
};

// Keeps the order of the menu's list, so comparing the result also checks the order of creation.
std::vector<Made> Elements(const Menu& menu)
{
    std::vector<Made> made;
    for (const auto& element : menu.elements)
        made.push_back(
            {element->kind, element->label.toAnsiString(), element->x, element->y, element->action, element->page});
    return made;
}
}  // namespace

using MenuScriptTest = MenuTest;

TEST_F(MenuScriptTest, ButtonsAndTextsAreMadeInScriptOrderWithTheirLabelsPlacesActionsAndPages)
{
    BuildFrom(
        "mtext Title 100 80 -1\n"
        "mbutton \"Load game\" 540 300 load 0\n"
        "// a comment\n"
        "mtext \"Two words\" 12abc 300 7\n"  // the number stops at its first letter
        "mbutton Slot 640 400 saveslot3 2\n");
    const std::vector<Made> expected = {
        {0, "Title", 100, 80, "", -1},
        {1, "Load game", 540, 300, "load", 0},
        {0, "Two words", 12, 300, "", 7},
        {1, "Slot", 640, 400, "saveslot3", 2},
    };
    EXPECT_EQ(Elements(TheMenu()), expected);
    // Ids are compared with each other rather than with fixed numbers: neighbours in the script
    // get consecutive ids, whatever the first one is.
    EXPECT_EQ(TheMenu().elements[0]->id + 1, TheMenu().elements[1]->id);
    // The menu script is registered only for the build. Afterwards no script is current and
    // "__menu" is gone from the engine.
    EXPECT_EQ(gScriptEngine->currentScript, "");
    EXPECT_FALSE(gScriptEngine->HasScript("__menu"));
    EXPECT_EQ(LogText(), "");
}

TEST_F(MenuScriptTest, ALineWithTooFewWordsOrABadNumberFailsAloneAndTheScriptGoesOn)
{
    BuildFrom(
        "mbutton Short 1 2 load\n"
        "mtext Short 1 2\n"
        "mbutton Bad x 2 load 0\n"
        "mtext Huge 1 99999999999 0\n"
        "mbutton\n"
        "mtext Kept 1 2 0\n");
    ASSERT_EQ(TheMenu().elements.size(), 1u);
    EXPECT_EQ(TheMenu().elements[0]->label.toAnsiString(), "Kept");
    // Each failing line logs twice: first its text, then its number in the script. Five bad lines
    // therefore give ten log lines, in script order.
    EXPECT_EQ(LogText(),
              "[Script Error] Critical error ocurred while executing function 'mbutton Short 1 2 load'\n"
              "[Script Error] Menu.script Line 1: 'mbutton' could not run this line (most often a word that is no number, or too few words); the line is skipped\n"
              "[Script Error] Critical error ocurred while executing function 'mtext Short 1 2'\n"
              "[Script Error] Menu.script Line 2: 'mtext' could not run this line (most often a word that is no number, or too few words); the line is skipped\n"
              "[Script Error] Critical error ocurred while executing function 'mbutton Bad x 2 load 0'\n"
              "[Script Error] Menu.script Line 3: 'mbutton' could not run this line (most often a word that is no number, or too few words); the line is skipped\n"
              "[Script Error] Critical error ocurred while executing function 'mtext Huge 1 99999999999 0'\n"
              "[Script Error] Menu.script Line 4: 'mtext' could not run this line (most often a word that is no number, or too few words); the line is skipped\n"
              "[Script Error] Critical error ocurred while executing function 'mbutton'\n"
              "[Script Error] Menu.script Line 5: 'mbutton' could not run this line (most often a word that is no number, or too few words); the line is skipped\n");
}

// A button whose click could do nothing is still made (it shows), and the line that made it is
// named; so is an element word the menu does not know. Known actions stay silent.
TEST_F(MenuScriptTest, AnUnknownButtonActionOrElementIsNamedWithItsLine)
{
    BuildFrom(
        "mbutton \"Credits\" 100 520 credits 0\n"
        "mslider 100 300 music 0\n"
        "mbutton Fine 1 2 loadslot8 0\n"
        "mbutton Quick 1 2 savequick 0\n"
        "mbutton Nine 1 2 loadslot9 0\n"
        "minput 1 2 jump 6\n");
    // Six lines make five elements: the four buttons, two of them with unknown actions, and the
    // binding button. The unknown command makes none.
    EXPECT_EQ(TheMenu().elements.size(), 5u);
    EXPECT_EQ(LogText(),
              "[Script Error] Menu.script Line 1: 'credits' is no button action; clicking the button does nothing\n"
              "[Script Error] Menu.script Line 2: Unknown command 'mslider'; the line is skipped\n"
              "[Script Error] Menu.script Line 5: 'loadslot9' is no button action; clicking the button does "
              "nothing\n");
}

// A misspelt setting or binding, or a page the menu has not, still makes its element (it shows, or
// is kept, and changes nothing); its line is named once, however often the menu is built.
TEST_F(MenuScriptTest, AnElementBoundToNoSettingOrOnNoPageIsNamedOnceAndMadeAllTheSame)
{
    // Names are matched with their case, so "Forward" is refused. Names that start with "db." and
    // a binding that ends in ".script" pass without a message, as does page -1, while -2 is
    // reported.
    const struct {
        const char* line;
        const char* log;  // after "[Script Error] Menu.script Line 1: "; empty: nothing logged
    } cases[] = {
        {"minput \"Fwd\" 440 325 forwrd 6", "'forwrd' is no input binding; the button binds no key"},
        {"minput 440 325 Forward 6", "'Forward' is no input binding; the button binds no key"},
        {"minput 440 325 flashlight 62", ""},
        {"minput 440 325 Flare.script 6", ""},
        {"mcheckbox 640 325 fulscreen 3",
         "'fulscreen' is no checkbox setting; clicking the checkbox changes no setting"},
        {"mcheckbox 640 325 fullscreen 1 3", ""},
        {"mcheckbox 640 325 height 3", ""},
        {"mcheckbox 640 325 db.hard 0 4", ""},
        {"mrange 640 270 volume 3", "'volume' is no range setting; clicking the range changes no setting"},
        {"mrange 640 270 loudness 0 100 5 50 5",
         "'loudness' is no range setting; clicking the range changes no setting"},
        {"mrange 640 270 sound 5", ""},
        {"mrange 640 270 db.level 1 9 1 1 32", ""},
        {"mtext Hi 10 10 99", "page 99 is no menu page; the text never shows"},
        {"mtext Hi 10 10 8", "page 8 is no menu page; the text never shows"},
        {"mtext Hi 10 10 -1", ""},
        {"mtext Hi 10 10 7", ""},
        {"mbutton Go 10 10 new -2", "page -2 is no menu page; the button never shows"},
        {"mcheckbox 640 325 vsync 33", "page 33 is no menu page; the checkbox never shows"},
        {"mrange 640 270 fov 63", "page 63 is no menu page; the range never shows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ClearLog();
        // The log is cleared before the pair of builds, not between them, so a message repeated by
        // the second build would fail the comparison. As each build has a new Menu, what was
        // already named must be remembered outside it.
        for (int build = 0; build < 2; ++build) {
            MenuState->menu = std::make_unique<Menu>();
            BuildFrom(std::string(c.line) + "\n");
            EXPECT_EQ(TheMenu().elements.size(), 1u);
        }
        // An empty log text in the table means complete silence is expected, not just the prefix
        // without a message.
        EXPECT_EQ(LogText(), *c.log ? std::string("[Script Error] Menu.script Line 1: ") + c.log + "\n" : "");
    }

    // Both mistakes of one line are named.
    ClearLog();
    MenuState->menu = std::make_unique<Menu>();
    // The misspelling differs from the one in the table, so a message already given there cannot
    // silence this one.
    BuildFrom("mcheckbox 640 325 fulscren 30\n");
    EXPECT_EQ(LogText(),
              "[Script Error] Menu.script Line 1: 'fulscren' is no checkbox setting; clicking the "
              "checkbox changes no setting\n"
              "[Script Error] Menu.script Line 1: page 30 is no menu page; the checkbox never shows\n");
}

TEST_F(MenuScriptTest, AMissingScriptBuildsAnEmptyMenuThatStillDrawsItsBackground)
{
    WritePicture("Menu/Main.png", sf::Color(10, 200, 30));
    // BuildFrom would write a script, so the steps are spelled out here to leave the file missing.
    TheMenu().Init();
    TheMenu().Update(kFrame);
    EXPECT_TRUE(TheMenu().built);
    EXPECT_TRUE(TheMenu().elements.empty());
    TheMenu().Draw();
    EXPECT_EQ(Shown().getPixel(100, 100), sf::Color(10, 200, 30));
}

// The flow commands stand in as the engine's tests do: "stay" steps back onto its own line and
// waits, as "halt" does; "back" jumps to the line before it, for a script without end.
TEST_F(MenuScriptTest, ALineThatHoldsTheScriptOrAScriptWithoutEndEndsTheBuildWithOneLogLine)
{
    const auto moveBy = [this](int32_t lines, bool wait) {
        return [this, lines, wait](std::vector<std::string>&) {
            engine.FindScript(engine.currentScript)->nextLine += lines;
            // Clearing continueRunning makes the engine stop at this line; left true, the run goes
            // straight on from the new position.
            engine.continueRunning = !wait;
            return 1;
        };
    };
    engine.RegisterCommand("stay", moveBy(-1, true));
    engine.RegisterCommand("back", moveBy(-2, false));
    const struct {
        const char* script;
        const char* log;
    } cases[] = {
        {"mtext Before 1 2 0\n// two\nstay\nmtext After 1 2 0\n",
         "The menu script stays on its line 3 (\"halt\"); the menu is built from the lines before it\n"},
        {"mtext Before 1 2 0\nx=1\nback\nmtext After 1 2 0\n",
         "The menu script ran 50000 lines without coming to its end; the menu is built from the lines run\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        MenuState->menu = std::make_unique<Menu>();
        ClearLog();
        BuildFrom(c.script);
        ASSERT_EQ(TheMenu().elements.size(), 1u);
        EXPECT_EQ(TheMenu().elements[0]->label.toAnsiString(), "Before");
        EXPECT_EQ(LogText(), c.log);
        // A script cut short must leave the engine as clean as one that ended: none current, no
        // locals in use and "__menu" removed.
        EXPECT_EQ(engine.currentScript, "");
        EXPECT_EQ(engine.runningLocals, nullptr);
        EXPECT_FALSE(engine.HasScript("__menu"));
    }
}

TEST_F(MenuScriptTest, ColourBytesKeepTheirLowBitsAndABadNumberKeepsTheBytesBeforeIt)
{
    // Only the low eight bits count: 300 - 256 = 44, and -1 gives 255. With "10 20 x" red and
    // green are already set when the blue word fails, so blue keeps the 255 of the white default.
    // With a word missing, no byte changes.
    const struct {
        const char* line;
        sf::Color colour;
        bool fails;
    } cases[] = {
        {"mcolor 300 -1 0", {44, 255, 0, 255}, false},
        {"mcolor 0 0 0", {0, 0, 0, 255}, false},
        {"mcolor 10 20 x", {10, 20, 255, 255}, true},
        {"mcolor 10 20", {255, 255, 255, 255}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        MenuState->menu = std::make_unique<Menu>();
        ClearLog();
        BuildFrom(std::string(c.line) + "\n");
        EXPECT_EQ(TheMenu().textColour, c.colour);
        EXPECT_EQ(LogText().find("Critical error") != std::string::npos, c.fails) << LogText();
    }
}

TEST_F(MenuScriptTest, BindingButtonsWithAndWithoutALabelAreAlikeAndCheckboxStylesNeedFourGlyphs)
{
    gSettings->jump = sf::Keyboard::Space;
    // The first two lines must give equal elements: the label shown is the bound key's name, not
    // "Jump key", and the extra word is ignored. The third lacks its page and fails. The style
    // line has three glyphs, so it changes nothing and logs nothing.
    BuildFrom(
        "minput 640 300 jump 6\n"
        "minput \"Jump key\" 640 300 jump 6 extra\n"
        "minput 640 300 jump\n"
        "mcheckboxstyle a b c\n");
    const std::vector<Made> expected = {
        {1, "space", 640, 300, "input|jump", 6},
        {1, "space", 640, 300, "input|jump", 6},
    };
    EXPECT_EQ(Elements(TheMenu()), expected);
    EXPECT_EQ(LogText(), "[Script Error] Critical error ocurred while executing function 'minput 640 300 jump'\n"
                         "[Script Error] Menu.script Line 3: 'minput' could not run this line (most often a word that is no number, or too few words); the line is skipped\n");
    // Still the values from SetUp, so a style line that is too short does not replace even its
    // first glyphs.
    EXPECT_EQ(CheckboxGlyphs, (std::array<std::string, 4>{"[ ]", "[.]", "[*]", "[*]"}));

    // Four glyphs, decoded as display text; a letter beyond one byte cannot be kept as one.
    BuildFrom("mcheckboxstyle \"( )\" (.) \"\xd0\x96\" [x] extra\n");
    // The bytes d0 96 are UTF-8 for the one character U+0416, which is above 0xFF and so turns
    // into a single "?". The fifth word is ignored.
    EXPECT_EQ(CheckboxGlyphs, (std::array<std::string, 4>{"( )", "(.)", "?", "[x]"}));
}
