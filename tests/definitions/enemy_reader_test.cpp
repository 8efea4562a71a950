#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definition_list_fixture.h"
#include "definitions/enemies/enemy_reader.h"
#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "entities/enemy/enemy_state_handlers_stub.h"
#include "entities/enemy/state_handler_registration.h"

namespace {

// Lines 2 to 12 of a block (health 10 ... radius 24) and then line 13.
std::string Block(const std::string& header, const std::string& line13 = "0")
{
    return header + "\n10\n3\n96.5\n1.5\n1\n0\n1.25\n4\n2\n1\n24\n" + line13 + "\n";
}

class EnemyReaderTest : public DefinitionListTest<EnemyInfo> {
protected:
    EnemyReaderTest() { RegisterEntityStateHandlers(); }

    void Read(const std::string& text)
    {
        WriteData("Enemies.dat", text);
        ReadEnemyInfos(list_);
    }
};

TEST_F(EnemyReaderTest, ReadsEveryLineOfABlock)
{
    Read(Block("Imp 1", "3 200 0 5 1.5 0.25 99"));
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
    Read(Block("Imp", "0 500"));
    ASSERT_EQ(list_.size(), 1u);
    EXPECT_EQ(list_[0]->explosion, 0);
    EXPECT_FLOAT_EQ(list_[0]->projectileSpeed, 500.0f);
    EXPECT_TRUE(list_[0]->spareFlag);
    EXPECT_FLOAT_EQ(list_[0]->projectileSpread, 0.0f);
    EXPECT_FLOAT_EQ(list_[0]->knockback, 0.0f);
    EXPECT_FLOAT_EQ(list_[0]->launchHeight, 0.5f);
}

TEST_F(EnemyReaderTest, GapsAreFilledByTheNextDefinition)
{
    Read(Block("A 1") + "\n" + Block("B 4"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B", "B", "B"}));
    EXPECT_EQ(list_[1], list_[3]); // one object at three positions, deleted once
    EXPECT_EQ(list_[3]->id, 3);
    EXPECT_EQ(LogText(), "[Loading enemies]\nLoading enemy \"A\"...\nDone!\n"
                         "Filling enemy id gap: 1...\nFilling enemy id gap: 2...\n"
                         "Loading enemy \"B\"...\nDone!\n");
}

TEST_F(EnemyReaderTest, IdRules)
{
    struct Case {
        std::vector<std::string> headers;
        std::vector<std::string> names;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {{"A 1", "B 2", "C 3"}, {"A", "B", "C"}, {0, 1, 2}},
        {{"A 3"}, {"A", "A", "A"}, {2, 2, 2}},
        {{"A", "B", "C"}, {"A", "B", "C"}, {0, 1, 2}}, // numbered by position at the end
        {{"Imp 2 // the second"}, {"Imp", "Imp"}, {1, 1}},
        {{"A 1", "B 70000", "C 2"}, {"A", "C"}, {0, 1}}, // absurd id refused, the next block read
    };
    for (const Case& c : cases) {
        std::string text;
        for (const std::string& header : c.headers)
            text += Block(header);
        Read(text);
        EXPECT_EQ(Names(), c.names) << text;
        EXPECT_EQ(Ids(), c.ids) << text;
        list_.clear();
    }
    EXPECT_NE(LogText().find("Enemy \"B\": id 69999 is above 65535; block skipped\n"), std::string::npos);
}

TEST_F(EnemyReaderTest, SkippedHeadersAndFileEnds)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    };
    const std::string imp = Block("Imp");
    const Case cases[] = {
        {"None inside a word", "xNonex 1\n \n\n" + imp, {"Imp"}},
        {"line 13 without a line feed", imp.substr(0, imp.size() - 1), {"Imp"}},
        {"line 10 without a line feed", "Imp\n10\n3\n96.5\n1.5\n1\n0\n1.25\n4\n2", {}},
        {"header without a line feed", imp + "Last", {"Imp"}},
    };
    for (const Case& c : cases) {
        Read(c.text);
        EXPECT_EQ(Names(), c.names) << c.what;
        list_.clear();
    }
}

TEST_F(EnemyReaderTest, BlockCutShortAfterFillingAGapLeavesNoGapEntries)
{
    Read(Block("A 1") + "B 4\n10\n3\n");
    EXPECT_EQ(Names(), std::vector<std::string>{"A"});
    EXPECT_NE(LogText().find("Enemy \"B\": the file ends inside its block; not loaded\n"), std::string::npos);
}

TEST_F(EnemyReaderTest, FileEndingWithinLinesElevenToThirteenKeepsTheBlock)
{
    Read("Imp\n10\n3\n96.5\n1.5\n1\n0\n1.25\n4\n2\n1\n");
    ASSERT_EQ(Names(), std::vector<std::string>{"Imp"});
    EXPECT_TRUE(list_[0]->removeAtDeath);
    EXPECT_FLOAT_EQ(list_[0]->radius, 0.0f);
    EXPECT_FLOAT_EQ(list_[0]->projectileSpeed, 384.0f);
}

TEST_F(EnemyReaderTest, MissingFileLogsOnlyTheTitle)
{
    ReadEnemyInfos(list_);
    EXPECT_TRUE(list_.empty());
    EXPECT_EQ(LogText(), "[Loading enemies]\n");
}

TEST_F(EnemyReaderTest, HandlersAreBoundByExactStateName)
{
    WriteData("States/Imp.states", "state IDLE NONE 0\nstate SEE NONE 0\nstate XDEATH NONE 0\n"
                                   "state DEAD NONE 0\nstate idle NONE 0\nstate IDLEX NONE 0\n"
                                   "state WALK NONE 0\nimage Imp0\n");
    Read(Block("Imp 2"));
    ASSERT_EQ(list_.size(), 2u);
    const EnemyInfo& imp = *list_[0];
    EXPECT_TRUE(imp.statesFileFound);
    EXPECT_EQ(imp.states.at("IDLE").handler, &EnemyIdleHandler);
    EXPECT_EQ(imp.states.at("SEE").handler, &EnemyEmptyHandler);
    EXPECT_EQ(imp.states.at("XDEATH").handler, &EnemyDeathHandler);
    EXPECT_EQ(imp.states.at("DEAD").handler, &EnemyDeadHandler);
    for (const char* name : {"idle", "IDLEX", "WALK"})
        EXPECT_EQ(imp.states.at(name).handler, nullptr) << name;
    // Standing at two positions, the definition read its state file twice.
    EXPECT_EQ(imp.imageNames, (std::vector<std::string>{"Imp0", "Imp0"}));
}

TEST_F(EnemyReaderTest, ReadsThroughThePack)
{
    WriteData("Enemies.dat", "A 1\r\n5\r\n1\r\n2\r\n1\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n16\r\n0 300\r\n");
    WriteData("States/A.states", "state IDLE NONE 0\r\n");
    UsePackOfFiles();
    ReadEnemyInfos(list_);
    ASSERT_EQ(Names(), std::vector<std::string>{"A"});
    EXPECT_EQ(list_[0]->health, 5);
    EXPECT_FLOAT_EQ(list_[0]->projectileSpeed, 300.0f);
    EXPECT_EQ(list_[0]->states.at("IDLE").handler, &EnemyIdleHandler);
}

} // namespace
