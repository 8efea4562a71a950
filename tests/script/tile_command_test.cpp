// The script command "tile check texture X Y S VAR".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "script/script_engine.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "support/scoped_data_folder.h"
#include "world/map.h"

namespace {

// Builds a level of two storeys with four marked cells, whose values count from 1 into a list of
// three texture paths, and asks for their names through the command.
class TileCommandTest : public ::testing::Test, protected LevelGameStates {
protected:
    void SetUp() override
    {
        // The global points at a member of this fixture, so TearDown must set it back to null
        // before the member is destroyed.
        gSettings = &settings;
        OpenLevelStates();
        world.map = std::make_unique<Map>(*world.collisionWorld, 0, Map::VariableTable{});
        Map& map = *world.map;
        map.storeyCount = 2;
        map.tileLayers.assign(2, MapLayer{});
        // Column 63 is the last one inside the level.
        map.tileLayers[0].Set(63, 5, 1);
        map.tileLayers[1].Set(2, 3, 2);
        map.tileLayers[1].Set(4, 4, 3);
        // The list has only three paths, so value 4 lies past its end and must give "None", as an
        // empty cell does.
        map.tileLayers[1].Set(5, 5, 4);
        store->tileTexturePaths = {"Data/Textures/walls/Brick.png", "Data/Textures/Stone.jpeg", "Data/Textures/.png"};
        ClearLog();
    }
    void TearDown() override
    {
        CloseLevelStates();
        gSettings = nullptr;
    }

    // The status of "tile check texture X Y S global.t" and what it stored.
    std::pair<int32_t, std::string> Check(const std::string& x, const std::string& y, const std::string& storey)
    {
        // A value the command never writes, so a call that stores nothing can be told from one
        // that stores "None".
        engine.globalVariables["global.t"] = "unset";
        engine.continueRunning = false;
        const int32_t status = engine.Execute("tile", {"check", "texture", x, y, storey, "global.t"});
        EXPECT_TRUE(engine.continueRunning);
        return {status, engine.GetVariable("global.t")};
    }

    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    ScopedDataFolder data{"Data/"};
    // Declared last, so the working folder and display facts are in place when it is built and
    // outlive it.
    Settings settings{"Config.ini"};
};

TEST_F(TileCommandTest, NamesTheCellsTextureAsTheDefinitionsWriteIt)
{
    struct Case {
        std::string x, y, storey, name;
    };
    // The folder "Data/Textures/" is removed, then the last four characters, whatever the
    // extension: "Stone.jpeg" becomes "Stone.". A name of just four characters, ".png", stays
    // whole. The column 63.9 is rounded down to 63.
    const std::vector<Case> cases = {
        {"63.9", "5", "0", "walls/Brick"}, {"2", "3", "1", "Stone."}, {"4", "4", "1", ".png"},
        {"5", "5", "1", "None"},           {"0", "0", "0", "None"},   {"2", "3", "0", "None"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check(c.x, c.y, c.storey), std::make_pair(1, c.name)) << c.x << " " << c.y << " " << c.storey;
    EXPECT_EQ(LogText(), "");
}

TEST_F(TileCommandTest, CellsOutsideTheLevelGiveNoneAndAWarning)
{
    // Valid cells run from 0 to 63 and storeys from 0 to 1. Rounding down makes -0.5 into -1,
    // outside the level; cutting towards zero would have made it cell 0.
    for (const auto& [x, y, storey] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"64", "0", "0"}, {"0", "64", "0"}, {"0", "0", "2"}, {"-0.5", "0", "0"}}) {
        ClearLog();
        EXPECT_EQ(Check(x, y, storey), std::make_pair(1, std::string("None")));
        EXPECT_EQ(LogText(), "[Script Warning] .script : Specified tile is outside of the map bounds\n");
    }
    // The numbers are read X, S, Y.
    ClearLog();
    // All three words read as 0, a cell inside the level, so no bounds warning follows the
    // conversion errors.
    Check("a", "b", "c");
    EXPECT_EQ(LogText(),
              "[Script/FSM Error] Failed to convert 'a' to a number\n"
              "[Script/FSM Error] Failed to convert 'c' to a number\n"
              "[Script/FSM Error] Failed to convert 'b' to a number\n");
}

TEST_F(TileCommandTest, WrongWordsAreReportedAndNoLevelRefuses)
{
    // The cases fail one check after another: too few words at all, a wrong first word, a wrong
    // second word, and a texture check without its variable.
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"check", "texture"},
                                               {"look", "texture", "1"},
                                               {"check", "colour", "1"},
                                               {"check", "texture", "1", "2", "3"}})
        EXPECT_EQ(engine.Execute("tile", arguments), 1);
    EXPECT_EQ(LogText(),
              "[Script Error] .script : Not enough parameters specified with 'tile' command\n"
              "[Script Error] .script : Unknown 'tile' command\n"
              "[Script Error] .script : Unknown 'tile check' command\n"
              "[Script Error] .script : Not enough parameters specified with 'tile check texture' command\n");

    world.map.reset();
    ClearLog();
    // Without a level the command answers 0 and leaves the variable alone.
    EXPECT_EQ(Check("1", "1", "0"), std::make_pair(0, std::string("unset")));
    // Even a call with no words logs nothing here, so the level is checked before the words are
    // counted.
    EXPECT_EQ(engine.Execute("tile", {}), 0);
    EXPECT_EQ(LogText(), "");
}

}  // namespace
