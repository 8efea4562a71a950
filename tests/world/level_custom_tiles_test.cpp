/*
 * Checks that the custom tiles a map uses, and no others, get a mesh. A map file is written in
 * memory and read back, and the reader's customTilesUsed goes to the builder, which fills in the
 * meshes of those entries in the asset store.
 */
#include "world/level_custom_tiles.h"

#include <gtest/gtest.h>

#include "core/settings/settings.h"
#include "platform/gl/gl_scope.h"
#include "support/empty_game_resources.h"
#include "support/files.h"
#include "support/map_file_writer.h"
#include "world/map_file_bytes.h"

namespace {

TEST(LevelCustomTiles, EachTileTheMapNamesIsBuiltOnce)
{
    ScopedWorkDir dir;
    GlScope gl;
    ASSERT_TRUE(gl.Ready());
    Settings settings{"Config.ini"};
    EmptyGameResources store;
    store.Open(settings);
    for (int i = 0; i < 5; ++i) {
        CustomTilePart pillar;
        pillar.kind = kTileCircle;
        pillar.radius = 10.0f;
        pillar.height = 64.0f;
        store->customTiles.emplace_back().parts.push_back(pillar);
    }

    // Tile 4 in two cells, tile 2 under a flag other than 1, tile 5 as a thing, not a custom tile.
    MapFileWriter writer(1, 4, 4);
    // Set takes layer, storey, x, y and value. Layer 3 flags a custom tile and layer 4 holds its
    // number, counted from 1, so tile 4 is store entry 3.
    writer.Set(3, 0, 0, 0, 1).Set(4, 0, 0, 0, 4).Set(3, 0, 3, 3, 1).Set(4, 0, 3, 3, 4);
    writer.Set(3, 0, 1, 0, 2).Set(4, 0, 1, 0, 2).Set(4, 0, 2, 0, 5);
    MapFileContents contents;
    std::string refusal;
    ASSERT_TRUE(ReadMapFileBytes(writer.Bytes(), {nullptr, 0, store->customTiles.size()}, contents, refusal));
    BuildLevelCustomTileMeshes(contents.customTilesUsed);

    EXPECT_FALSE(store->customTiles[0].mesh);
    EXPECT_TRUE(store->customTiles[1].mesh);
    EXPECT_FALSE(store->customTiles[2].mesh);
    ASSERT_TRUE(store->customTiles[3].mesh);
    EXPECT_FALSE(store->customTiles[4].mesh);

    // The next level keeps what was built.
    const Mesh* built = store->customTiles[3].mesh.get();
    // This list counts from 0, so 3 is tile 4 again; an unchanged address shows that its mesh was
    // not built anew.
    BuildLevelCustomTileMeshes({3});
    EXPECT_EQ(store->customTiles[3].mesh.get(), built);
}

}  // namespace
