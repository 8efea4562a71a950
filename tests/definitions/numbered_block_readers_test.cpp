// The id rules of the numbered block files ("Enemies.dat", "Decorations.dat"): word 2 of a
// header is the id counted from 1, and a gap before it is filled by the same definition.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "block_files.h"

namespace {

template <typename File>
class NumberedReaderTest : public BlockFileTest<File> {
};

using NumberedFiles = ::testing::Types<EnemyFile, DecorationFile>;
TYPED_TEST_SUITE(NumberedReaderTest, NumberedFiles);

TYPED_TEST(NumberedReaderTest, IdRules)
{
    struct Case {
        std::vector<std::string> headers;
        std::vector<std::string> names;
        std::vector<int32_t> ids;
    };
    // Without a number a decoration takes the next free position as its id; an enemy keeps 0.
    const int32_t unnumberedAfterFive = TypeParam::kUnnumberedTakesNextPosition ? 5 : 0;
    const Case cases[] = {
        {{"A 1", "B 2", "C 3"}, {"A", "B", "C"}, {0, 1, 2}},
        {{"A 1", "B 3"}, {"A", "B", "B"}, {0, 2, 2}},
        {{"A 3"}, {"A", "A", "A"}, {2, 2, 2}},
        {{"A", "B", "C"}, {"A", "B", "C"}, {0, 1, 2}},  // numbered by position at the end
        {{"A 5", "B"}, {"A", "A", "A", "A", "A", "B"}, {4, 4, 4, 4, 4, unnumberedAfterFive}},
        // Out of order: the first block fills 0 to 2; the second lands at 3 with id 0.
        {{"A 3", "B 1"}, {"A", "A", "A", "B"}, {2, 2, 2, 0}},
        {{"Imp 2 // the second"}, {"Imp", "Imp"}, {1, 1}},
        {{"A 2", "B x"}, {"A", "A", "B"}, {1, 1, TypeParam::kUnnumberedTakesNextPosition ? 2 : 0}},
        {{"A 1", "B 70000", "C 2"}, {"A", "C"}, {0, 1}},  // absurd id refused, the next block read
    };
    for (const Case& c : cases) {
        std::string text;
        for (const std::string& header : c.headers)
            text += BlockOf<TypeParam>(header);
        this->Read(text);
        EXPECT_EQ(this->Names(), c.names) << text;
        EXPECT_EQ(this->Ids(), c.ids) << text;
        this->list_.clear();
    }
    const std::string kind = TypeParam::kKind;
    const std::string log = LogText();
    EXPECT_NE(log.find(kind + " \"B\": \"x\" is no id; read as unnumbered\n"), std::string::npos) << log;
    EXPECT_NE(log.find(kind + " \"B\": id 69999 is above 65535; block skipped\n"), std::string::npos) << log;
}

// "#" in a word reads as a line feed: quoted in a line of the log, it must not split the line.
TYPED_TEST(NumberedReaderTest, HeaderWordsInIdLinesCannotSplitTheLog)
{
    this->Read(BlockOf<TypeParam>("B#forged x#y") + BlockOf<TypeParam>("C#z 70000"));
    const std::string kind = TypeParam::kKind;
    const std::string log = LogText();
    EXPECT_NE(log.find(kind + " \"B\\x0Aforged\": \"x\\x0Ay\" is no id; read as unnumbered\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find(kind + " \"C\\x0Az\": id 69999 is above 65535; block skipped\n"), std::string::npos) << log;
}

TYPED_TEST(NumberedReaderTest, GapsAreFilledByTheNextDefinition)
{
    this->Read(BlockOf<TypeParam>("A 1") + "\n" + BlockOf<TypeParam>("B 4"));
    EXPECT_EQ(this->Names(), (std::vector<std::string>{"A", "B", "B", "B"}));
    ASSERT_EQ(this->list_.size(), 4u);
    EXPECT_EQ(this->list_[1], this->list_[3]);  // one object at three positions, deleted once
    EXPECT_EQ(this->list_[3]->id, 3);
    EXPECT_EQ(LogText(), TypeParam::kTitle + TypeParam::Loading("A") + "Done!\n" + TypeParam::GapLine(1)
                             + TypeParam::GapLine(2) + TypeParam::Loading("B") + "Done!\n");
}

// A decoration's loading line comes before its id is read, so a refused block has one too.
TYPED_TEST(NumberedReaderTest, RefusedIdLog)
{
    this->Read(BlockOf<TypeParam>("B 70000") + BlockOf<TypeParam>("C"));
    const std::string refused = std::string(TypeParam::kKind) + " \"B\": id 69999 is above 65535; block skipped\n";
    EXPECT_EQ(LogText(), TypeParam::kTitle + (TypeParam::kAnnouncesRefusedBlock ? TypeParam::Loading("B") : "")
                             + refused + TypeParam::Loading("C") + "Done!\n");
}

// The gap before id 65535 keeps its entries, but the definition reads its state file once: each
// reading would append the file's image name again, so the list counts the readings.
TYPED_TEST(NumberedReaderTest, StateFileIsReadOncePerDefinitionHoweverManyIdsItHolds)
{
    // Every state an enemy needs, so that the log holds only the reading's own lines.
    const std::string states = "state IDLE NONE 0\nstate CHASE NONE 0\nstate ATTACK NONE 0\nstate DEATH DEAD 0\n"
                               "state DEAD NONE 0\n";
    this->WriteData("States/A.states", states + "image A0\n");
    this->WriteData("States/B.states", states + "image B0\n");
    this->Read(BlockOf<TypeParam>("A 1") + BlockOf<TypeParam>("B 65535"));
    ASSERT_EQ(this->list_.size(), 65535u);
    EXPECT_EQ(this->list_[65534]->id, 65534);
    const auto& a = *this->list_[0];
    const auto& b = *this->list_[1];
    EXPECT_EQ(this->list_[1], this->list_[65534]);
    EXPECT_EQ(a.imageNames, std::vector<std::string>{"A0"});
    EXPECT_EQ(b.imageNames, std::vector<std::string>{"B0"});
    EXPECT_TRUE(a.statesFileFound && b.statesFileFound);
    EXPECT_EQ(a.states.at("DEAD").handler, TypeParam::kDeadHandler) << "handlers are still bound";
    // The gap's first positions are logged one by one, the rest in one line.
    std::string gapLines;
    for (int id = 1; id <= 16; ++id)
        gapLines += TypeParam::GapLine(id);
    gapLines += TypeParam::GapRangeLine(17, 65533);
    EXPECT_EQ(LogText(),
              TypeParam::kTitle + TypeParam::Loading("A") + "Done!\n" + gapLines + TypeParam::Loading("B") + "Done!\n");
}

// A state file past the name bound says so once, not once per position its definition holds.
TYPED_TEST(NumberedReaderTest, NameBoundIsLoggedOncePerFile)
{
    std::string names;
    for (int line = 0; line < 17; ++line)
        names += "image P 0 4095\n";  // 17 x 4096 names, over the bound of 65536
    this->WriteData("States/A.states", names);
    this->Read(BlockOf<TypeParam>("A 300"));
    ASSERT_EQ(this->list_.size(), 300u);
    EXPECT_EQ(this->list_[0]->imageNames.size(), 65536u);
    const std::string log = LogText();
    const std::string bound = "more than 65536 image names; further names are dropped";
    EXPECT_EQ(log.find(bound), log.rfind(bound)) << "one line";
    EXPECT_NE(log.find(bound), std::string::npos);
}

// A name that makes the state file's path leave the data folder opens nothing; the refusal names
// the definition file.
TYPED_TEST(NumberedReaderTest, NameLeavingTheDataFolderReadsNoStateFile)
{
    WriteFileBytes("x/Evil.states", "image Stolen\n");  // beside Data/, where the name points
    this->Read(BlockOf<TypeParam>("../../x/Evil 1"));
    ASSERT_EQ(this->list_.size(), 1u);
    EXPECT_TRUE(this->list_[0]->imageNames.empty());
    EXPECT_FALSE(this->list_[0]->statesFileFound);
    const std::string refusal = "Refused \"Data/States/../../x/Evil.states\", named in \"Data/"
                                + std::string(TypeParam::kFile) + "\": it leaves the data folder\n";
    const std::string log = LogText();
    EXPECT_NE(log.find(refusal), std::string::npos) << log;
    EXPECT_EQ(log.find(refusal), log.rfind(refusal)) << "one line";
}

TYPED_TEST(NumberedReaderTest, BlockCutShortAfterFillingAGapLeavesNoGapEntries)
{
    this->Read(BlockOf<TypeParam>("A 1") + "B 4\n10\n");
    EXPECT_EQ(this->Names(), std::vector<std::string>{"A"});
    EXPECT_NE(LogText().find(std::string(TypeParam::kKind) + " \"B\": the file ends inside its block; not loaded\n"),
              std::string::npos);
}

}  // namespace
