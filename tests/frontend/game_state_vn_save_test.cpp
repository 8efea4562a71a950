// The scene's block of a saved game, written and read back without a window: its lines, its
// quoting and the fields of its data line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/game_state_vn.h"
#include "frontend/save/saved_game.h"
#include "support/scoped_data_folder.h"

namespace {

// The fields of the data line carry no names and are told apart by position, so an empty scene
// still writes each of them, with none, 0 or -1 where nothing is set.
TEST(SceneBlock, AnEmptySceneIsFourLines)
{
    GameStateVN scene;
    scene.Reset();
    EXPECT_EQ(scene.SaveState(), "vnstate\nnone\ndata none 0 none 0 -1 255 255 255 0 none none none 0\nend");
}

// A word with a blank or a line feed is written in quotes, and the line feed itself as a backslash
// and an n, so a command stays on one line of the block.
TEST(SceneBlock, BlanksLineFeedsAndFractionsComeBackAsWritten)
{
    const ScopedDataFolder data("My Data/");
    GameStateVN scene;
    scene.currentScene = "Intro";
    scene.backgroundName = "Hall";
    scene.images["Hall"] = "My Data/Scenes/Great Hall.png";  // saved without the data folder
    scene.DeferCommand("give", {});
    // The empty last argument shows as a second blank at the end of its line, while "give", which
    // has no arguments, ends in a single blank.
    scene.DeferCommand("entity", {"Imp", "two words", "line\nfeed", ""});
    scene.textColour = sf::Color(10, 20, 30);
    scene.typingPosition = 12.75f;
    scene.worldBehind = true;
    const std::string block = scene.SaveState();
    EXPECT_EQ(block,
              "vnstate\nIntro\ntexture Hall \\\"Scenes/Great Hall.png\"\ndeferred give \n"
              "deferred entity Imp \\\"two words\" \\\"line\\nfeed\"  \n"
              "data Hall 0 none 0 -1 10 20 30 12.75 Intro none none 1\nend");

    GameStateVN read;
    read.Reset();
    read.LoadState(BlockLines(block));
    EXPECT_EQ(read.SaveState(), block);
    EXPECT_EQ(read.images.at("Hall"), "My Data/Scenes/Great Hall.png");
    ASSERT_EQ(read.deferredCommands.size(), 2u);
    EXPECT_TRUE(read.deferredCommands[0].arguments.empty());
    EXPECT_EQ(read.deferredCommands[1].arguments, (std::vector<std::string>{"Imp", "two words", "line\nfeed", ""}));
    // The block holds no script line for a deferred command, so both come back as -1.
    EXPECT_EQ(read.deferredCommandLines, (std::vector<int32_t>{-1, -1}));
    EXPECT_EQ(read.typingPosition, 12.75f);
    EXPECT_EQ(read.textColour, sf::Color(10, 20, 30));
    EXPECT_TRUE(read.worldBehind);
    EXPECT_EQ(read.music.path, "none");
}

// The block's first line must be "vnstate". Here it is "scriptstate", so the lines after it are
// ignored and the state stays as Reset left it.
TEST(SceneBlock, ABlockOfAnotherKindRestoresNothing)
{
    GameStateVN read;
    read.Reset();
    read.LoadState({"scriptstate", "Intro", "deferred give key 1 ", "data Hall 0 none 0 -1 1 2 3 4 Intro none none 1"});
    EXPECT_EQ(read.currentScene, "none");
    EXPECT_TRUE(read.deferredCommands.empty());
    EXPECT_FALSE(read.worldBehind);
}

}  // namespace
