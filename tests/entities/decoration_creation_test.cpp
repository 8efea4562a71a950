// Decorations made from their definitions over files on disk: scattered models, and static lit
// models merged into the level geometry while breakable ones stay objects.
#include <gtest/gtest.h>

#include <cmath>

#include "entities/decoration/decoration.h"
#include "entities/map_object_creators.h"
#include "object_creation_fixture.h"

namespace {

TEST_F(ObjectCreationTest, ScatteredDecorationsStandOnACircleAroundTheirPoint)
{
    DecorationInfo& urn = AddDecoration("Urn");
    urn.rayBlocking = true;
    WritePicture("Sprites/Decorations/Urn0.png");
    WriteModel("urn");
    AddModel(store->decorationModels, "Urn", "urn").scatterRadius = 20.0f;
    draws = {0, 0, 0, 0, 25};  // both AI controllers' first attack wait and look delay, then the scatter turn
    Decoration* decoration = CreateDecoration(*map, urn.id, 0, 96, 160, 0);
    ASSERT_NE(decoration, nullptr);
    const float dx = decoration->position.x - 96.0f;
    const float dz = -decoration->position.z - 160.0f;
    EXPECT_NEAR(std::hypot(dx, dz), 20.0f, 1e-3f);
    EXPECT_GT(std::abs(dz), 1.0f);  // 25 steps of a hundred turn it by about 90 degrees
    ASSERT_NE(decoration->shape, nullptr);
    EXPECT_NEAR(decoration->shape->position.x, decoration->position.x, 1e-3f);
    EXPECT_NEAR(decoration->shape->position.z, -decoration->position.z, 1e-3f);
}

TEST_F(ObjectCreationTest, StaticLitModelsMergeIntoTheirChunkButBreakableOnesNever)
{
    WriteModel("pillar");
    DecorationInfo& pillar = AddDecoration("Pillar");
    pillar.lit = true;
    DecorationInfo& vase = AddDecoration("Vase");
    vase.lit = true;
    vase.shootable = true;
    for (const char* name : {"Pillar", "Vase"}) {
        WritePicture(std::string("Sprites/Decorations/") + name + "0.png");
        AddModel(store->decorationModels, name, "pillar");
    }
    for (int i = 1; i < 4; ++i)
        WritePicture("Sprites/Decorations/Vase" + std::to_string(i) + ".png");

    Decoration* vaseObject = CreateDecoration(*map, vase.id, 0, 96, 160, 0);
    ASSERT_NE(vaseObject, nullptr);
    EXPECT_FALSE(vaseObject->neverVisible);
    EXPECT_NE(vaseObject->GetController("ENEMYMODEL"), nullptr);
    EXPECT_EQ(vaseObject->GetController("ENEMYFACEBILLBOARD"), nullptr);
    EXPECT_NE(vaseObject->shadow, nullptr) << "drawn as an object, it casts a shadow";
    Decoration* first = CreateDecoration(*map, pillar.id, 1, 96, 160, 2);
    Decoration* second = CreateDecoration(*map, pillar.id, 2, 100, 170, 2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    MapChunk* chunk = map->GetChunk(map->WorldToLightmapCell(96, 160).x, map->WorldToLightmapCell(96, 160).y);
    ASSERT_NE(chunk, nullptr);
    EXPECT_TRUE(chunk->rebuild);
    ASSERT_EQ(chunk->parts.size(), 1u);
    const Mesh& part = chunk->parts.begin()->second;
    EXPECT_TRUE(first->neverVisible);
    EXPECT_EQ(first->shadow, nullptr) << "level geometry casts none";
    EXPECT_EQ(first->mergedFirstVertex, 0u);
    EXPECT_EQ(first->mergedEndVertex, 3u);
    EXPECT_EQ(second->mergedFirstVertex, 3u);
    EXPECT_EQ(second->mergedEndVertex, 6u);
    ASSERT_EQ(part.positions.size(), 6u);
    // Chunk meshes keep heights negated until the build turns them into the world: storey 2's
    // floor is at 128, so nothing of the pillar lies below it.
    for (const sf::Vector3f& p : part.positions)
        EXPECT_LE(p.y, -128.0f + 1e-3f);
    // The breakable one was left out: only the two pillars are in the chunk.
}

}  // namespace
