#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "support/vid_file.h"

namespace {
// Frames until the menu is built, up to a limit.
int FramesUntilBuilt(Menu& menu, float dt, int limit)
{
    for (int frame = 1; frame <= limit; ++frame) {
        menu.Update(dt);
        if (menu.built)
            return frame;
    }
    return -1;
}

// A clip of three pictures at 10 frames per second.
std::string ThreeFrameClip()
{
    VidFile vid;
    vid.frameCount = 3;
    vid.frameRate = 10.0f;
    for (sf::Color colour : {sf::Color::Red, sf::Color::Green, sf::Color::Blue})
        vid.payloads.push_back(PngBytes(2, 2, colour));
    return vid.Bytes();
}
}  // namespace

using MenuCreditsTest = MenuTest;

TEST_F(MenuCreditsTest, WithoutCreditsOrWithTheSkipFlagTheFirstUpdateBuilds)
{
    TheMenu().Init();
    EXPECT_EQ(FramesUntilBuilt(TheMenu(), kFrame, 1), 1);

    MenuState->menu = std::make_unique<Menu>();
    WritePicture("Titles/Authors1.png", sf::Color::White);
    TheMenu().Init();
    TheMenu().titlesShown = true;  // "-map" sets it after Init
    EXPECT_EQ(FramesUntilBuilt(TheMenu(), kFrame, 1), 1);
}

TEST_F(MenuCreditsTest, EachPictureFadesInHoldsAndFadesOutOverSixSecondsMissingNumbersLeaveNoGap)
{
    WritePicture("Titles/Authors1.png", sf::Color::White);
    WritePicture("Titles/Authors3.png", sf::Color::White);
    TheMenu().Init();
    ASSERT_EQ(TheMenu().credits.images.size(), 2u);

    const float dt = 0.01f;
    for (int i = 0; i < 100; ++i)
        TheMenu().Update(dt);
    EXPECT_EQ(TheMenu().credits.ImageAlpha(), 127);  // half way in after 1 s
    TheMenu().Draw();
    EXPECT_EQ(Shown().getPixel(640, 360), sf::Color(127, 127, 127)) << "white at alpha 127 over black";

    // 12 s in all: not built at 11.9 s, built by 12.1 s.
    EXPECT_EQ(FramesUntilBuilt(TheMenu(), dt, 1090), -1);
    EXPECT_EQ(TheMenu().credits.imageIndex, 1u);
    EXPECT_NE(FramesUntilBuilt(TheMenu(), dt, 20), -1);
}

TEST_F(MenuCreditsTest, FramesOfAFifthOfASecondOrLongerHoldThePicture)
{
    WritePicture("Titles/Authors1.png", sf::Color::White);
    TheMenu().Init();
    for (int i = 0; i < 100; ++i)
        TheMenu().Update(0.05f);
    EXPECT_FLOAT_EQ(TheMenu().credits.fade, 1.0f);
    EXPECT_FALSE(TheMenu().built);
}

TEST_F(MenuCreditsTest, ACreditsClipPlaysOnceThenTheNextAndThenTheMenuBuilds)
{
    WriteFileBytes(DataFolder + "Titles/Authors2.vid", ThreeFrameClip());
    WriteFileBytes(DataFolder + "Titles/Authors5.vid", ThreeFrameClip());
    TheMenu().Init();
    ASSERT_EQ(TheMenu().credits.clips.size(), 2u);
    EXPECT_FALSE(TheMenu().credits.clips[0]->loop);

    // 0.3 s each at 10 frames per second, not looped: at 0.25 s the first still shows its last frame.
    for (int i = 0; i < 5; ++i)
        Frame(0.05f);
    EXPECT_EQ(TheMenu().credits.clipIndex, 0u);
    EXPECT_EQ(Shown().getPixel(640, 360), sf::Color::Blue);
    const int frames = FramesUntilBuilt(TheMenu(), 0.05f, 40);
    EXPECT_GE(frames, 8);
    EXPECT_LE(frames, 12);
    EXPECT_EQ(TheMenu().credits.clipIndex, 2u);
}

TEST_F(MenuCreditsTest, ADamagedCreditsClipEndsAtOnce)
{
    WriteFileBytes(DataFolder + "Titles/Authors1.vid", "IMGS but nothing more");
    TheMenu().Init();
    ASSERT_EQ(TheMenu().credits.clips.size(), 1u);
    EXPECT_NE(FramesUntilBuilt(TheMenu(), kFrame, 3), -1);
}

// The menu state shows the credits under its own fade: black while the fade hides the window, the
// picture beneath a partial fade and once the fade has lifted.
TEST_F(MenuCreditsTest, TheMenuStateShowsThePictureThroughItsFade)
{
    WritePicture("Titles/Authors1.png", sf::Color::White);
    TheMenu().Init();
    for (int i = 0; i < 300; ++i)  // 3 s: the picture is held
        TheMenu().Update(0.01f);
    ASSERT_EQ(TheMenu().credits.ImageAlpha(), 255);
    struct Case {
        float fade;
        sf::Color centre;
    };
    for (const Case& c : {Case{1.0f, sf::Color::Black}, Case{0.5f, sf::Color(128, 128, 128)},
                          Case{0.0f, sf::Color::White}, Case{1.0f, sf::Color::Black}}) {
        SCOPED_TRACE(c.fade);
        menuState.fade = c.fade;
        menuState.Draw();
        EXPECT_EQ(Shown().getPixel(640, 360), c.centre);
    }
}
