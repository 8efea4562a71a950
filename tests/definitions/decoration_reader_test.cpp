#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definition_list_fixture.h"
#include "definitions/decorations/decoration_reader.h"
#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "entities/enemy/enemy_state_handlers_stub.h"
#include "entities/enemy/state_handler_registration.h"
#include "support/files.h"

namespace {

// Lines 2 to 7 of a block (health 40 ... drop index 3) and then line 8.
std::string Block(const std::string& header, const std::string& line8 = "24")
{
    return header + "\n40\n1\n0\n1.5\n2\n3\n" + line8 + "\n";
}

class DecorationReaderTest : public DefinitionListTest<DecorationInfo> {
protected:
    DecorationReaderTest() { RegisterEntityStateHandlers(); }

    void Read(const std::string& text)
    {
        WriteData("Decorations.dat", text);
        ReadDecorationInfos(list_);
    }
};

TEST_F(DecorationReaderTest, ReadsEveryLineOfABlock)
{
    Read(Block("Barrel 1", "20 0 65537 1 1 2 99"));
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
    EXPECT_EQ(barrel.snapMode, 1); // low 16 bits
    EXPECT_TRUE(barrel.alwaysDrawn);
    EXPECT_TRUE(barrel.removeAtDeath);
    EXPECT_EQ(barrel.collisionMode, 2);
    EXPECT_EQ(barrel.spriteTextures.size(), 4u);
    EXPECT_EQ(LogText(), "[Loading decorations]\nLoading decoration \"Barrel\"...\nDone!\n");
}

TEST_F(DecorationReaderTest, LineEightWithOnlyTheRadiusKeepsTheDefaults)
{
    Read(Block("Lamp"));
    ASSERT_EQ(list_.size(), 1u);
    EXPECT_FLOAT_EQ(list_[0]->radius, 24.0f);
    EXPECT_TRUE(list_[0]->lit);
    EXPECT_EQ(list_[0]->snapMode, 0);
    EXPECT_FALSE(list_[0]->alwaysDrawn);
    EXPECT_FALSE(list_[0]->removeAtDeath);
    EXPECT_EQ(list_[0]->collisionMode, 0);
}

// A "#" in the header is a line feed once split, and a quoted name keeps its carriage return;
// only the line ends at the end of the name are cut, after the loading line shows it as written.
TEST_F(DecorationReaderTest, NameLosesOnlyItsTrailingLineEnds)
{
    Read(Block("Lamp#") + Block("\"A\rB\""));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Lamp", "A\rB"}));
    EXPECT_NE(LogText().find("Loading decoration \"Lamp\n\"...\n"), std::string::npos);
}

TEST_F(DecorationReaderTest, IdRules)
{
    struct Case {
        std::vector<std::string> headers;
        std::vector<std::string> names;
        std::vector<int32_t> ids;
    };
    const Case cases[] = {
        {{"A 1", "B 2", "C 3"}, {"A", "B", "C"}, {0, 1, 2}},
        {{"A 1", "B 3"}, {"A", "B", "B"}, {0, 2, 2}},
        {{"A", "B", "C"}, {"A", "B", "C"}, {0, 1, 2}},
        {{"A 5", "B"}, {"A", "A", "A", "A", "A", "B"}, {4, 4, 4, 4, 4, 5}},
        // Out of order: the first block fills 0 to 2; the second lands at 3 with id 0.
        {{"A 3", "B 1"}, {"A", "A", "A", "B"}, {2, 2, 2, 0}},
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
    const std::string log = LogText();
    EXPECT_EQ(log.find("gap"), std::string::npos); // gaps are filled silently
    EXPECT_NE(log.find("Decoration \"B\": id 69999 is above 65535; block skipped\n"), std::string::npos);
}

TEST_F(DecorationReaderTest, GapEntriesAreOneDefinition)
{
    Read(Block("A 1") + Block("B 3"));
    ASSERT_EQ(list_.size(), 3u);
    EXPECT_EQ(list_[1], list_[2]); // owned once by the list
}

TEST_F(DecorationReaderTest, SkippedHeadersAndFileEnds)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> names;
    };
    const std::string lamp = Block("Lamp");
    const Case cases[] = {
        {"None inside a word and blank lines", "xNonex 1\n \n\n" + lamp, {"Lamp"}},
        {"line 8 without a line feed", lamp.substr(0, lamp.size() - 1), {"Lamp"}},
        {"line 6 without a line feed", "Lamp\n40\n1\n0\n1.5\n2", {}},
        {"file ends after line 6", "Lamp\n40\n1\n0\n1.5\n2\n", {"Lamp"}},
        {"cut block after a gap leaves no gap entries", Block("A 1") + "B 4\n10\n", {"A"}},
    };
    for (const Case& c : cases) {
        Read(c.text);
        EXPECT_EQ(Names(), c.names) << c.what;
        list_.clear();
    }
}

TEST_F(DecorationReaderTest, MissingFileLogsOnlyTheTitle)
{
    ReadDecorationInfos(list_);
    EXPECT_TRUE(list_.empty());
    EXPECT_EQ(LogText(), "[Loading decorations]\n");
}

TEST_F(DecorationReaderTest, HandlersAreBoundByExactStateName)
{
    WriteData("States/Lamp.states", "state IDLE NONE 0\nstate DEATH NONE 0\nstate DEAD NONE 0\n"
                                    "state XDEATH NONE 0\nstate SEE NONE 0\nstate idle NONE 0\n");
    Read(Block("Lamp"));
    ASSERT_EQ(list_.size(), 1u);
    const DecorationInfo& lamp = *list_[0];
    EXPECT_TRUE(lamp.statesFileFound);
    EXPECT_EQ(lamp.states.at("IDLE").handler, &EnemyEmptyHandler);
    EXPECT_EQ(lamp.states.at("DEATH").handler, &EnemyDeathHandler);
    EXPECT_EQ(lamp.states.at("DEAD").handler, &EnemyDeadHandler);
    for (const char* name : {"XDEATH", "SEE", "idle"})
        EXPECT_EQ(lamp.states.at(name).handler, nullptr) << name;
}

TEST_F(DecorationReaderTest, ReadsThroughThePack)
{
    WriteData("Decorations.dat", "Lamp 1\r\n7\r\n1\r\n1\r\n2\r\n0\r\n0\r\n16 1 3\r\n");
    WriteData("States/Lamp.states", "state DEAD NONE 0\r\n");
    UsePackOfFiles();
    ReadDecorationInfos(list_);
    ASSERT_EQ(Names(), std::vector<std::string>{"Lamp"});
    EXPECT_EQ(list_[0]->health, 7);
    EXPECT_EQ(list_[0]->snapMode, 3);
    EXPECT_EQ(list_[0]->states.at("DEAD").handler, &EnemyDeadHandler);
}

} // namespace
