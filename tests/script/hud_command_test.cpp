/*
 * Runs "hud" script lines through the engine and checks what they leave in the store's image, mask
 * and text tables, in the settings and in the log. The fixture writes small pictures into the
 * working folder first, and its helpers send a line and fetch an element back by name. Lines
 * within a test build on each other, since an element stays in its table until a later line
 * changes or removes it. The log gathers text until it is cleared, so an empty log at the end of a
 * test speaks for the whole test.
 */
#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "definitions/store/game_resources.h"
#include "level_command_fixture.h"

namespace {

using Words = std::vector<std::string>;

// Two pictures under "Data/HUD/": a white "Logo.png" of 4 x 2 and a black "Moon.png" of 2 x 2.
class HudCommandTest : public LevelCommandTest {
protected:
    void SetUp() override
    {
        // The level states and the store have to be open before a line can run, so the base set-up
        // goes first.
        LevelCommandTest::SetUp();
        std::filesystem::create_directories("Data/HUD");
        sf::Image picture;
        picture.create(4, 2, sf::Color::White);
        ASSERT_TRUE(picture.saveToFile("Data/HUD/Logo.png"));
        // This copy lies beside "Data/", not in it, so "../x.png" names a picture that exists and
        // can fail only because of where it is.
        ASSERT_TRUE(picture.saveToFile("x.png"));
        picture.create(2, 2, sf::Color::Black);
        ASSERT_TRUE(picture.saveToFile("Data/HUD/Moon.png"));
    }
    int32_t Hud(Words arguments) { return Run("hud", std::move(arguments)); }
    // at() throws for a name that is not in the table, where [] would quietly add an empty element
    // and hide a failed command.
    HudElement& Image(const std::string& name) { return store->hudImages.at(name); }
    HudText& Text(const std::string& name) { return store->hudTexts.at(name); }
};

TEST_F(HudCommandTest, AnImageIsPlacedRepeatedAndRemoved)
{
    // The words after "image" are name, x, y, scale, path and layer. The one scale word sets both
    // axes, and a new image keeps the fraction of its layer, 2.7.
    Hud({"image", "Logo", "0.5", "0.1", "1", "HUD/Logo.png", "2.7"});
    ASSERT_TRUE(store->hudImages.count("Logo"));
    // The address is kept to show below that a repeat with the same path leaves the very same
    // texture in place.
    const Texture* logo = Image("Logo").texture.get();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getSize(), sf::Vector2u(4, 2));
    EXPECT_FLOAT_EQ(Image("Logo").layer, 2.7f);
    EXPECT_FLOAT_EQ(Image("Logo").x, 0.5f);
    EXPECT_FLOAT_EQ(Image("Logo").scaleY, 1.0f);
    EXPECT_EQ(Image("Logo").path, "HUD/Logo.png");

    // A repeat keeps the picture and the autoscale mode, resets the turn and origin and takes a
    // whole layer.
    Hud({"autoscale", "Logo", "height"});
    Hud({"rotate", "Logo", "45"});
    Hud({"origin", "Logo", "2", "1"});
    Hud({"image", "Logo", "0.25", "0.75", "2", "HUD/Logo.png", "2.7"});
    HudElement& repeated = Image("Logo");
    EXPECT_EQ(repeated.texture.get(), logo);
    // The mode is stored as a number: "fit" is 0, "width" 1, "height" 2 and "off" 3.
    EXPECT_EQ(repeated.autoscale, 2);
    EXPECT_FLOAT_EQ(repeated.rotation, 0.0f);
    EXPECT_FLOAT_EQ(repeated.originX, 0.0f);
    EXPECT_FLOAT_EQ(repeated.layer, 2.0f);
    EXPECT_FLOAT_EQ(repeated.y, 0.75f);
    EXPECT_FLOAT_EQ(repeated.scaleX, 2.0f);

    // A new picture replaces the old; one that does not load keeps the old picture and its path.
    Hud({"image", "Logo", "0.25", "0.75", "2", "HUD/Moon.png"});
    // The size tells the pictures apart, 4 x 2 against 2 x 2. The old address is no use here, as
    // the replaced texture may be gone.
    EXPECT_EQ(Image("Logo").texture->getSize(), sf::Vector2u(2, 2));
    EXPECT_EQ(Image("Logo").path, "HUD/Moon.png");
    // Without a layer word the layer falls back to 0; the 2 from the line before is not kept.
    EXPECT_FLOAT_EQ(Image("Logo").layer, 0.0f);
    // The first path names no file, the second names a real picture outside the data folder.
    for (const char* broken : {"HUD/Missing.png", "../x.png"}) {
        Hud({"image", "Logo", "0.25", "0.75", "2", broken});
        EXPECT_EQ(Image("Logo").texture->getSize(), sf::Vector2u(2, 2)) << broken;
        EXPECT_EQ(Image("Logo").path, "HUD/Moon.png") << broken;
    }
    EXPECT_NE(LogText().find("Refused"), std::string::npos) << LogText();

    // Five words remove it, as does the name alone; a picture that does not load adds nothing.
    Hud({"image", "Logo", "0.5", "0.1", "1"});
    EXPECT_FALSE(store->hudImages.count("Logo"));
    // The image is made again so that the short form below has something to remove.
    Hud({"image", "Logo", "0.5", "0.1", "1", "HUD/Logo.png"});
    Hud({"image", "Logo"});
    EXPECT_FALSE(store->hudImages.count("Logo"));
    Hud({"image", "Ghost", "0.5", "0.1", "1", "HUD/Missing.png"});
    Hud({"image", "Outside", "0.5", "0.1", "1", "../x.png"});
    // The whole table is checked, so a half-made "Ghost" or "Outside" would show as well.
    EXPECT_TRUE(store->hudImages.empty());
}

TEST_F(HudCommandTest, MasksAreInvertedAndTheChangeCommandsActOnBothTables)
{
    // A mask and an image share the name "Moon" but lie in separate tables, so one change command
    // has to reach both.
    Hud({"mask", "Moon", "0.8", "0.15", "1", "HUD/Moon.png", "5"});
    Hud({"image", "Moon", "0.1", "0.1", "1", "HUD/Logo.png"});
    const sf::Image mask = store->hudMasks.at("Moon").texture->copyToImage();
    // The file is opaque black. Inverting turns each colour channel from 0 into 255 while alpha
    // stays at 255, which gives opaque white.
    EXPECT_EQ(mask.getPixel(0, 0), sf::Color(255, 255, 255, 255));

    Hud({"rotate", "Moon", "45"});
    Hud({"scale", "Moon", "2", "3"});
    Hud({"origin", "Moon", "4", "5"});
    Hud({"autoscale", "Moon", "fit"});
    for (HudElement* element : {&store->hudMasks.at("Moon"), &store->hudImages.at("Moon")}) {
        EXPECT_FLOAT_EQ(element->rotation, 45.0f);
        EXPECT_EQ(sf::Vector2f(element->scaleX, element->scaleY), sf::Vector2f(2.0f, 3.0f));
        EXPECT_EQ(sf::Vector2f(element->originX, element->originY), sf::Vector2f(4.0f, 5.0f));
        EXPECT_EQ(element->autoscale, 0);
    }
    // From here one table is read for each mode word; the loop above has shown that a change
    // reaches both.
    Hud({"autoscale", "Moon", "width"});
    EXPECT_EQ(store->hudImages.at("Moon").autoscale, 1);
    Hud({"autoscale", "Moon", "off"});
    EXPECT_EQ(store->hudMasks.at("Moon").autoscale, 3);
    // An unknown name and an unknown word after "hud" are both passed over without a report.
    Hud({"rotate", "Nobody", "45"});
    Hud({"blink", "Moon"});
    EXPECT_EQ(LogText(), "");
}

TEST_F(HudCommandTest, TextsStartFromTheDefaultsAndTakeWhatTheLineGives)
{
    // The words after "text" are name, text, size, x, y, red, green, blue and layer.
    Hud({"text", "Score", "Hi", "20", "0.1", "0.9", "255", "0", "0", "5"});
    EXPECT_EQ(Text("Score").text, "Hi");
    EXPECT_FLOAT_EQ(Text("Score").size, 20.0f);
    EXPECT_EQ(sf::Vector2f(Text("Score").x, Text("Score").y), sf::Vector2f(0.1f, 0.9f));
    EXPECT_EQ(Text("Score").colour, sf::Color::Red);
    EXPECT_FLOAT_EQ(Text("Score").layer, 5.0f);

    // Blue is missing, so the two colour words given are dropped and the text is white. The layer
    // is 1 and not the earlier 5, because a repeat starts again from the defaults.
    Hud({"text", "Score", "Hi", "20", "0.1", "0.9", "255", "0"});
    EXPECT_EQ(Text("Score").colour, sf::Color::White);
    EXPECT_FLOAT_EQ(Text("Score").y, 0.9f);
    EXPECT_FLOAT_EQ(Text("Score").layer, 1.0f);

    Hud({"text", "Score", "Hello"});
    EXPECT_EQ(Text("Score").text, "Hello");
    EXPECT_FLOAT_EQ(Text("Score").size, 12.0f);
    EXPECT_EQ(sf::Vector2f(Text("Score").x, Text("Score").y), sf::Vector2f(0.5f, 0.5f));
    // A name alone empties the text but keeps the entry; Text() would throw if it were gone.
    Hud({"text", "Score"});
    EXPECT_EQ(Text("Score").text, "");
    // The size is taken without an upper limit. Colours keep their low eight bits: 300 - 256 = 44,
    // and -1 becomes 255.
    Hud({"text", "Huge", "Hi", "1e6", "0.1", "0.1", "300", "-1", "0"});
    EXPECT_FLOAT_EQ(Text("Huge").size, 1e6f);
    EXPECT_EQ(Text("Huge").colour, sf::Color(44, 255, 0));
}

TEST_F(HudCommandTest, ActiveTogglesOrSetsTheDisplay)
{
    struct Case {
        Words arguments;
        bool shown;
    };
    // The order of the rows matters, as each starts from what the one before left. The first row
    // expects the display to be shown at the start, and the bare word then flips it twice.
    const Case cases[] = {
        {{"active"}, false},      {{"active"}, true},        {{"active", "0.9"}, false},
        {{"active", "2"}, false}, {{"active", "1.5"}, true}, {{"active", "-1"}, true},
    };
    for (const Case& c : cases) {
        Hud(c.arguments);
        EXPECT_EQ(gSettings->hudShown, c.shown) << c.arguments.back();
    }
}

TEST_F(HudCommandTest, MissingWordsAreReported)
{
    // Each row pairs the words after "hud" with the command name the report must quote. No "Logo"
    // exists here, so the rows also show that the words are counted before the name is looked up.
    const std::vector<std::pair<Words, std::string>> cases = {
        {{}, "hud"},
        {{"rotate", "Logo"}, "hud rotate"},
        {{"scale", "Logo", "1"}, "hud scale"},
        {{"origin", "Logo", "1"}, "hud origin"},
        {{"autoscale", "Logo"}, "hud autoscale"},
        {{"text"}, "hud text"},
    };
    for (const auto& [arguments, words] : cases) {
        ClearLog();
        // The flag is cleared first, so finding it set afterwards proves that the command set it.
        engine.continueRunning = false;
        EXPECT_EQ(Hud(arguments), 1);
        EXPECT_TRUE(engine.continueRunning);
        // No script is running, so the name in front of ".script" is empty.
        EXPECT_EQ(LogText(), "[Script Error] .script : Not enough parameters specified with '" + words + "' command\n");
    }
    // The "text" line without a name must not have left an entry behind.
    EXPECT_TRUE(store->hudTexts.empty());
}

}  // namespace
