/*
 * Checks that OwnedGlobal keeps a global pointer in step with the object it owns. Part's
 * destructor records whether gPart still pointed at it, so the tests can tell the order of
 * deletion and clearing, which the end state alone wouldn't show.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/owned_global.h"

namespace {
struct Part;
Part* gPart = nullptr;
// Each deleted part: its number, and whether the global still showed it while it was deleted.
std::vector<std::pair<int, bool>> deletions;

struct Part {
    explicit Part(int partNumber = 0) : number(partNumber) {}
    ~Part() { deletions.emplace_back(number, gPart == this); }
    int number;
};

using Deletions = std::vector<std::pair<int, bool>>;

class OwnedGlobalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both globals outlive a test, so what one leaves behind would show up in the next.
        gPart = nullptr;
        deletions.clear();
    }
    void TearDown() override { gPart = nullptr; }
};
}  // namespace

TEST_F(OwnedGlobalTest, MakeShowsTheObjectAndDeleteClearsTheGlobalAfterwards)
{
    OwnedGlobal<Part> owner(gPart);
    Part& made = owner.Make(1);
    EXPECT_EQ(gPart, &made);
    EXPECT_EQ(owner.get(), &made);
    owner.Delete();
    EXPECT_EQ(gPart, nullptr);
    EXPECT_EQ(owner.get(), nullptr);
    EXPECT_EQ(deletions, (Deletions{{1, true}}));
    // A second Delete finds nothing to delete and adds no entry.
    owner.Delete();
    EXPECT_EQ(deletions.size(), 1u);
}

TEST_F(OwnedGlobalTest, MakingAgainDeletesTheOldObjectFirst)
{
    OwnedGlobal<Part> owner(gPart);
    owner.Make(1);
    Part& second = owner.Make(2);
    EXPECT_EQ(deletions, (Deletions{{1, true}}));
    EXPECT_EQ(gPart, &second);
}

TEST_F(OwnedGlobalTest, AGlobalSetByOthersIsLeftAlone)
{
    Part foreign(9);
    {
        OwnedGlobal<Part> owner(gPart);
        owner.Make(1);
        gPart = &foreign;
    }
    // The owner's destructor still deletes its own part 1, but the global points elsewhere by
    // then, hence false, and it keeps that value.
    EXPECT_EQ(deletions, (Deletions{{1, false}}));
    EXPECT_EQ(gPart, &foreign);

    OwnedGlobal<Part> empty(gPart);
    empty.Delete();
    EXPECT_EQ(gPart, &foreign);
}
