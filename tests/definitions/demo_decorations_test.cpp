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
// the crate and the breakable barrel without states, with the numbered sprites they need.
TEST(DemoDecorationsTest, LoadWithStatesAndSprites)
{
    ScopedWorkDir work;
    ScopedDataFolder demo(std::string(STOREY_DEMO_DATA_DIR) + "/");
    RegisterEntityStateHandlers();

    DefinitionList<DecorationInfo> decorations;
    ReadDecorationInfos(decorations);
    ASSERT_EQ(decorations.size(), 3u);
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
}
