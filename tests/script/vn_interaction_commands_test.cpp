/*
 * Exercises the scene commands that place clickable things and labels, and the check that refuses
 * numbers that are not finite. A command line goes through the engine, and the test then inspects
 * the object and controller it left in the scene, or moves a simulated pointer over it. Pointer
 * handling is split between two calls: Update finds what lies under the pointer, and LateUpdate
 * then acts on presses and releases.
 */
#include <gtest/gtest.h>

#include "definitions/store/game_resources.h"
#include "frontend/vn/vn_button_component.h"
#include "frontend/vn/vn_carea_component.h"
#include "frontend/vn/vn_label_component.h"
#include "frontend/vn/vn_object.h"
#include "media/renderer/renderer.h"
#include "vn_command_fixture.h"

namespace {

using VNInteractionCommands = VNCommandTest;

// A click counts when press and release fall on the same clickable, not on the same point. The
// button covers 45 x 30 window pixels from (600, 750), so a release at (640, 770) is still on it.
// The area is scaled by 1.5 to span (150, 75) to (450, 525), which holds (400, 500) but not (1000,
// 80).
TEST_F(VNInteractionCommands, PressAndReleaseOnOneClickableCallsItsProcedureWithItsWords)
{
    struct Case {
        const char* line;
        sf::Vector2f over;     // where the pointer is pressed
        sf::Vector2f release;  // and released
        bool calls;
    };
    // "button yes 400 500": (600, 750) in the window, 3 frames of 30 x 20 pictures scaled by 1.5.
    const Case cases[] = {
        {"button yes 400 500 Choose 1 2", {610.0f, 760.0f}, {640.0f, 770.0f}, true},
        {"button yes 400 500 Choose 1 2", {610.0f, 760.0f}, {10.0f, 10.0f}, false},
        {"carea door 100 50 200 300 Choose 1 2", {160.0f, 80.0f}, {400.0f, 500.0f}, true},
        {"carea door 100 50 200 300 Choose 1 2", {160.0f, 80.0f}, {1000.0f, 80.0f}, false},
    };
    Declare("yes", 90, 20);
    InputState& input = gRenderer->input;
    input.blockTimer = 0.0f;
    input.hasFocus = true;
    for (const Case& c : cases) {
        vn.objects.clear();
        // Cleared together with the objects, because it may still refer to something from the case
        // before that has just been destroyed.
        vn.hovered = nullptr;
        Script& scene = UseScene({"__DUMMY__", c.line, "halt", "procedure Choose", "end"});
        scene.procedures["Choose"] = 3;
        Line(c.line);
        vn.Draw();  // places the button's picture
        input.virtualCursor = c.over;
        // Update has to come before LateUpdate: it sets the hovered clickable, which the press
        // then takes over as the pressed one.
        vn.Update(0.0f);
        ASSERT_NE(vn.hovered, nullptr) << c.line;
        input.mousePressed[0] = true;
        vn.LateUpdate(0.0f);
        EXPECT_EQ(vn.pressed, vn.hovered) << c.line;
        EXPECT_EQ(scene.nextLine, 1) << c.line;  // a press runs nothing

        input.mousePressed[0] = false;
        input.virtualCursor = c.release;
        // The pointer has moved, so hovering is worked out afresh before the release is handled.
        // The release can then be compared with what was pressed.
        vn.Update(0.0f);
        input.mouseReleased[0] = true;
        vn.LateUpdate(0.0f);
        // Without a frame loop nothing here ends the release, so it is taken back by hand before
        // the next case.
        input.mouseReleased[0] = false;
        EXPECT_EQ(vn.pressed, nullptr) << c.line;
        EXPECT_EQ(scene.nextLine, c.calls ? 3 : 1) << c.line;
        // The words after the procedure name arrive as numbered parameters. Without a call they
        // were never set, and an unset variable reads "0".
        EXPECT_EQ(engine.GetVariable("_parameter1"), c.calls ? "1" : "0") << c.line;
        EXPECT_EQ(engine.GetVariable("_parameter2"), c.calls ? "2" : "0") << c.line;
    }
    EXPECT_EQ(LogText(), "");
}

// Flooring comes before scaling, and the order shows in the result: at 1920 wide, 100.7 becomes
// 100 and then 150, whereas scaling first would give 151.05. In the same way 200.99 becomes 200
// and then 300.
TEST_F(VNInteractionCommands, ClickAreaIsFlooredThenScaledToTheWindow)
{
    struct Case {
        float width;
        float height;
        sf::FloatRect area;
    };
    const Case cases[] = {
        {1280.0f, 720.0f, {100.0f, 50.0f, 200.0f, 300.0f}},
        {2560.0f, 1440.0f, {200.0f, 100.0f, 400.0f, 600.0f}},
        {1920.0f, 1080.0f, {150.0f, 75.0f, 300.0f, 450.0f}},
    };
    for (const Case& c : cases) {
        vn.objects.clear();
        gSettings->width = c.width;
        gSettings->height = c.height;
        EXPECT_EQ(Line("carea door 100.7 50 200.99 300 Open a b"), 1);
        ASSERT_EQ(vn.objects.size(), 1u);
        const auto* area = dynamic_cast<const VNCAreaComponent*>(vn.objects[0]->GetController("CONTROLLER:CLICKABLE"));
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(sf::FloatRect(area->x, area->y, area->width, area->height), c.area) << c.width;
        EXPECT_EQ(area->action, "Open");
        EXPECT_EQ(area->arguments, (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(vn.objects[0]->sprite.getTexture(), nullptr);
    }
}

TEST_F(VNInteractionCommands, ClickAreaAndLabelOutsideTheSceneAreSilentBeforeTheirCountCheck)
{
    // In the scene a line with too few words is reported but still gives status 1, so the status
    // does not tell whether an object was made.
    EXPECT_EQ(Line("carea a 1 2 3 4"), 1);
    EXPECT_EQ(LogText(),
              "[Script Error] S.script : Not enough parameters specified with 'carea' command. How did you find this "
              "anyway?\n");
    ClearLog();
    Lines({"label a 1 2", "button a 1 2"});
    EXPECT_EQ(LogText(),
              "[Script Error] S.script : Not enough parameters specified with 'label' command\n"
              "[Script Error] S.script : Not enough parameters specified with 'button' command\n");

    ClearLog();
    // With another state current the same short lines give 0 and log nothing, so the state is
    // checked before the words are counted.
    CurrentGameState = &world;
    EXPECT_EQ(Line("carea a 1 2 3 4"), 0);
    EXPECT_EQ(Line("label a 1 2"), 0);
    EXPECT_EQ(LogText(), "");
    EXPECT_TRUE(vn.objects.empty());
}

TEST_F(VNInteractionCommands, LabelTakesTheTextBoxSizeAndAColourOnlyWithAllThreeChannels)
{
    // An unusual size, so that a label without a size of its own can be seen to take it from the
    // cutscene text.
    store->cutsceneText.setCharacterSize(27);
    struct Case {
        const char* line;
        uint32_t size;
        sf::Color colour;
    };
    // Sizes lose their fraction and are held between 1 and 2048. Two channels are not enough for a
    // colour, so the label stays white. Channels wrap around instead of being limited: 300 becomes
    // 300 - 256 = 44, -1 becomes 255, and 0.5 is cut to 0.
    const Case cases[] = {
        {"label t 10.5 20.25 Hello", 27, sf::Color::White},
        {"label t 10.5 20.25 Hello 48 255 0", 48, sf::Color::White},
        {"label t 10.5 20.25 Hello 48 255 0 0", 48, sf::Color::Red},
        {"label t 10.5 20.25 Hello 31.9 300 -1 0.5", 31, sf::Color(44, 255, 0)},
        {"label t 10.5 20.25 Hello -5", 1, sf::Color::White},
        {"label t 10.5 20.25 Hello 65535", 2048, sf::Color::White},
    };
    for (const Case& c : cases) {
        vn.objects.clear();
        Script& scene = UseScene({"__DUMMY__", "x", c.line});
        // While a line runs, nextLine already points past it. With nextLine at 3 the running line
        // is 2, and that is the number the label has to remember.
        scene.nextLine = 3;
        EXPECT_EQ(Line(c.line), 1) << c.line;
        ASSERT_EQ(vn.objects.size(), 1u) << c.line;
        const VNObject& object = *vn.objects[0];
        const auto* label = dynamic_cast<const VNLabelComponent*>(object.GetController("CONTROLLER:LABEL"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text.getString(), "Hello");
        EXPECT_EQ(label->text.getCharacterSize(), c.size) << c.line;
        EXPECT_EQ(label->colour, c.colour) << c.line;
        // Unlike a click area, a label keeps the fraction of its place: 10.5 becomes 15.75.
        EXPECT_FLOAT_EQ(object.x, 10.5f * 1.5f);
        EXPECT_FLOAT_EQ(object.y, 20.25f * 1.5f);
        EXPECT_FLOAT_EQ(label->text.getScale().x, 1.5f);
        EXPECT_EQ(label->scriptLine, 2) << c.line;  // the "label" line, to find its text in a save
    }

    // From outside any script there is no line to remember, and nothing to read.
    vn.objects.clear();
    engine.currentScript.clear();
    Line("label t 1 2 Hi");
    ASSERT_EQ(vn.objects.size(), 1u);
    EXPECT_EQ(dynamic_cast<const VNLabelComponent*>(vn.objects[0]->controllers[0])->scriptLine, -1);
}

// A scene's numbers are kept in a saved game, which could not hold nan or an infinity: the line is
// refused with one error and the scene keeps what it had. A place may also be a word ("left").
TEST_F(VNInteractionCommands, SceneCommandsRefuseNumbersThatAreNotFinite)
{
    Declare("pic");
    Line("show pic 10 10");
    // The bad number stands in a different position from row to row: place, size, colour, time or
    // speed. "move pic nan top" shows that "nan" is not accepted as a place word even where words
    // are allowed.
    const struct {
        const char* line;
        const char* word;
    } cases[] = {
        {"label L nan 10 hi", "label"},
        {"label L 10 10 hi inf", "label"},
        {"label L 10 10 hi 20 1 -inf 1", "label"},
        {"carea A 1 2 nan 4 Go", "carea"},
        {"show pic -nan 10", "show"},
        {"show pic left 10 inf", "show"},
        {"button pic 10 inf Go", "button"},
        {"move pic nan top", "move"},
        {"move pic left top -inf", "move"},
        {"hide pic nan", "hide"},
        {"bg pic inf", "bg"},
        {"text hi 1 1 1 nan", "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ClearLog();
        EXPECT_EQ(Line(c.line), 0);
        EXPECT_EQ(LogText(),
                  std::string("[Script Error] S.script : Invalid number specified with '") + c.word + "' command\n");
        // The one object is the picture shown before the loop. No row may add a second one, give
        // this one a fade or a move, or shift it.
        ASSERT_EQ(vn.objects.size(), 1u);
        EXPECT_TRUE(vn.objects[0]->controllers.empty());
        EXPECT_EQ(vn.objects[0]->x, 15.0f);  // 10 at 1920 / 1280
        EXPECT_TRUE(vn.fullText.isEmpty());
    }
}

}  // namespace
