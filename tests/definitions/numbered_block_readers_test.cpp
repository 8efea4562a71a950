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

TYPED_TEST(NumberedReaderTest, BlockCutShortAfterFillingAGapLeavesNoGapEntries)
{
    this->Read(BlockOf<TypeParam>("A 1") + "B 4\n10\n");
    EXPECT_EQ(this->Names(), std::vector<std::string>{"A"});
    EXPECT_NE(LogText().find(std::string(TypeParam::kKind) + " \"B\": the file ends inside its block; not loaded\n"),
              std::string::npos);
}

}  // namespace
