/*
 * Draws visual-novel objects in a 320 by 180 test window and checks how they answer the pointer,
 * how they scale and which pixels they leave. In the pointer tests, Poll feeds a mouse position
 * and held buttons into the input state, and the next Update turns them into the object's
 * pointerState. A button takes its hit bounds from its last Draw, so it must be drawn before
 * hovering can be checked. The label tests add a font through the global game resources and read
 * the window back as an image, counting pixels of exact colours.
 */
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <gtest/gtest.h>

#include <memory>

#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"
#include "frontend/vn/vn_button_component.h"
#include "frontend/vn/vn_carea_component.h"
#include "frontend/vn/vn_label_component.h"
#include "frontend/vn/vn_object.h"
#include "support/empty_game_resources.h"
#include "frontend/vn/vn_test_window.h"

namespace {

// Window pixels are reference pixels: objects draw where they stand.
class VNPointerTest : public VNWindowTest {
protected:
    // The scales are written after the base set-up, so nothing it does can replace them. With both
    // at 1, the positions given to Poll compare directly with object coordinates.
    void SetUp() override
    {
        VNWindowTest::SetUp();
        gSettings->uiScaleX = 1.0f;
        gSettings->uiScaleY = 1.0f;
    }
};

TEST_F(VNPointerTest, ButtonShowsTheFrameOfItsPointerStateFromTheBoundsItWasDrawnAt)
{
    const auto picture = Picture(100, 20);
    VNObject object;
    object.sprite.setTexture(*picture);
    object.x = 40.0f;
    object.y = 30.0f;
    auto* button = static_cast<VNButtonComponent*>(object.AddController(new VNButtonComponent("Go", {})));
    // The pointer starts away from the button at (40, 30), so the first Update cannot hover it.
    // The Draw that follows fixes the frame width: a third of the 100-pixel picture, 33 in whole
    // pixels.
    Poll(0, 0);
    object.Update(0.0f);
    object.Draw();
    EXPECT_EQ(button->frameWidth, 33);
    EXPECT_TRUE(button->unskippable);

    struct Case {
        int x, y;
        bool pressed;
        int state;
    };
    // The bounds run from 40 up to but not including 40 + 33 = 73, and from 30 up to but not
    // including 30 + 20 = 50. Being pressed only matters inside them: (50, 35) gives state 2,
    // while (80, 35) gives 0 although pressed is set.
    const Case cases[] = {
        {40, 30, false, 1},                      // left and top edges are in
        {72, 49, false, 1}, {73, 30, false, 0},  // the right edge of the 33-pixel frame is out
        {40, 50, false, 0},                      // the bottom edge is out
        {39, 35, false, 0}, {50, 35, true, 2},  {80, 35, true, 0},
    };
    for (const Case& c : cases) {
        Poll(c.x, c.y);
        button->pressed = c.pressed;
        object.Update(0.0f);
        EXPECT_EQ(object.pointerState, c.state) << c.x << "," << c.y;
        // The frames lie side by side, so state 2 shows the strip that starts at 2 x 33 = 66.
        EXPECT_EQ(object.sprite.getTextureRect(), sf::IntRect(c.state * 33, 0, 33, 20)) << c.x << "," << c.y;
    }

    // Releasing the left button clears pressed: the button is hovered again, not held.
    Poll(50, 35, {0});
    // The poll above held button 0 and the one below does not, and that change is the release
    // which Update has to notice. The flag is set by hand because no click is played here.
    button->pressed = true;
    Poll(50, 35);
    object.Update(0.0f);
    EXPECT_FALSE(button->pressed);
    EXPECT_EQ(object.pointerState, 1);
}

TEST_F(VNPointerTest, ButtonWithoutAPictureIsNeverHovered)
{
    VNObject object;
    auto* button = static_cast<VNButtonComponent*>(object.AddController(new VNButtonComponent("Go", {})));
    // The pointer rests on the object's own corner at (0, 0), which a button with any width would
    // contain. The second round runs after a Draw, so being drawn once does not give it bounds
    // either.
    for (const bool pressed : {false, true}) {
        Poll(0, 0);
        button->pressed = pressed;
        object.Update(0.0f);
        object.Draw();
        EXPECT_EQ(object.pointerState, 0);
    }
    EXPECT_EQ(button->frameWidth, 0);
}

TEST_F(VNPointerTest, ClickAreaHoversItsRectangleEitherWayRoundAndLeavesThePictureAlone)
{
    const auto picture = Picture(90, 30);
    // Both rectangles cover x from 10 to 60 and y from 10 to 30: the second starts at the far
    // corner, and 60 - 50 = 10 and 30 - 20 = 10 lead back to the first. The far edges are out in
    // both, as (60, 15) and (30, 30) show.
    for (const sf::FloatRect area : {sf::FloatRect(10, 10, 50, 20), sf::FloatRect(60, 30, -50, -20)}) {
        VNObject object;
        object.sprite.setTexture(*picture);
        // The middle third is selected beforehand, so a component that picked frames by pointer
        // state, as the button does, would move this rectangle and fail the last check.
        object.sprite.setTextureRect({30, 0, 30, 30});
        auto* click = static_cast<VNCAreaComponent*>(
            object.AddController(new VNCAreaComponent(area.left, area.top, area.width, area.height, "Go", {})));
        // Unlike a button, a pressed click area still reports state 1 under the pointer. No poll
        // here holds a button, so no release comes to clear the flag.
        click->pressed = true;
        const struct {
            int x, y, state;
        } cases[] = {{10, 10, 1}, {59, 29, 1}, {60, 15, 0}, {30, 30, 0}, {9, 15, 0}};
        for (const auto& c : cases) {
            Poll(c.x, c.y);
            object.Update(0.0f);
            EXPECT_EQ(object.pointerState, c.state) << c.x << "," << c.y << " width " << area.width;
        }
        EXPECT_TRUE(click->pressed);
        EXPECT_TRUE(click->unskippable);
        EXPECT_EQ(object.sprite.getTextureRect(), sf::IntRect(30, 0, 30, 30));
    }
}

// Records how the sprite stands while the components draw.
class SpriteWitness : public VNController {
public:
    // Copies the values in the middle of the object's Draw, because the scale is back at 1 by the
    // time that call returns.
    bool Draw() override
    {
        position = Object()->sprite.getPosition();
        scale = Object()->sprite.getScale();
        return true;
    }
    sf::Vector2f position;
    sf::Vector2f scale;
};

TEST_F(VNWindowTest, ObjectMadeAt1280x720DrawsScaledToA1920x1080Window)
{
    // The size must be set before the object is constructed, since that is the size the object
    // remembers. The change to 1920 by 1080 afterwards gives the factor 1920 / 1280 = 1.5.
    gSettings->width = 1280.0f;
    gSettings->height = 720.0f;
    VNObject object;
    object.x = 100.0f;
    object.y = 50.0f;
    auto* witness = static_cast<SpriteWitness*>(object.AddController(new SpriteWitness));
    gSettings->width = 1920.0f;
    gSettings->height = 1080.0f;
    gSettings->uiScaleX = 1.5f;
    gSettings->uiScaleY = 1.5f;
    object.Draw();
    EXPECT_EQ(witness->position, sf::Vector2f(150.75f, 75.75f));
    EXPECT_EQ(witness->scale, sf::Vector2f(1.5f, 1.5f));
    EXPECT_EQ(object.sprite.getPosition(), sf::Vector2f(150.75f, 75.75f));  // kept for the pointer test
    // The drawing scale must not stay on the sprite, because Save writes the sprite's scale as the
    // object's own.
    EXPECT_EQ(object.sprite.getScale(), sf::Vector2f(1.0f, 1.0f));
}

class VNLabelTest : public VNPointerTest {
protected:
    void SetUp() override
    {
        VNPointerTest::SetUp();
        store = NewEmptyGameResources();
        gGameResources = store.get();
        store->cutsceneFont = std::make_unique<BoundedFont>();
        ASSERT_TRUE(store->cutsceneFont->loadFromFile(STOREY_TEST_FONT));
    }
    void TearDown() override
    {
        // The global pointer is cleared before the resources it points to are freed, and the font
        // goes while the window still exists.
        gGameResources = nullptr;
        store.reset();
        VNPointerTest::TearDown();
    }

    // What the window shows after the object drew over a blue background.
    sf::Image Shot(VNObject& object)
    {
        // The GL state is saved around the drawing and restored after it, so one shot does not
        // affect the next. The picture is copied from the window without displaying it first.
        sf::RenderWindow& window = *gRenderer->window;
        window.pushGLStates();
        window.clear(sf::Color::Blue);
        object.Draw();
        sf::Texture shown;
        // EXPECT is used because an ASSERT cannot return from a function that has a result.
        EXPECT_TRUE(shown.create(window.getSize().x, window.getSize().y));
        shown.update(window);
        window.popGLStates();
        return shown.copyToImage();
    }

    // Counts exact matches only. Smoothed glyph edges blend two colours and fall out, which is why
    // the callers compare with lower bounds, not with exact numbers.
    static int Count(const sf::Image& image, sf::Color colour)
    {
        int count = 0;
        for (unsigned y = 0; y < image.getSize().y; ++y)
            for (unsigned x = 0; x < image.getSize().x; ++x)
                count += image.getPixel(x, y) == colour;
        return count;
    }

    std::unique_ptr<GameResources> store;
};

TEST_F(VNLabelTest, ShadowStaysOpaqueWhileTheObjectFades)
{
    gSettings->width = 1280.0f;  // made at another size: a picture would be drawn at a quarter
    gSettings->height = 720.0f;
    VNObject object;
    gSettings->width = 320.0f;
    gSettings->height = 180.0f;
    object.x = 20.0f;
    object.y = 20.0f;
    auto* label = static_cast<VNLabelComponent*>(
        object.AddController(new VNLabelComponent({1.0f, 1.0f}, "HHHH", 40, sf::Color(255, 255, 0, 255))));
    object.Update(0.0f);
    EXPECT_TRUE(label->unskippable);

    object.sprite.setColor(sf::Color(255, 255, 255, 255));
    const sf::Image opaque = Shot(object);
    EXPECT_GT(Count(opaque, sf::Color::Yellow), 100);
    EXPECT_GT(Count(opaque, sf::Color::Black), 20);  // the shadow shows 2 pixels right and down
    // Drawn at the stored place, unscaled: nothing left of or above it.
    for (unsigned y = 0; y < 180; ++y)
        for (unsigned x = 0; x < 320; ++x)
            if (x < 20 || y < 20) {
                // ASSERT stops at the first wrong pixel; EXPECT could print thousands of failures
                // for one misplaced label.
                ASSERT_EQ(opaque.getPixel(x, y), sf::Color::Blue) << x << "," << y;
            }

    object.sprite.setColor(sf::Color(255, 255, 255, 0));
    const sf::Image faded = Shot(object);
    // At alpha 0 the letters vanish but the shadow remains. They no longer cover it, so more black
    // is expected than the 20 pixels asked for above.
    EXPECT_EQ(Count(faded, sf::Color::Yellow), 0);
    EXPECT_GT(Count(faded, sf::Color::Black), 100);
}

}  // namespace
