/*
 * Tests menu buttons through whole menu frames: elements are added straight to the menu's list,
 * the pointer or pad is set, and Frame or Click runs an update and a drawing. Drawing decides
 * which element is hovered, and the next update plays the hover sound, so several tests need two
 * frames before they look. Clicks are seen through counted actions, sounds through the growth of
 * NextSoundId, and drawn labels through the pixels of a screenshot. The hover, the clicked button
 * and the captured binding's name are globals shared with the menu.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <optional>

#include "core/settings/settings.h"
#include "frontend/menu/button.h"
#include "frontend/menu/text_element.h"
#include "media/sound/sound_manager.h"
#include "menu_fixture.h"
#include "support/files.h"

namespace {
// A button whose clicks are counted: the actions come with their own change.
class CountingButton : public Button {
public:
    using Button::Button;
    void Action() override { ++clicks; }
    int clicks = 0;
};

// The smallest rectangle holding every pixel brighter than the shadow and the background.
std::optional<sf::IntRect> InkBounds(const sf::Image& image)
{
    // The edges start beyond opposite ends of the image, so the first bright pixel sets all four.
    // A right edge still at -1 means none was found.
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x)
            if (image.getPixel(x, y).r > 128) {
                left = std::min(left, static_cast<int>(x));
                top = std::min(top, static_cast<int>(y));
                right = std::max(right, static_cast<int>(x));
                bottom = std::max(bottom, static_cast<int>(y));
            }
    if (right < 0)
        return std::nullopt;
    // Both edges are part of the ink, hence the added 1: columns 3 to 7 make a width of 5.
    return sf::IntRect(left, top, right - left + 1, bottom - top + 1);
}
}  // namespace

// Starts each test with a menu that is built but empty, so that the elements in the list are just
// those the test adds, in that order.
class MenuButtonTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        WriteFontAndSounds();
        TheMenu().Init();
        // The first frame builds the menu. Elements are added after it, so the build does not come
        // between them and the test.
        Frame();                // built, with no elements
        menuState.fade = 0.0f;  // faded in: clicks count
    }

    // The list owns the element through a pointer, so the returned reference stays valid when
    // later calls to Add make the list grow.
    template <typename T = Button>
    T& Add(const char* label, float x, float y, const char* action, int page = 0)
    {
        auto element = std::make_unique<T>(TheMenu(), sf::String(label), x, y, action, page);
        T& made = *element;
        TheMenu().elements.push_back(std::move(element));
        return made;
    }
};

// The hit rectangle must be that of the label at its normal size. If it used the size drawn under
// the pointer, a button would stay hovered a little beyond its own edge.
TEST_F(MenuButtonTest, TheHitRectangleIsTheLabelAsDrawnAndTheHoverDoesNotEnlargeIt)
{
    ASSERT_FLOAT_EQ(gSettings->uiScaleX, 1.0f);
    Button& plain = Add("Wide label", 200, 300, "nothing");
    const sf::FloatRect area = Measured(plain);
    // Far from the label, so that the picture shows it at its normal size.
    PointAt({5, 5});
    Frame();
    const std::optional<sf::IntRect> ink = InkBounds(Shown());
    ASSERT_TRUE(ink);
    // The measured area has fractions and the ink has whole pixels with soft edges, so the
    // comparison allows one or two pixels of difference.
    EXPECT_NEAR(ink->left, area.left, 1.5);
    EXPECT_NEAR(ink->top, area.top, 1.5);
    EXPECT_NEAR(ink->width, area.width, 2.0);
    EXPECT_NEAR(ink->height, area.height, 2.0);

    const float middle = area.top + area.height / 2.0f;
    const struct {
        sf::Vector2f pointer;
        bool hovered;
    } cases[] = {
        {{area.left + 0.5f, middle}, true},
        {{area.left + area.width - 0.5f, middle}, true},
        {{area.left + area.width + 2.0f, middle}, false},  // inside the label grown by the hover
        {{area.left - 1.0f, middle}, false},
        {{area.left + 5.0f, area.top - 1.0f}, false},
        {{area.left + 5.0f, area.top + area.height - 0.5f}, true},
    };
    // The points lie half a pixel inside an edge or one to two pixels outside it. A label 100
    // pixels wide grows by 7.5 on each side, so a point 2 pixels past the right edge tells the two
    // sizes apart.
    for (const auto& c : cases) {
        PointAt(c.pointer);
        Frame();
        EXPECT_EQ(HoveredElementId, c.hovered ? plain.id : -1) << c.pointer.x << "," << c.pointer.y;
    }

    // Hovered, the label grows about 15% about its middle.
    PointAt({area.left + area.width / 2.0f, middle});
    Frame();
    const std::optional<sf::IntRect> grown = InkBounds(Shown());
    ASSERT_TRUE(grown);
    EXPECT_NEAR(static_cast<float>(grown->width) / static_cast<float>(ink->width), 1.15f, 0.05f);
}

// The action's last word picks the save file, and its presence puts stars around the label.
// "saveslot12" is starred because its last character, 2, leads to Slot2.save, which exists.
TEST_F(MenuButtonTest, SlotButtonsAreCentredAndStarredWhileTheirSaveFileExists)
{
    WriteFileBytes("Saves/Slot3.save", "x");
    WriteFileBytes("Saves/Slot2.save", "x");
    const struct {
        const char* action;
        const char* label;
    } cases[] = {
        {"saveslot3", "*Slot*"}, {"loadslot3", "*Slot*"},
        {"saveslot4", "Slot"},   {"saveslot12", "*Slot*"},  // only the last character names the slot
        {"loadquick", "Slot"},   {"saveauto", "Slot"},
    };
    for (const auto& c : cases) {
        const Button& button = Add("Slot", 640, 300, c.action);
        EXPECT_EQ(button.label.toAnsiString(), c.label) << c.action;
        EXPECT_EQ(button.centred, 1) << c.action;
    }
    // "load" with no slot after it is an ordinary action: it is neither centred nor starred.
    EXPECT_EQ(Add("Plain", 640, 300, "load").centred, 0);

    // A save written later stars the buttons at the next update, once; starred labels stay.
    WriteFileBytes("Saves/SlotQuick.save", "x");
    WriteFileBytes("Saves/Slot4.save", "x");
    // The star is decided when a button is made, so files written afterwards need this flag. The
    // update clears it once the labels are done.
    TheMenu().refreshSlotStars = true;
    Frame();
    EXPECT_FALSE(TheMenu().refreshSlotStars);
    std::vector<std::string> labels;
    for (const auto& element : TheMenu().elements)
        labels.push_back(element->label.toAnsiString());
    // Slot 4 and the quick slot have gained their stars, labels starred before have not gained a
    // second pair, and the auto slot still has no file.
    EXPECT_EQ(labels, (std::vector<std::string>{"*Slot*", "*Slot*", "*Slot*", "*Slot*", "*Slot*", "Slot", "Plain"}));
}

// The label given to a binding button is replaced by the name of the key bound to the part after
// the bar. A name with no binding, or an empty one, reads "Not bound".
TEST_F(MenuButtonTest, BindingButtonsShowTheBoundKeyWhateverTheirLabel)
{
    gSettings->jump = sf::Keyboard::Space;
    const Button& jump = Add("ignored", 640, 300, "input|jump");
    EXPECT_EQ(jump.label.toAnsiString(), "space");
    EXPECT_EQ(jump.centred, 1);
    EXPECT_EQ(Add("ignored", 640, 300, "input|Nothing.script").label.toAnsiString(), "Not bound");
    EXPECT_EQ(Add("ignored", 640, 300, "input|").label.toAnsiString(), "Not bound");
}

// Only the exact actions "save" and "return" depend on a level. "saveslot1" merely begins with
// "save" and works without one.
TEST_F(MenuButtonTest, SaveAndReturnAreHiddenAndInertWithoutALevelLongerActionsAreNot)
{
    CountingButton& save = Add<CountingButton>("Save", 200, 300, "save");
    CountingButton& back = Add<CountingButton>("Return", 200, 300, "return");
    CountingButton& slot = Add<CountingButton>("Slot", 600, 500, "saveslot1");
    PointAt({Measured(save).left + 3.0f, 300.0f});
    Click();
    EXPECT_EQ(save.clicks + back.clicks, 0);
    EXPECT_EQ(HoveredElementId, -1);
    // The slot button at 500 is drawn, so the screenshot does hold ink. It must all lie below 400,
    // which leaves out the two hidden buttons at 300.
    EXPECT_FALSE(InkBounds(Shown()).has_value() && InkBounds(Shown())->top < 400) << "nothing drawn at 300";

    PointAt({Measured(slot).left + 3.0f, 500.0f});
    Click();
    EXPECT_EQ(slot.clicks, 1);

    LoadALevel();
    PointAt({Measured(save).left + 3.0f, 300.0f});
    Click();
    EXPECT_EQ(save.clicks, 1);
    EXPECT_EQ(back.clicks, 1);  // overlapping buttons both act, in list order
    // The later of the two in the list writes this last, so it names "return" although "save"
    // acted as well.
    EXPECT_EQ(ClickedButton, &back);
    EXPECT_EQ(MenuSoundRequest, 0) << "the click sound was played at the update";
}

// Moving onto an element is heard; staying on it or leaving for empty space is not. Leaving does
// forget the element, so coming back to the second button in the last step is heard again.
TEST_F(MenuButtonTest, TheHoverSoundPlaysOncePerChangeToAnElement)
{
    const Button& a = Add("First", 200, 200, "a");
    const Button& b = Add("Second", 200, 400, "b");
    const sf::Vector2f onA(Measured(a).left + 3.0f, 200.0f), onB(Measured(b).left + 3.0f, 400.0f), off(900.0f, 600.0f);
    const struct {
        sf::Vector2f pointer;
        int sounds;
    } steps[] = {{onA, 1}, {onA, 0}, {onB, 1}, {off, 0}, {off, 0}, {onB, 1}};
    Frame();  // the drawing of this frame sets the hover that the next update hears
    for (const auto& step : steps) {
        PointAt(step.pointer);
        const SoundId before = NextSoundId;
        // Two frames per step: the first one's drawing notices the new hover, and the second one's
        // update plays its sound.
        Frame();
        Frame();
        EXPECT_EQ(NextSoundId - before, static_cast<SoundId>(step.sounds)) << step.pointer.x << "," << step.pointer.y;
    }
}

// The hover follows the pointer even while the menu is fading or changing state, but an action may
// run only when the fade is 0 and no transition is set.
TEST_F(MenuButtonTest, ClicksWaitForTheFadeAndTheTransitionWhileTheHoverGoesOn)
{
    CountingButton& button = Add<CountingButton>("Button", 200, 300, "x");
    PointAt({Measured(button).left + 3.0f, 300.0f});
    menuState.fade = 0.5f;
    Click();
    EXPECT_EQ(button.clicks, 0);
    EXPECT_EQ(HoveredElementId, button.id);
    menuState.fade = 0.0f;
    menuState.transitionTarget = 1;
    Click();
    EXPECT_EQ(button.clicks, 0);
    menuState.transitionTarget = 0;
    Click();
    EXPECT_EQ(button.clicks, 1);
    // The ids begin at 1, so a next id of 3 means two sounds were played. The two clicks that were
    // held back made none.
    EXPECT_EQ(NextSoundId, 3u) << "the hover sound and the click sound";

    // The pad's A or right shoulder, on the frame it goes down.
    devices.pad.buttons = 0x1000;
    Frame();
    Frame();
    // A and the shoulder count as one button. Pressing the shoulder while A is held, then letting
    // A go, is still the same press, so the count stays at 2. Both must be up for a frame before
    // the next press counts.
    devices.pad.buttons = 0x1200;
    Frame();
    devices.pad.buttons = 0x0200;
    Frame();
    EXPECT_EQ(button.clicks, 2) << "once per press";
    devices.pad.buttons = 0;
    Frame();
    devices.pad.buttons = 0x0200;
    Frame();
    EXPECT_EQ(button.clicks, 3);
}

// The page number is an exact match, with -1 standing for all pages. Page 62 holds no element of
// its own and still shows the first one.
TEST_F(MenuButtonTest, ElementsOfPageMinusOneShowOnEveryPageOthersOnlyOnTheirOwn)
{
    const Button& everywhere = Add("Everywhere", 200, 300, "x", -1);
    const Button& third = Add("Third", 200, 500, "x", 3);
    for (int page : {0, 3, 62}) {
        TheMenu().page = page;
        PointAt({Measured(everywhere).left + 3.0f, 300.0f});
        Frame();
        // The first element is drawn on each page, so it takes the hover here and gives it up
        // again when the pointer moves away below.
        EXPECT_EQ(HoveredElementId, everywhere.id) << page;
        PointAt({Measured(third).left + 3.0f, 500.0f});
        Frame();
        // Another page's element leaves the hover as it was.
        EXPECT_EQ(HoveredElementId, page == 3 ? third.id : -1) << page;
    }
}

// A text's y is its middle, while its x is its left edge. The shadow is too dark for InkBounds to
// count, so the rectangle is that of the letters alone.
TEST_F(MenuButtonTest, TextsDrawLeftAtXAndCentredOnYWithTheirShadowBelowRight)
{
    auto text = std::make_unique<Text>(TheMenu(), sf::String("Label"), 100.0f, 300.0f, 0);
    TheMenu().elements.push_back(std::move(text));
    PointAt({5, 5});
    Frame();
    const sf::Image shot = Shown();
    const std::optional<sf::IntRect> ink = InkBounds(shot);
    ASSERT_TRUE(ink);
    // The font leaves a gap before the first letter and above it, given by left and top of the
    // local bounds. A probe with the same font and size supplies these offsets for the expected
    // place.
    sf::Text probe("Label", *TheMenu().font, TheMenu().text.getCharacterSize());
    const sf::FloatRect local = probe.getLocalBounds();
    EXPECT_NEAR(ink->left, 100.0f + local.left, 1.5);
    EXPECT_NEAR(ink->top, 300.0f - local.height / 2.0f + local.top, 1.5);
    EXPECT_EQ(HoveredElementId, -1);
}

// While a key is being captured, the menu looks at the keys held down in each frame. Escape ends
// the capture without a change, no key or no window focus keeps it waiting, and any other key is
// stored and shown on the button.
TEST_F(MenuButtonTest, KeyCaptureTakesTheLowestKeyEscapeLeavesTheBindingAlone)
{
    gSettings->forward = sf::Keyboard::W;
    Button& binding = Add("ignored", 640, 300, "input|forward");
    ASSERT_EQ(binding.label.toAnsiString(), "w");
    // Sets by hand the three values that a capture works from, so no click has to be played out
    // first.
    const auto capture = [&] {
        TheMenu().capturingKey = true;
        CapturedBindingName = "forward";
        ClickedButton = &binding;
    };

    capture();
    devices.keysDown = {sf::Keyboard::Escape};
    Frame();
    EXPECT_FALSE(TheMenu().capturingKey);
    EXPECT_EQ(gSettings->forward, sf::Keyboard::W);
    EXPECT_EQ(binding.label.toAnsiString(), "w");
    devices.keysDown.clear();
    // A frame with no key down, so that Escape is not still held when the next capture begins.
    Frame();

    capture();
    Frame();
    EXPECT_TRUE(TheMenu().capturingKey) << "no key yet";
    Input().hasFocus = false;
    devices.keysDown = {sf::Keyboard::A};
    Frame();
    EXPECT_TRUE(TheMenu().capturingKey) << "no focus, no key";
    Input().hasFocus = true;
    devices.keysDown.clear();
    Frame();

    // B is listed first, yet A wins: the key with the lower code is taken, not the one that went
    // down first. Its name is also printed on standard output.
    devices.keysDown = {sf::Keyboard::B, sf::Keyboard::A};
    testing::internal::CaptureStdout();
    Frame();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a\n");
    EXPECT_FALSE(TheMenu().capturingKey);
    EXPECT_EQ(gSettings->forward, sf::Keyboard::A);
    EXPECT_EQ(binding.label.toAnsiString(), "a");
}

// Ending the capture does not use up the key press. LateUpdate sees the same Escape and, as there
// is a level to go back to, begins the change of state.
TEST_F(MenuButtonTest, WithALevelTheEscapeThatEndsACaptureAlsoStartsTheReturn)
{
    LoadALevel();
    menuState.fade = 0.0f;
    TheMenu().capturingKey = true;
    CapturedBindingName = "forward";
    devices.keysDown = {sf::Keyboard::Escape};
    Frame();
    menuState.LateUpdate(kFrame);
    EXPECT_FALSE(TheMenu().capturingKey);
    EXPECT_EQ(menuState.transitionTarget, 2);
}

// A capture suspends the buttons altogether: neither the action nor the hover may react, although
// the pointer is on the label.
TEST_F(MenuButtonTest, ABindingClickDuringACaptureDoesNothing)
{
    CountingButton& button = Add<CountingButton>("Button", 200, 300, "x");
    PointAt({Measured(button).left + 3.0f, 300.0f});
    TheMenu().capturingKey = true;
    Click();
    EXPECT_EQ(button.clicks, 0);
    EXPECT_EQ(HoveredElementId, -1);
}

// An element on another page is not drawn, so nothing clears its hover. When its page returns it
// is already the hovered one, and without a change there is no sound.
TEST_F(MenuButtonTest, AHoverIsKeptWhileItsButtonIsOnAnotherPageSoComingBackPlaysNoSound)
{
    const Button& button = Add("Button", 200, 300, "x");
    PointAt({Measured(button).left + 3.0f, 300.0f});
    Frame();
    Frame();
    ASSERT_EQ(HoveredElementId, button.id);
    const SoundId before = NextSoundId;
    TheMenu().page = 5;  // as a click on a page button would
    Frame();
    Frame();
    EXPECT_EQ(HoveredElementId, button.id);
    TheMenu().page = 0;
    Frame();
    Frame();
    EXPECT_EQ(HoveredElementId, button.id);
    EXPECT_EQ(NextSoundId, before);
}
