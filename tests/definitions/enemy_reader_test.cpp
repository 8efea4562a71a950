// The fields and state handlers of "Enemies.dat"; the rules it shares with the other block files
// are in block_file_readers_test.cpp and numbered_block_readers_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "block_files.h"
#include "core/text/log.h"

namespace {

using EnemyReaderTest = BlockFileTest<EnemyFile>;

std::string EnemyBlock(const std::string& header, const std::string& line13 = "0")
{
    return BlockOf<EnemyFile>(header, 13, line13);
}

TEST_F(EnemyReaderTest, ReadsEveryLineOfABlock)
{
    Read(EnemyBlock("Imp 1", "3 200 0 5 1.5 0.25 99"));
    ASSERT_EQ(list_.size(), 1u);
    const EnemyInfo& imp = *list_[0];
    EXPECT_EQ(imp.health, 10);
    EXPECT_EQ(imp.damage, 3);
    EXPECT_FLOAT_EQ(imp.speed, 96.5f);
    EXPECT_FLOAT_EQ(imp.attackDelay, 1.5f);
    EXPECT_TRUE(imp.ranged);
    EXPECT_FALSE(imp.projectileAttack);
    EXPECT_FLOAT_EQ(imp.scale, 1.25f);
    EXPECT_EQ(imp.dropType, 4);
    EXPECT_EQ(imp.dropIndex, 2);
    EXPECT_TRUE(imp.removeAtDeath);
    EXPECT_FLOAT_EQ(imp.radius, 24.0f);
    EXPECT_EQ(imp.explosion, 3);
    EXPECT_FLOAT_EQ(imp.projectileSpeed, 200.0f);
    EXPECT_FALSE(imp.spareFlag);
    EXPECT_FLOAT_EQ(imp.projectileSpread, 5.0f);
    EXPECT_FLOAT_EQ(imp.knockback, 1.5f);
    EXPECT_FLOAT_EQ(imp.launchHeight, 0.25f);
    EXPECT_EQ(imp.frameTextures.size(), 13u);
    EXPECT_EQ(imp.secondFrameTextures.size(), 13u);
    EXPECT_EQ(LogText(), "[Loading enemies]\nLoading enemy \"Imp\"...\nDone!\n");
}

TEST_F(EnemyReaderTest, LineThirteenWithTwoNumbersKeepsTheOtherDefaults)
{
    Read(EnemyBlock("Imp", "0 500"));
    ASSERT_EQ(list_.size(), 1u);
    EXPECT_EQ(list_[0]->explosion, 0);
    EXPECT_FLOAT_EQ(list_[0]->projectileSpeed, 500.0f);
    EXPECT_TRUE(list_[0]->spareFlag);
    EXPECT_FLOAT_EQ(list_[0]->projectileSpread, 0.0f);
    EXPECT_FLOAT_EQ(list_[0]->knockback, 0.0f);
    EXPECT_FLOAT_EQ(list_[0]->launchHeight, 0.5f);
}

TEST_F(EnemyReaderTest, FileEndingWithinLinesElevenToThirteenKeepsTheBlock)
{
    Read("Imp\n10\n3\n96.5\n1.5\n1\n0\n1.25\n4\n2\n1\n");
    ASSERT_EQ(Names(), std::vector<std::string>{"Imp"});
    EXPECT_TRUE(list_[0]->removeAtDeath);
    EXPECT_FLOAT_EQ(list_[0]->radius, 0.0f);
    EXPECT_FLOAT_EQ(list_[0]->projectileSpeed, 384.0f);
}

TEST_F(EnemyReaderTest, HandlersAreBoundByExactStateName)
{
    WriteData("States/Imp.states",
              "state IDLE NONE 0\nstate SEE NONE 0\nstate XDEATH NONE 0\n"
              "state DEAD NONE 0\nstate idle NONE 0\nstate IDLEX NONE 0\n"
              "state WALK NONE 0\nimage Imp0\n");
    Read(EnemyBlock("Imp 2"));
    ASSERT_EQ(list_.size(), 2u);
    const EnemyInfo& imp = *list_[0];
    EXPECT_TRUE(imp.statesFileFound);
    EXPECT_EQ(imp.states.at("IDLE").handler, &EnemyIdleHandler);
    EXPECT_EQ(imp.states.at("SEE").handler, &EnemyEmptyHandler);
    EXPECT_EQ(imp.states.at("XDEATH").handler, &EnemyDeathHandler);
    EXPECT_EQ(imp.states.at("DEAD").handler, &EnemyDeadHandler);
    for (const char* name : {"idle", "IDLEX", "WALK"})
        EXPECT_EQ(imp.states.at(name).handler, nullptr) << name;
    // Standing at two positions, the definition still read its state file once.
    EXPECT_EQ(imp.imageNames, std::vector<std::string>{"Imp0"});
}

// An enemy's ATTACK strikes once until a READY frame re-arms it: states that attack and never
// re-arm make an enemy that attacks once in its life, which the log names once, with its file.
TEST_F(EnemyReaderTest, StatesThatAttackWithoutAnyReadyAreNamedOnce)
{
    struct Case {
        const char* attack;  // the ATTACK state's frames
        const char* idle;    // the IDLE state's frames
        bool named;
    };
    const Case cases[] = {
        {"frame 0 0.1 0 0 0 ATTACK\n", "frame 0 0.1 0 0 0 NONE\n", true},
        {"frame 0 0.1 0 0 0 SOUNDANDATTACK 0\nframe 0 0.1 0 0 0 ATTACK\n", "frame 0 0.1 0 0 0 NONE\n", true},
        {"frame 0 0.1 0 0 0 ATTACK\nframe 0 0.1 0 0 0 READY\n", "frame 0 0.1 0 0 0 NONE\n", false},
        {"frame 0 0.1 0 0 0 ATTACK\n", "frame 0 0.1 0 0 0 READY\n", false},  // re-armed while it waits
        {"frame 0 0.1 0 0 0 NONE\n", "frame 0 0.1 0 0 0 NONE\n", false},     // never attacks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attack) + c.idle);
        ClearLog();
        list_.clear();
        WriteData("States/Imp.states",
                  std::string("image Imp0\nstate IDLE NONE 0\n") + c.idle + "state ATTACK IDLE 0\n" + c.attack);
        Read(EnemyBlock("Imp"));
        list_.clear();
        Read(EnemyBlock("Imp"));  // a second read of the file in the same run adds no line
        const std::string line = "\"States/Imp.states\": enemy \"Imp\" attacks once in its life: no READY re-arms it";
        const std::string log = LogText();
        const std::size_t at = log.find(line);
        EXPECT_EQ(at != std::string::npos, c.named) << log;
        if (at != std::string::npos) {
            EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
        }
    }
}

// A states file replaces every built-in state, so each state the engine enters that it lacks makes
// an enemy that quietly does less: the log names each, once, with what the enemy does without it.
TEST_F(EnemyReaderTest, StatesTheEngineEntersThatTheFileLacksAreNamed)
{
    struct Case {
        const char* states;  // the states file's "state" lines
        std::vector<std::string> missing;
    };
    const Case cases[] = {
        {"IDLE CHASE ATTACK DEATH DEAD SEE", {}},
        {"STAND CHASE ATTACK DEATH DEAD", {"IDLE"}},
        {"IDLE ATTACK DEATH", {"CHASE", "DEAD"}},
        {"IDLE CHASE DEAD", {"ATTACK", "DEATH"}},  // a DEAD without DEATH is never reached
        {"IDLE CHASE ATTACK", {"DEATH"}},          // without DEATH, DEAD is not named as well
        {"idle chase attack death dead", {"IDLE", "CHASE", "ATTACK", "DEATH"}},  // names are exact
    };
    const std::vector<std::string> all = {"IDLE", "CHASE", "ATTACK", "DEATH", "DEAD"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.states);
        ClearLog();
        list_.clear();
        std::string file = "image Imp0\n";
        std::istringstream names(c.states);
        for (std::string name; names >> name;)
            file += "state " + name + " NONE 0\nframe 0 0.1 0 0 0 NONE\n";
        WriteData("States/Imp.states", file);
        Read(EnemyBlock("Imp"));
        list_.clear();
        Read(EnemyBlock("Imp"));  // a second read in the same run adds no line
        const std::string log = LogText();
        for (const std::string& state : all) {
            const std::string line = "\"States/Imp.states\": enemy \"Imp\" has no " + state + " state: ";
            const std::size_t at = log.find(line);
            const bool expected = std::find(c.missing.begin(), c.missing.end(), state) != c.missing.end();
            EXPECT_EQ(at != std::string::npos, expected) << state << "\n" << log;
            if (at != std::string::npos) {
                EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
            }
        }
    }
}

}  // namespace
