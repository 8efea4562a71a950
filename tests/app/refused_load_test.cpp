// A key's script whose "game load" is refused ends there, as a loaded one does, and its scene gives
// way to the level: another key pressed next starts its own script rather than resuming the first.
#include <gtest/gtest.h>

#include "app/played_level_fixture.h"
#include "states/game_state.h"

namespace {

class RefusedLoadTest : public PlayedLevelTest {};

TEST_F(RefusedLoadTest, ARefusedLoadKeepsNoOtherKeysScriptFromRunning)
{
    Start();
    WriteFileBytes("Saves/Slot1.save", "damaged\n");
    AddScript("Tries", "global.tries+=1\ngame load slot 1\nglobal.tries+=1\ngame load slot 2\n");
    AddScript("Other", "global.other+=1\n");
    engine.keyBindings[sf::Keyboard::F2] = "Tries";
    engine.keyBindings[sf::Keyboard::F3] = "Other";
    for (const char* word : {"slot 1", "banana"}) {
        SCOPED_TRACE(word);
        engine.globalVariables.clear();
        Frames(10);  // past the rest that a level start and a scene's return give
        Press(sf::Keyboard::F2);
        EXPECT_EQ(Global("tries"), "1");
        Frames(2);
        EXPECT_EQ(CurrentGameState, &world);
        Press(sf::Keyboard::F3);
        EXPECT_EQ(Global("other"), "1");
        EXPECT_EQ(Global("tries"), "1");
        Frames(10);  // the rest after the scene's return
        EXPECT_EQ(CurrentGameState, &world);
        AddScript("Tries", "global.tries+=1\ngame load banana\nglobal.tries+=1\n");
    }
}

}  // namespace
