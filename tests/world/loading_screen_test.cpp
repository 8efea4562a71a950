/*
 * Draws a one-colour picture into an off-screen 1280 x 720 frame and reads single pixels back to
 * pin down where it lands. The same file then goes through the full loading screen, which must
 * leave the window's fog colour as it was. Both calls take the picture by path, so it is first
 * written to a scratch data folder.
 */
#include "world/loading_screen.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include "core/pack/data_pack.h"
#include "media/renderer/renderer.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "support/scoped_data_folder.h"
#include "support/test_renderer.h"

namespace {

TEST(LoadingScreen, PictureSitsCentredAbove16PixelsOfBlackAndTheFogColourComesBack)
{
    ScopedWorkDir dir;
    const ScopedDataFolder data(dir.Path().string() + "/Data/");  // the file-existence cache keys on the path
    WriteFileBytes(DataFolder + "System/Loading.png", PngBytes(256, 64, sf::Color(200, 100, 50)));
    {
        TestRenderer renderer({}, 1280, 720);
        sf::RenderTexture frame;
        ASSERT_TRUE(frame.create(1280, 720));
        frame.clear(sf::Color::Black);
        DrawLoadingPicture(frame, DataFolder + "System/Loading.png");
        frame.display();
        const sf::Image shot = frame.getTexture().copyToImage();

        // 256 x 64 at (512, 640): corners inside, the pixels just outside black.
        EXPECT_EQ(shot.getPixel(512, 640), sf::Color(200, 100, 50));
        // The last pixel inside is 512 + 256 - 1 = 767 across and 640 + 64 - 1 = 703 down.
        EXPECT_EQ(shot.getPixel(767, 703), sf::Color(200, 100, 50));
        EXPECT_EQ(shot.getPixel(511, 640), sf::Color::Black);
        EXPECT_EQ(shot.getPixel(768, 703), sf::Color::Black);
        EXPECT_EQ(shot.getPixel(512, 639), sf::Color::Black);
        EXPECT_EQ(shot.getPixel(512, 704), sf::Color::Black);

        // The whole screen in the game window: the fog colour it blacks out comes back.
        gRenderer->windowSettings.fogColour = sf::Color(10, 20, 30);
        DrawLoadingScreen(DataFolder + "System/Loading.png");
        // A picture that is not there must not cost the fog colour either; the check below covers
        // both calls.
        DrawLoadingScreen(DataFolder + "System/Missing.png");
        EXPECT_EQ(gRenderer->windowSettings.fogColour, sf::Color(10, 20, 30));
    }
}

}  // namespace
