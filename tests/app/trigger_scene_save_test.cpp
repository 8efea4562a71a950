// A cell trigger's scene that saves the game before its question, loaded in a new run and played to
// its end: the trigger has fired, as it had when the game was saved, unless the scene kept it
// ("keeptrigger"), before its save or after it; a kept trigger fires again only once the player
// steps off its cell and on again.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/played_level_fixture.h"
#include "entities/player/player.h"
#include "frontend/menu/menu.h"
#include "world/load_level.h"

namespace {

class TriggerSceneSaveTest : public PlayedLevelTest {};

TEST_F(TriggerSceneSaveTest, TheSavedSceneEndsOnceAndTheTriggerStaysAsTheSceneLeftIt)
{
    struct Case {
        const char* what;
        const char* scene;
        bool kept;
    };
    const Case cases[] = {
        {"no keeptrigger", "global.gates+=1\ngame save slot 3\ntext \"Which way?\"\n", false},
        {"keeptrigger before the save", "global.gates+=1\nkeeptrigger\ngame save slot 3\ntext \"Which way?\"\n", true},
        {"keeptrigger after the save", "global.gates+=1\ngame save slot 3\ntext \"Which way?\"\nkeeptrigger\n", true},
    };
    store->levels[0].cellTriggerNames[0] = "Gate";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove("Saves/Slot3.save");
        Start(MapWithStart().Set(0, 0, 1, 0, 1).Set(1, 0, 1, 0, 25));  // trigger 0 east of the start
        AddScript("Gate", c.scene);
        engine.globalVariables.clear();
        Level().player->position.x += 64.0f;
        Frames(2);
        ASSERT_EQ(CurrentGameState, &vn);
        ASSERT_TRUE(std::filesystem::exists("Saves/Slot3.save"));
        ASSERT_EQ(Global("gates"), "1");

        // A new run: the level as its map file builds it, then the menu's load.
        vn.Reset();
        engine.currentScript.clear();
        engine.runningLocals = nullptr;
        engine.globalVariables.clear();
        LoadLevel(0, false);
        CurrentGameState = &world;
        ASSERT_TRUE(TheMenu().LoadGame("Saves/Slot3.save")) << LogText();
        ASSERT_EQ(CurrentGameState, &vn);
        Frame();
        EXPECT_EQ(vn.fullText.toAnsiString(), "Which way?");
        ASSERT_TRUE(PlayedToTheLevel());
        Frames(20);  // standing on the trigger, past the rest after the scene
        EXPECT_EQ(CurrentGameState, &world);
        EXPECT_EQ(Global("gates"), "1");
        EXPECT_EQ(Level().cellTriggers.size(), c.kept ? 1u : 0u);

        Level().player->position.x -= 64.0f;
        Frames(2);
        Level().player->position.x += 64.0f;
        Frames(2);
        EXPECT_EQ(Global("gates"), c.kept ? "2" : "1");
        if (CurrentGameState != &world) {
            EXPECT_TRUE(PlayedToTheLevel());
        }
    }
}

}  // namespace
