/*
 * Checks the text lines in which visual-novel objects and their components are saved, and the way
 * back from them. An object writes its own line first and then one line for each component; Load
 * reads the former, and AddVNControllerFromLine builds a component from the latter and adds it to
 * an object. Most tests save, read into a fresh object and save again, expecting the same text.
 * Labels also look up their words in the current script through the global script engine. Damaged
 * lines must be refused without changing the object they were meant for.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/vn/vn_button_component.h"
#include "frontend/vn/vn_carea_component.h"
#include "frontend/vn/vn_controller_lines.h"
#include "frontend/vn/vn_fade_component.h"
#include "frontend/vn/vn_label_component.h"
#include "frontend/vn/vn_move_component.h"
#include "frontend/vn/vn_object.h"
#include "frontend/vn/vn_save_fields.h"
#include "script/script_engine.h"
#include "frontend/vn/vn_test_window.h"

namespace {

using VNSaveLinesTest = VNWindowTest;

TEST_F(VNSaveLinesTest, ObjectWithoutComponentsSavesOneLineEndingInABlank)
{
    VNObject object;
    object.name = "Hero";
    object.x = 100.5f;
    object.y = 50.0f;
    object.sprite.setScale(1.5f, 0.25f);
    object.depth = -100.0f;
    object.pointerState = 2;
    // After the name come the position, the two scales, the depth, the removal flag and the
    // pointer state. Values differ from one another where possible, so two swapped fields would
    // show up.
    EXPECT_EQ(object.Save(), "object Hero 100.5 50 1.5 0.25 -100 0 2 ");

    VNObject read;
    ASSERT_TRUE(read.Load(object.Save()));
    EXPECT_EQ(read.Save(), object.Save());
    // The comparison above only saw the flag unset, so it is set here to prove that it travels in
    // the line too.
    object.removePending = true;
    ASSERT_TRUE(read.Load(object.Save()));
    EXPECT_TRUE(read.removePending);
}

TEST_F(VNSaveLinesTest, ObjectWithTwoComponentsSavesThreeLines)
{
    VNObject object;
    object.name = "Hero";
    object.AddController(new VNFadeComponent(0.0f, 1.0f, 2.0f));
    object.AddController(new VNButtonComponent("Go", {"a", "b"}));
    // Speed is 1 / 2 = 0.5, so half a second brings progress to 0.25. The saved value is still 0,
    // because an update shows the value of the progress it started with and advances afterwards:
    // hence 0 1 0.25 0 0.5 for from, to, progress, value and speed.
    object.Update(0.5f);
    // The object line without a final blank, then each controller line ending in one.
    EXPECT_EQ(object.Save(),
              "object Hero 0 0 1 1 0 0 0\n"
              "controller FADE CONTROLLER:FADE 0 0 0 0 1 0.25 0 0.5 \n"
              "controller BUTTON CONTROLLER:CLICKABLE 0 1 1 Go 0 0 a b ");
}

// Saves the component, reads its line into a fresh object and gives back the new component.
template <typename Component>
Component* RoundTrip(VNObject& owner, VNController& saved)
{
    // Comparing the two lines as text covers every saved field at once, so the callers only
    // spot-check single members.
    const std::string line = saved.Save();
    VNController* read = AddVNControllerFromLine(owner, line);
    EXPECT_NE(read, nullptr) << line;
    // EXPECT does not leave the function, so a null result has to be handled here.
    EXPECT_EQ(read ? read->Save() : "", line);
    // The cast gives null both for a refused line and for a component of another type; callers
    // must assert on the result before using it.
    return dynamic_cast<Component*>(read);
}

TEST_F(VNSaveLinesTest, ButtonsAndClickAreasReadBackTheirArgumentsAndRectangle)
{
    VNObject source;
    auto* button = static_cast<VNButtonComponent*>(source.AddController(new VNButtonComponent("Go", {"one", "2"})));
    // Values other than the defaults are needed, or a reader that skipped these fields would still
    // pass.
    button->pressed = true;
    button->frameWidth = 33;
    // Without arguments the line ends after the fixed fields, and reading it must not invent an
    // empty argument.
    auto* bare = static_cast<VNButtonComponent*>(source.AddController(new VNButtonComponent("Stop", {})));
    auto* area = static_cast<VNCAreaComponent*>(
        source.AddController(new VNCAreaComponent(10.0f, 20.5f, -30.0f, 40.0f, "Pick", {"one", "2"})));

    VNObject read;
    const auto* button2 = RoundTrip<VNButtonComponent>(read, *button);
    ASSERT_NE(button2, nullptr);
    EXPECT_EQ(button2->action, "Go");
    EXPECT_EQ(button2->arguments, (std::vector<std::string>{"one", "2"}));
    EXPECT_TRUE(button2->pressed);
    EXPECT_EQ(button2->frameWidth, 33);
    // The owner is not part of the line; it has to be the object the component was added to, not
    // the one it was saved from.
    EXPECT_EQ(button2->owner, &read);

    const auto* bare2 = RoundTrip<VNButtonComponent>(read, *bare);
    ASSERT_NE(bare2, nullptr);
    EXPECT_TRUE(bare2->arguments.empty());

    const auto* area2 = RoundTrip<VNCAreaComponent>(read, *area);
    ASSERT_NE(area2, nullptr);
    // Buttons and click areas share the name CONTROLLER:CLICKABLE, so the type word is what tells
    // their lines apart.
    EXPECT_EQ(area2->typeWord, "CAREA");
    EXPECT_EQ(area2->arguments, (std::vector<std::string>{"one", "2"}));
    // The negative width is kept as given and not turned into a rectangle with a positive one.
    EXPECT_EQ(sf::FloatRect(area2->x, area2->y, area2->width, area2->height), sf::FloatRect(10, 20.5f, -30, 40));
    EXPECT_EQ(read.controllers.size(), 3u);
}

TEST_F(VNSaveLinesTest, FadeAndLabelReadBack)
{
    VNObject source;
    auto* fade = static_cast<VNFadeComponent*>(source.AddController(new VNFadeComponent(1.0f, 0.0f, 4.0f)));
    // One second at speed 1 / 4 leaves the fade partly run, with progress 0.25. The label is added
    // afterwards and so has no part in this update.
    source.Update(1.0f);
    auto* label = static_cast<VNLabelComponent*>(
        source.AddController(new VNLabelComponent({1.5f, 1.5f}, "Hi", 24, sf::Color(10, 20, 30, 255))));
    label->scriptLine = -1;

    VNObject read;
    // Starting from alpha 0 gives the last check its meaning: the white seen there must have been
    // set while the components were read back.
    read.sprite.setColor(sf::Color(255, 255, 255, 0));
    const auto* fade2 = RoundTrip<VNFadeComponent>(read, *fade);
    ASSERT_NE(fade2, nullptr);
    EXPECT_EQ(fade2->progress, 0.25f);
    EXPECT_EQ(fade2->speed, 0.25f);

    const auto* label2 = RoundTrip<VNLabelComponent>(read, *label);
    ASSERT_NE(label2, nullptr);
    EXPECT_EQ(label2->text.getScale(), sf::Vector2f(1.5f, 1.5f));
    EXPECT_EQ(label2->text.getCharacterSize(), 24u);
    EXPECT_EQ(label2->colour, sf::Color(10, 20, 30, 255));
    EXPECT_EQ(label2->text.getString(), sf::String());    // made by no script line: no text
    EXPECT_EQ(read.sprite.getColor(), sf::Color::White);  // a loaded label's owner is opaque white
}

TEST_F(VNSaveLinesTest, LoadedLabelTakesItsTextAgainFromItsLineOfTheCurrentScript)
{
    ScriptEngine engine;
    gScriptEngine = &engine;
    // The first entry fills index 0, so scriptLine 2 is the full label line and 4 is one past the
    // end. The escapes are UTF-8: the bytes D0 9F carry the bits 10000 and 011111, which make
    // 0x41F, the first character expected below.
    engine.scripts["Scene"].lines = {"__DUMMY__", "text Hello", "label Hero 10 20 \"\xD0\x9F\xD1\x80\xD0\xB8 $who\" 24",
                                     "label Hero 10 20"};
    engine.currentScript = "Scene";
    struct Case {
        const char* current;
        int32_t line;
        std::basic_string<sf::Uint32> text;
    };
    const Case cases[] = {
        {"Scene", 2, {0x041F, 0x0440, 0x0438, ' ', '$', 'w', 'h', 'o'}},  // decoded, the reference as written
        {"Scene", 3, {}},                                                 // a line without the word
        {"Scene", 4, {}},                                                 // past the last line
        {"Other", 2, {}},                                                 // no such script is current
    };
    for (const Case& c : cases) {
        engine.currentScript = c.current;
        // The label is made with empty text, so any words found after loading came from the script
        // and not from the saved line.
        VNLabelComponent label({1.0f, 1.0f}, "", 24, sf::Color::White);
        label.scriptLine = c.line;
        VNObject object;
        const VNLabelComponent* read = dynamic_cast<VNLabelComponent*>(AddVNControllerFromLine(object, label.Save()));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text.getString(), sf::String(c.text)) << c.current << " " << c.line;
    }
    // The engine is a local variable, so the global must let go of it before the test ends.
    gScriptEngine = nullptr;
}

TEST_F(VNSaveLinesTest, MoveSavedAfterItsFirstUpdateKeepsItsTargetAndOneSavedBeforeResolvesIt)
{
    VNObject source;
    source.x = 10.0f;
    auto* started =
        static_cast<VNMoveComponent*>(source.AddController(new VNMoveComponent("right", "bottom", 0.5f, 0.5f, 2.0f)));
    auto* waiting =
        static_cast<VNMoveComponent*>(source.AddController(new VNMoveComponent("left", "100", 0.5f, 0.5f, 2.0f)));
    // Only this move is updated. That fixes its start and target, while the other is saved with
    // its places still as words.
    started->Update(0.5f);

    const auto picture = Picture(80, 40);
    VNObject read;  // another place and picture: only the move not yet started sees them
    read.sprite.setTexture(*picture);
    read.x = 300.0f;
    read.y = 200.0f;
    // Working the target out again for the 80 x 40 picture would give (1280 - 80) x 0.5 = 600 and
    // (720 - 40) x 0.5 = 340, so the numbers below can only come from the line.
    auto* started2 = RoundTrip<VNMoveComponent>(read, *started);
    ASSERT_NE(started2, nullptr);
    EXPECT_EQ(started2->xText, "right");
    started2->Finish();
    EXPECT_EQ(read.x, 639.5f);  // (1280 - 1) x 0.5: the target of the 1 x 1 stand-in, as saved
    EXPECT_EQ(read.y, 359.5f);

    auto* waiting2 = RoundTrip<VNMoveComponent>(read, *waiting);
    ASSERT_NE(waiting2, nullptr);
    EXPECT_FALSE(waiting2->initialised);
    // Its first update takes the start from where the finished move left the object, then resolves
    // the words: left is 0, and 100 x 0.5 = 50.
    waiting2->Update(0.5f);
    EXPECT_EQ(waiting2->startX, 639.5f);
    EXPECT_EQ(waiting2->targetX, 0.0f);
    EXPECT_EQ(waiting2->targetY, 50.0f);
}

TEST_F(VNSaveLinesTest, DamagedLinesAreRefusedAndMakeNothing)
{
    // Each of these three starts as a whole line of nine words and grows to 204 in the loop.
    std::string longButton = "controller BUTTON CONTROLLER:CLICKABLE 0 1 1 Go 0 0";
    std::string longArea = "controller CAREA CONTROLLER:CLICKABLE 0 1 1 Go 0 0";
    std::string longObject = "object Hero 0 0 1 1 0 0 0";
    for (int i = 0; i < 195; ++i) {
        longButton += " x";
        longArea += " 5";
        longObject += " 0";
    }
    // Further cases: a click area with three numbers where four are needed, one with a letter
    // inside its rectangle, a label without its second scale, character sizes outside the accepted
    // range, an unknown type word, an object line and an empty line.
    const std::string controllerLines[] = {
        "controller FADE CONTROLLER:FADE 0 0 0 0 1 0.25 0 ",        // too few words
        "controller FADE CONTROLLER:FADE 0 0 0 0 one 0.25 0 0.5 ",  // a field that is no number
        "controller FADE CONTROLLER:FADE 0 x 0 0 1 0.25 0 0.5 ",
        "controller FADE CONTROLLER:FADE 0 0 0 0 1 0.25 0 -0.5 ",  // would run backwards forever
        "controller MOVE CONTROLLER:MOVE 0 0 0 0 1 0 0 0 left top 1 1 0 0 0 ",
        "controller CAREA CONTROLLER:CLICKABLE 0 1 1 Go 0 0 1 2 3 ",
        "controller CAREA CONTROLLER:CLICKABLE 0 1 1 Go 0 0 a 1 2 3 ",
        "controller LABEL CONTROLLER:LABEL 0 1 1 -1 255 255 255 0 24 1.5 ",
        "controller LABEL CONTROLLER:LABEL 0 1 1 -1 255 255 255 0 20000 1 1 ",  // would take seconds a frame
        "controller LABEL CONTROLLER:LABEL 0 1 1 -1 255 255 255 0 -1 1 1 ",
        "controller TIMED VNCONTROLLER 0 0 0 0 1 0 0 0 ",  // never saved
        "controller SPIN CONTROLLER:SPIN 0 0 0 ",
        "object Hero 0 0 1 1 0 0 0 ",
        "",
    };
    VNObject object;
    for (const std::string& line : controllerLines) {
        // The check and the reader are tested together because they have to agree: a line that
        // fails the check must not produce a component.
        EXPECT_FALSE(IsVNControllerLine(line)) << line;
        EXPECT_EQ(AddVNControllerFromLine(object, line), nullptr) << line;
    }
    EXPECT_TRUE(object.controllers.empty());

    // Load on an existing component also refuses a line of another type and leaves its name as it
    // was.
    VNFadeComponent fade(0.0f, 1.0f, 1.0f);
    EXPECT_FALSE(fade.Load("controller MOVE CONTROLLER:MOVE 0 0 0 0 1 0 0 0 left top 1 1 0 0 0 0 0 0 "));
    EXPECT_EQ(fade.name, "CONTROLLER:FADE");

    object.name = "Kept";
    object.x = 7.0f;
    // The first line lacks its ninth word. In the third, nan is refused because the last field is
    // a whole number; in a float field it would be read as 0.
    const std::string objectLines[] = {
        "object Hero 0 0 1 1 0 0",
        "object Hero 0 zero 1 1 0 0 0",
        "object Hero 0 0 1 1 0 0 nan ",
        "controller Hero 0 0 1 1 0 0 0",
    };
    for (const std::string& line : objectLines) {
        EXPECT_FALSE(IsVNObjectLine(line)) << line;
        EXPECT_FALSE(object.Load(line)) << line;
    }
    EXPECT_EQ(object.name, "Kept");
    EXPECT_EQ(object.x, 7.0f);

    // Saved lines have no word limit: long ones are taken whole.
    VNObject many;
    const auto* button = dynamic_cast<const VNButtonComponent*>(AddVNControllerFromLine(many, longButton));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->arguments.size(), 195u);
    EXPECT_NE(AddVNControllerFromLine(many, longArea), nullptr);
    EXPECT_TRUE(IsVNObjectLine(longObject));

    // Numbers read as every number of a save is: a float that is not finite as 0 (the load notes
    // it), a whole number up to its first other character.
    std::vector<std::size_t> notFinite;
    // The positions count words from 0, starting with the word object itself: nan is word 2 and
    // -inf is word 5.
    EXPECT_TRUE(IsVNObjectLine("object Hero nan 0 1 -inf 0.5 0 0", &notFinite));
    EXPECT_EQ(notFinite, (std::vector<std::size_t>{2, 5}));
    VNObject read;
    ASSERT_TRUE(read.Load("object Hero nan 3 1 -inf 0.5 0 0"));
    EXPECT_EQ(read.x, 0.0f);
    EXPECT_EQ(read.y, 3.0f);
    EXPECT_EQ(read.sprite.getScale().y, 0.0f);
    // Depth is read as a whole number, so 0.5 stops at the point and gives 0.
    EXPECT_EQ(read.depth, 0.0f);
    const auto* readFade = dynamic_cast<const VNFadeComponent*>(
        AddVNControllerFromLine(read, "controller FADE CONTROLLER:FADE 0 0 0 inf 1 0.25 0 nan "));
    ASSERT_NE(readFade, nullptr);
    EXPECT_EQ(readFade->from, 0.0f);
    // A speed of nan becomes 0 and is accepted, whereas the negative speed above was refused: at 0
    // the fade merely stands still.
    EXPECT_EQ(readFade->speed, 0.0f);
    const auto* readButton = dynamic_cast<const VNButtonComponent*>(
        AddVNControllerFromLine(read, "controller BUTTON CONTROLLER:CLICKABLE 0 1 1 Go 0.5 0 "));
    ASSERT_NE(readButton, nullptr);
    EXPECT_EQ(readButton->frameWidth, 0);

    // The shortest lines that are whole, with and without the final blank.
    EXPECT_TRUE(IsVNObjectLine("object Hero 0 0 1 1 0 0 0"));
    EXPECT_TRUE(IsVNControllerLine("controller CAREA CONTROLLER:CLICKABLE 0 1 1 Go 0 0 1 2 3 4"));
    // Size 1024 is still accepted, so the limit that refuses 20000 is not below it.
    EXPECT_TRUE(IsVNControllerLine("controller LABEL CONTROLLER:LABEL 0 1 1 -1 255 255 255 0 1024 1.5 1.5 "));
}

}  // namespace
