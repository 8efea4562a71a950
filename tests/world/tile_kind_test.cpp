/*
 * Checks how GetTileKind turns a slot number into a tile kind for slots below, within and past the
 * list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "definitions/store/game_resources.h"
#include "world/tile_kind.h"

TEST(GetTileKind, NegativeSlotsAndNoTilesGiveMinusOneAndSlotsPastTheEndReadSlotZero)
{
    const std::vector<int32_t> kinds = {3, 2, 5};
    struct Case {
        int32_t slot;
        int32_t kind;
    };
    for (const Case c : {Case{-5, -1}, Case{-1, -1}, Case{0, 3}, Case{1, 2}, Case{2, 5}, Case{3, 3}, Case{500, 3}}) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(GetTileKind(kinds, kinds.size(), c.slot), c.kind);
    }
    // Without tile lines there is no slot 0 to fall back on.
    EXPECT_EQ(GetTileKind({}, 0, 0), -1);
    EXPECT_EQ(GetTileKind({}, 0, 7), -1);
    // The overload without a list can only give -1 here while no global resources are set, so that
    // is asserted first.
    ASSERT_EQ(gGameResources, nullptr);
    EXPECT_EQ(GetTileKind(0), -1);
}
