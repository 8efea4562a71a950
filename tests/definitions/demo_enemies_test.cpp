/*
 * Loads the demo's enemy definitions from its real data folder and checks that the states,
 * handlers, frames and sprite files they depend on are all there, so that a slip in the demo's
 * data fails here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "definitions/enemies/enemy_reader.h"
#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "entities/enemy/state_handler_registration.h"
#include "support/files.h"
#include "support/scoped_data_folder.h"

// The demo's enemies load with their states, and every image their state files name exists.
TEST(DemoEnemiesTest, LoadWithStatesAndSprites)
{
    ScopedWorkDir work;
    ScopedDataFolder demo(std::string(STOREY_DEMO_DATA_DIR) + "/");
    // Registered before the read, so that the states have handlers to be bound to by name.
    RegisterEntityStateHandlers();

    DefinitionList<EnemyInfo> enemies;
    ReadEnemyInfos(enemies);
    ASSERT_EQ(enemies.size(), 2u);
    for (const EnemyInfo* info : enemies) {
        EXPECT_TRUE(info->statesFileFound) << info->name;
        for (const char* state : {"IDLE", "CHASE", "ATTACK", "HURT", "DEATH", "DEAD"}) {
            // Stops the test on a missing state, since at() below would throw for it.
            ASSERT_EQ(info->states.count(state), 1u) << info->name << " " << state;
            EXPECT_NE(info->states.at(state).handler, nullptr);
            EXPECT_FALSE(info->states.at(state).frames.empty());
        }
        EXPECT_EQ(info->imageNames.size(), 8u);
        for (const std::string& image : info->imageNames)
            EXPECT_TRUE(std::filesystem::exists(DataFolder + "Sprites/Enemies/" + image + ".png")) << image;
    }
    EXPECT_EQ(LogText().find("State file"), std::string::npos) << LogText();
}
