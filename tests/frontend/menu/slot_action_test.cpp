/*
 * Runs the save and load slot buttons of a menu opened over a small built level and checks the
 * file, the transition, the page and the labels that follow. OpenOverTheLevel comes first in each
 * test: it builds the level, makes the world the state to return to and picks the page. A button's
 * Action only starts a transition, and FadeOut runs the late updates that carry it out.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/io/replace_file.h"
#include "menu_fixture.h"
#include "support/files.h"
#include "support/map_file_writer.h"
#include "world/load_level.h"
#include "world/map.h"

namespace {

// The menu opened over a built level, its save page holding slots 2 and 3 and its load page slot 3.
class SlotActionTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        WriteFontAndSounds();
        WriteFileBytes(DataFolder + "Maps/Keep.map", MapFileWriter(1, 4, 4).Text());
        // OpenOverTheLevel loads level 0, so this entry has to be the first in the store.
        MapInfo& level = store->levels.emplace_back();
        level.mapFile = "Keep.map";
        level.music = level.titlePicture = level.skybox = "None";
        level.cellTriggerNames.fill("None");
        std::filesystem::create_directory("Saves");
        // The order of the lines gives the indices the tests use: 0 and 1 save to slots 2 and 3,
        // and 2 loads slot 3.
        BuildFrom(
            "mbutton \"Slot 2\" 640 200 saveslot2 1\nmbutton \"Slot 3\" 640 300 saveslot3 1\n"
            "mbutton \"Slot 3\" 640 300 loadslot3 2\n");
        menuState.fade = 0.0f;
        ASSERT_EQ(TheMenu().elements.size(), 3u);
    }

    void OpenOverTheLevel(int32_t page)
    {
        CurrentGameState = &world;
        LoadLevel(0, false);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(world.map && world.map->built);
        menuState.returnTo = &world;
        CurrentGameState = &menuState;
        TheMenu().page = page;
    }

    // The menu state's late updates until its fade-out has run its transition.
    void FadeOut()
    {
        // The bound of 30 updates ends the loop even if the transition never finishes.
        for (int i = 0; i < 30 && menuState.transitionTarget != 0; ++i)
            menuState.LateUpdate(kFrame);
    }

    Element& Button(std::size_t i) { return *TheMenu().elements[i]; }
    std::string Label(std::size_t i) { return Button(i).label.toAnsiString(); }
};

TEST_F(SlotActionTest, SavingASlotWritesItResumesTheGameAndStarsTheSlotsButtons)
{
    OpenOverTheLevel(1);
    Button(1).Action();
    EXPECT_TRUE(std::filesystem::exists("Saves/Slot3.save"));
    // Target 2 leads back to the game, 3 loads the selected save, and 0 means no transition is
    // under way.
    EXPECT_EQ(menuState.transitionTarget, 2);
    EXPECT_EQ(TheMenu().page, 0);
    Frame();
    EXPECT_EQ(Label(1), "*Slot 3*");
    EXPECT_EQ(Label(2), "*Slot 3*");
    EXPECT_EQ(Label(0), "Slot 2");
    FadeOut();
    EXPECT_EQ(CurrentGameState, &world);

    // Loading it back: the menu fades out and the game is the saved one.
    world.map->mapVariables["map.later"] = "1";
    CurrentGameState = &menuState;
    TheMenu().page = 2;
    Button(2).Action();
    EXPECT_EQ(TheMenu().selectedSavePath, "Saves/Slot3.save");
    EXPECT_EQ(menuState.transitionTarget, 3);
    EXPECT_EQ(TheMenu().page, 2);
    FadeOut();
    EXPECT_EQ(CurrentGameState, &world);
    // The variable was set after the save was written, so its absence shows that the map came from
    // the file and not from memory.
    EXPECT_EQ(world.map->mapVariables.count("map.later"), 0u);
    EXPECT_TRUE(TheMenu().selectedSavePath.empty());
}

// The save page stays, for another slot, and says under it what the level's status line would.
TEST_F(SlotActionTest, ASlotThatCannotBeWrittenKeepsThePageAndSaysSo)
{
    OpenOverTheLevel(1);
    store->hudText.setFont(*TheMenu().font);
    WriteFileBytes("Saves/Slot3.save", "an older game\n");
    // A directory where the temporary file belongs makes the write fail, while the older save
    // beside it can still be read and compared.
    std::filesystem::create_directory(TemporaryPathFor("Saves/Slot3.save"));
    // Drawn as the menu state draws it, after the level's drawing states.
    Frame();
    menuState.Draw();
    // Taken before the failed save, as the picture the status line has to differ from.
    const sf::Image before = Shown();
    Button(1).Action();
    EXPECT_EQ(ReadFileBytes("Saves/Slot3.save"), "an older game\n");
    EXPECT_EQ(menuState.transitionTarget, 0);
    EXPECT_EQ(TheMenu().page, 1);
    EXPECT_EQ(TheMenu().statusText, "The game could not be saved");
    EXPECT_EQ(world.map->statusText, "The game could not be saved");
    Frame();
    menuState.Draw();
    const sf::Image shown = Shown();
    // Four bytes, red, green, blue and alpha, for each pixel.
    const std::size_t bytes = 4u * shown.getSize().x * shown.getSize().y;
    // The comparison below reads both pictures with one byte count, so their sizes have to agree
    // first.
    ASSERT_EQ(shown.getSize(), before.getSize());
    EXPECT_NE(std::vector<sf::Uint8>(shown.getPixelsPtr(), shown.getPixelsPtr() + bytes),
              std::vector<sf::Uint8>(before.getPixelsPtr(), before.getPixelsPtr() + bytes))
        << "the line is drawn over the page";
    for (int i = 0; i < 130; ++i)
        Frame();
    EXPECT_EQ(TheMenu().statusText, "") << "it shows for two seconds";
    std::filesystem::remove(TemporaryPathFor("Saves/Slot3.save"));
}

TEST_F(SlotActionTest, LoadingAMissingSlotFadesBackToTheLoadPage)
{
    OpenOverTheLevel(2);
    // The leading colons are needed because the fixture's own Button function hides the class
    // name. This button is no element of the menu; the test acts on it directly.
    auto quick = std::make_unique<::Button>(TheMenu(), sf::String("Quick"), 640.0f, 400.0f, "loadquick", 2);
    quick->Action();
    EXPECT_EQ(TheMenu().selectedSavePath, "Saves/SlotQuick.save");
    FadeOut();
    EXPECT_EQ(CurrentGameState, &menuState);
    EXPECT_EQ(TheMenu().page, 2);
    // The failed load leaves the menu faded out, and these further updates bring it back to
    // exactly 0.
    for (int i = 0; i < 30; ++i)
        menuState.LateUpdate(kFrame);
    EXPECT_EQ(menuState.fade, 0.0f) << "faded back in";
}

}  // namespace
