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

// The demo's decoration loads with its states, and every image its state file names exists.
TEST(DemoDecorationsTest, LoadWithStatesAndSprites)
{
    ScopedWorkDir work;
    ScopedDataFolder demo(std::string(STOREY_DEMO_DATA_DIR) + "/");
    RegisterEntityStateHandlers();

    DefinitionList<DecorationInfo> decorations;
    ReadDecorationInfos(decorations);
    ASSERT_EQ(decorations.size(), 1u);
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
}
