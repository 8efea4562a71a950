/*
 * Checks which background the menu draws by reading pixels back from the window: a page's own
 * picture or clip, the main picture with or without the shade, or plain black. The tests write
 * their art into the data folder before Init, let a frame build the menu, then change the page or
 * the world state and draw again. Each picture has one colour, so a single pixel tells which one
 * was shown.
 */
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "support/vid_file.h"
#include "world/map.h"

namespace {
// A colour under the 1 x 1 shade texture (black at alpha 144).
sf::Color Shaded(sf::Color c)
{
    // Blending black at alpha 144 leaves 111/255 of each channel: 200 becomes 200 * 111 / 255 =
    // 87. The product is computed as int, so it does not wrap at 255.
    const auto shade = [](sf::Uint8 v) { return static_cast<sf::Uint8>(v * (255 - 144) / 255); };
    return sf::Color(shade(c.r), shade(c.g), shade(c.b));
}

// The integer division above truncates while the renderer may round differently, so each channel
// may be off by 2.
bool Close(sf::Color a, sf::Color b)
{
    return std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 && std::abs(a.b - b.b) <= 2;
}
}  // namespace

using MenuBackgroundTest = MenuTest;

TEST_F(MenuBackgroundTest, PagesShowTheirPictureElseTheMainPictureUnderTheShade)
{
    const sf::Color main(200, 120, 40), save(40, 200, 120), settings(60, 60, 220);
    WritePicture("Menu/Main.png", main);
    WritePicture("Menu/Save.png", save);
    WritePicture("Menu/Settings.png", settings);
    TheMenu().Init();
    Frame();
    ASSERT_TRUE(TheMenu().built);

    const struct {
        int page;
        bool level;
        sf::Color shown;
    } cases[] = {
        {0, false, main},        {0, true, main},           // no game picture: the main one, without the shade
        {1, false, save},        {2, false, Shaded(main)},  // no load picture or clip
        {2, true, Shaded(main)}, {4, false, settings},
        {62, false, settings},   {7, false, Shaded(main)},  // "about" has no background of its own
    };
    for (const auto& c : cases) {
        TheMenu().page = c.page;
        // A level made for an earlier case would otherwise still be there for this one.
        world.map.reset();
        if (c.level)
            LoadALevel();
        TheMenu().Draw();
        const sf::Color pixel = Shown().getPixel(640, 360);
        EXPECT_TRUE(Close(pixel, c.shown)) << "page " << c.page << " level " << c.level << ": " << int(pixel.r) << ","
                                           << int(pixel.g) << "," << int(pixel.b);
    }
}

TEST_F(MenuBackgroundTest, WithoutAnyMainArtTheMainPageIsTheShadeTwiceOverBlackAndAGamePictureShowsWithALevel)
{
    const sf::Color game(90, 180, 30);
    WritePicture("Menu/Game.png", game);
    TheMenu().Init();
    Frame();
    // Shading black gives black again, 0 * 111 / 255 = 0, so an exact comparison works here.
    EXPECT_EQ(Shown().getPixel(10, 10), sf::Color::Black);
    LoadALevel();
    TheMenu().Draw();
    EXPECT_EQ(Shown().getPixel(10, 10), game);
}

TEST_F(MenuBackgroundTest, APageReadsItsPictureOrClipOnlyWhenItIsFirstShown)
{
    const sf::Color main(200, 120, 40), save(40, 200, 120);
    WritePicture("Menu/Main.png", main);
    WritePicture("Menu/Save.png", save);
    VidFile clip;
    // At 10 frames per second a picture lasts 0.1 s, so one test frame of 1/60 s cannot get past
    // the red one.
    clip.frameCount = 2;
    clip.frameRate = 10.0f;
    for (sf::Color colour : {sf::Color::Red, sf::Color::Green})
        clip.payloads.push_back(PngBytes(2, 2, colour));
    WriteFileBytes(DataFolder + "Menu/Settings.vid", clip.Bytes());
    // A credits picture holds back the build, which lets the first frame show that the main
    // picture is not read early.
    WritePicture("Titles/Authors1.png", sf::Color::White);
    TheMenu().Init();
    Frame();
    EXPECT_FALSE(TheMenu().mainArt.picture) << "the credits show, not the main page";
    TheMenu().credits.Skip();
    Frame();
    ASSERT_TRUE(TheMenu().built);
    EXPECT_TRUE(Close(Shown().getPixel(640, 360), main));
    // The menu is built and the main page drawn, yet the art of the other pages is still unread.
    EXPECT_FALSE(TheMenu().saveArt.picture);
    EXPECT_FALSE(TheMenu().settingsArt.clip);

    TheMenu().page = 1;
    Frame();
    EXPECT_TRUE(Close(Shown().getPixel(640, 360), save));
    TheMenu().page = 3;
    Frame();
    ASSERT_TRUE(TheMenu().settingsArt.clip);
    EXPECT_TRUE(Close(Shown().getPixel(640, 360), sf::Color::Red)) << "the clip's first frame";
}

TEST_F(MenuBackgroundTest, NothingButBlackWhileALevelLoadIsPending)
{
    WritePicture("Menu/Main.png", sf::Color::Red);
    TheMenu().Init();
    Frame();
    // Level 0 already counts as pending. The red main picture would show otherwise, so black
    // proves that the whole background is left out.
    world.pendingLevel = 0;
    TheMenu().Draw();
    EXPECT_EQ(Shown().getPixel(640, 360), sf::Color::Black);
    world.pendingLevel = -1;
}
