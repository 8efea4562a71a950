// The fields, name and state handlers of "Decorations.dat"; the rules it shares with the other
// block files are in block_file_readers_test.cpp and numbered_block_readers_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "block_files.h"

namespace {

using DecorationReaderTest = BlockFileTest<DecorationFile>;

std::string DecorationBlock(const std::string& header, const std::string& line8 = "24")
{
    return BlockOf<DecorationFile>(header, 8, line8);
}

TEST_F(DecorationReaderTest, ReadsEveryLineOfABlock)
{
    Read(DecorationBlock("Barrel 1", "20 0 65537 1 1 2 99"));
    ASSERT_EQ(list_.size(), 1u);
    const DecorationInfo& barrel = *list_[0];
    EXPECT_EQ(barrel.name, "Barrel");
    EXPECT_EQ(barrel.health, 40);
    EXPECT_TRUE(barrel.shootable);
    EXPECT_FALSE(barrel.rayBlocking);
    EXPECT_FLOAT_EQ(barrel.scale, 1.5f);
    EXPECT_EQ(barrel.dropType, 2);
    EXPECT_EQ(barrel.dropIndex, 3);
    EXPECT_FLOAT_EQ(barrel.radius, 20.0f);
    EXPECT_FALSE(barrel.lit);
    EXPECT_EQ(barrel.snapMode, 1);  // low 16 bits
    EXPECT_TRUE(barrel.alwaysDrawn);
    EXPECT_TRUE(barrel.removeAtDeath);
    EXPECT_EQ(barrel.collisionMode, 2);
    EXPECT_EQ(barrel.spriteTextures.size(), 4u);
    EXPECT_EQ(LogText(), "[Loading decorations]\nLoading decoration \"Barrel\"...\nDone!\n");
}

TEST_F(DecorationReaderTest, LineEightWithOnlyTheRadiusKeepsTheDefaults)
{
    Read(DecorationBlock("Lamp"));
    ASSERT_EQ(list_.size(), 1u);
    EXPECT_FLOAT_EQ(list_[0]->radius, 24.0f);
    EXPECT_TRUE(list_[0]->lit);
    EXPECT_EQ(list_[0]->snapMode, 0);
    EXPECT_FALSE(list_[0]->alwaysDrawn);
    EXPECT_FALSE(list_[0]->removeAtDeath);
    EXPECT_EQ(list_[0]->collisionMode, 0);
}

// A "#" in the header is a line feed once split, and a quoted name keeps its carriage return;
// only the line ends at the end of the name are cut, after the loading line shows it as written
// (its line feed escaped, so that it cannot start a false log line).
TEST_F(DecorationReaderTest, NameLosesOnlyItsTrailingLineEnds)
{
    Read(DecorationBlock("Lamp#") + DecorationBlock("\"A\rB\""));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Lamp", "A\rB"}));
    EXPECT_NE(LogText().find("Loading decoration \"Lamp\\x0A\"...\n"), std::string::npos);
}

TEST_F(DecorationReaderTest, HandlersAreBoundByExactStateName)
{
    WriteData("States/Lamp.states",
              "state IDLE NONE 0\nstate DEATH NONE 0\nstate DEAD NONE 0\n"
              "state XDEATH NONE 0\nstate SEE NONE 0\nstate idle NONE 0\n");
    Read(DecorationBlock("Lamp"));
    ASSERT_EQ(list_.size(), 1u);
    const DecorationInfo& lamp = *list_[0];
    EXPECT_TRUE(lamp.statesFileFound);
    EXPECT_EQ(lamp.states.at("IDLE").handler, &EnemyEmptyHandler);
    EXPECT_EQ(lamp.states.at("DEATH").handler, &EnemyDeathHandler);
    EXPECT_EQ(lamp.states.at("DEAD").handler, &EnemyDeadHandler);
    for (const char* name : {"XDEATH", "SEE", "idle"})
        EXPECT_EQ(lamp.states.at(name).handler, nullptr) << name;
}

}  // namespace
