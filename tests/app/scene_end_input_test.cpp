// A key held as a scene starts and let go during it asks nothing of the player once the scene ends,
// whether the scene's answer returns at once or starts a sequence first, during which the player's
// keys are not read.
#include <gtest/gtest.h>

#include <cmath>

#include "app/played_level_fixture.h"
#include "core/settings/settings.h"
#include "entities/player/player.h"
#include "world/start_vn_scene.h"

namespace {

class SceneEndInputTest : public PlayedLevelTest {};

TEST_F(SceneEndInputTest, AKeyHeldIntoASceneLeavesThePlayerStillAfterIt)
{
    WriteFileBytes(DataFolder + "Sequences/Pan.seq",
                   "action camera\nstart 8.5 8.5 1\nend 8.5 8.5 1\nrotationstart 0 0 0\nrotationend 0 0 0\ntime 1.5\n");
    for (const char* answer : {"", "sequence start Pan\n"}) {
        SCOPED_TRACE(*answer ? "with a sequence" : "without a sequence");
        Start(MapFileWriter(1, 16, 16).Set(0, 0, 8, 8, 1).Set(1, 0, 8, 8, 9));
        AddScript("Answer", std::string("text \"Go?\"\n") + answer);
        Player& player = *Level().player;
        keys.keysDown.insert(gSettings->forward);
        Frames(10);
        const sf::Vector3f walked = player.position;
        StartVNScene("Answer");
        Frame();
        keys.keysDown.erase(gSettings->forward);
        ASSERT_TRUE(PlayedToTheLevel());
        Frames(12);  // the walk eases out
        const sf::Vector3f after = player.position;
        Frames(50);  // past the sequence's end
        EXPECT_NE(walked, sf::Vector3f()) << "the player never walked";
        EXPECT_LT(std::hypot(player.position.x - after.x, player.position.z - after.z), 1.0f)
            << "from " << after.x << ", " << after.z << " to " << player.position.x << ", " << player.position.z;
    }
}

}  // namespace
