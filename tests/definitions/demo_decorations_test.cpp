#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "definitions/decorations/decoration_reader.h"
#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "entities/enemy/state_handler_registration.h"
#include "support/files.h"
#include "support/scoped_data_folder.h"

// The demo's decorations load: the urn with its states, every image its state file names existing;
// the crate and the breakable barrel without states, with the numbered sprites they need; and the
// three locked doors' locks, which only the use key reaches: nothing to bump into or break, each with
// its picture and the script of its name, and a reach over the whole cell in front of the door.
TEST(DemoDecorationsTest, LoadWithStatesAndSprites)
{
    ScopedWorkDir work;
    ScopedDataFolder demo(std::string(STOREY_DEMO_DATA_DIR) + "/");
    RegisterEntityStateHandlers();

    DefinitionList<DecorationInfo> decorations;
    ReadDecorationInfos(decorations);
    ASSERT_EQ(decorations.size(), 6u);
    const DecorationInfo& urn = *decorations[0];
    EXPECT_TRUE(urn.statesFileFound);
    for (const char* state : {"IDLE", "DEATH", "DEAD"}) {
        ASSERT_EQ(urn.states.count(state), 1u) << state;
        EXPECT_NE(urn.states.at(state).handler, nullptr) << state;
    }
    EXPECT_EQ(urn.imageNames.size(), 4u);
    for (const std::string& image : urn.imageNames)
        EXPECT_TRUE(std::filesystem::exists(DataFolder + "Sprites/Decorations/" + image + ".png")) << image;
    EXPECT_EQ(LogText().find("State file"), std::string::npos) << LogText();

    const DecorationInfo& crate = *decorations[1];
    const DecorationInfo& barrel = *decorations[2];
    EXPECT_EQ(crate.name, "Crate");
    EXPECT_FALSE(crate.shootable);
    EXPECT_TRUE(crate.lit);
    EXPECT_EQ(barrel.name, "Barrel");
    EXPECT_TRUE(barrel.shootable);
    for (const std::string sprite : {"Crate0", "Barrel0", "Barrel1", "Barrel2", "Barrel3"})
        EXPECT_TRUE(std::filesystem::exists(DataFolder + "Sprites/Decorations/" + sprite + ".png")) << sprite;

    const std::vector<std::string> locks = {"GateLock", "RedLock", "GreenLock"};
    for (std::size_t i = 0; i < locks.size(); ++i) {
        const DecorationInfo& lock = *decorations[3 + i];
        SCOPED_TRACE(lock.name);
        EXPECT_EQ(lock.name, locks[i]);
        EXPECT_GT(lock.health, 0);  // a dead decoration answers nothing
        EXPECT_FALSE(lock.shootable);
        EXPECT_FALSE(lock.rayBlocking);
        EXPECT_EQ(lock.collisionMode, 0);  // the use key only, never a touch
        // Its reach (radius + the use reach of 40 for the demo's radius of 16) covers the cell in
        // front of the door, whose far edge lies 96 units from the door's middle.
        EXPECT_GE(lock.radius + 40.0f, 96.0f);
        EXPECT_TRUE(std::filesystem::exists(DataFolder + "Sprites/Decorations/" + lock.name + "0.png"));
        EXPECT_TRUE(std::filesystem::exists(DataFolder + "Scripts/" + lock.name + ".script"));
    }
}
