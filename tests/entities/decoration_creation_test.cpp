// Decorations made from their definitions over files on disk: scattered models, static lit models
// merged into the level geometry while breakable ones stay objects, and model decorations spawned
// and placed through the map-object factory.
#include <gtest/gtest.h>

#include <cmath>

#include "entities/decoration/decoration.h"
#include "entities/factory/map_object_factory.h"
#include "entities/factory/map_object_type.h"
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

// Two definitions naming one model file share one model; each object is drawn with its own
// definition's entry, scale and lighting, whichever was made last.
TEST_F(ObjectCreationTest, ObjectsSharingAModelFileKeepTheirOwnEntryScaleAndLighting)
{
    WriteModel("pillar");
    DecorationInfo& pillar = AddDecoration("Pillar");
    pillar.lit = true;
    pillar.scale = 3.0f;
    DecorationInfo& vase = AddDecoration("Vase");
    vase.lit = false;
    vase.scale = 2.0f;
    for (const char* name : {"Pillar", "Vase"})
        WritePicture(std::string("Sprites/Decorations/") + name + "0.png");
    ModelInfo& vaseEntry = AddModel(store->decorationModels, "Vase", "pillar");
    ModelInfo& pillarEntry = AddModel(store->decorationModels, "Pillar", "pillar");

    Decoration* vaseObject = CreateDecoration(*map, vase.id, 0, 96, 160, 0);
    Decoration* pillarObject = CreateDecoration(*map, pillar.id, 1, 200, 160, 0);
    ASSERT_NE(vaseObject, nullptr);
    ASSERT_NE(pillarObject, nullptr);
    ASSERT_EQ(vaseObject->model, pillarObject->model);
    Model& model = *vaseObject->model;
    EXPECT_EQ(model.definition, &pillarEntry) << "the last creation dressed the shared model";
    EXPECT_EQ(vaseObject->ModelDefinition(), &vaseEntry);
    EXPECT_EQ(pillarObject->ModelDefinition(), &pillarEntry);

    EntityController* drawing = vaseObject->GetController("ENEMYMODEL");
    ASSERT_NE(drawing, nullptr);
    drawing->Draw();
    EXPECT_EQ(model.definition, &vaseEntry);
    EXPECT_EQ(model.scale, sf::Vector3f(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(model.lit) << "an unlit decoration keeps fixed-function lighting";
    pillarObject->WearModelLook();
    EXPECT_EQ(model.definition, &pillarEntry);
    EXPECT_EQ(model.scale, sf::Vector3f(3.0f, 3.0f, 3.0f));
    EXPECT_FALSE(model.lit);
}

// The shape of a spawned model decoration stands as high as its model: lifted by the model entry's
// scale x its offset's y x the definition's scale. A decoration whose definition index lies
// outside the definition list (an id that no position holds) is still spawned, unlifted: the
// index just past the list's end is where a sanitizer build reports a read, one far past it
// faults in any build.
TEST_F(ObjectCreationTest, SpawnedModelDecorationsLiftTheirShapeByTheModelOffset)
{
    WriteModel("urn");
    DecorationInfo& urn = AddDecoration("Urn");
    DecorationInfo& jar = AddDecoration("Jar");  // the list's last position: two in all
    for (DecorationInfo* info : {&urn, &jar}) {
        info->rayBlocking = true;  // solid: it has a shape
        info->lit = false;         // drawn as an object, not merged into the level
        info->scale = 1.5f;
        WritePicture("Sprites/Decorations/" + info->name + "0.png");
        ModelInfo& entry = AddModel(store->decorationModels, info->name, "urn");
        entry.scale = 2.0f;
        entry.modelOffset = {0.0f, 3.0f, 0.0f};
    }

    struct Case {
        DecorationInfo* info;
        int32_t id;
        float lift;
    };
    const Case cases[] = {{&urn, 0, 2.0f * 3.0f * 1.5f}, {&jar, 2, 0.0f}, {&jar, 1 << 26, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        c.info->id = c.id;
        Entity* object = SpawnMapObject(*map, MapObjectType::kDecoration, c.id, 96, 64, 160);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->definitionIndex, c.id);
        EXPECT_EQ(object->position, sf::Vector3f(96, 64, -160));
        ASSERT_NE(static_cast<Enemy*>(object)->model, nullptr);
        ASSERT_NE(object->shape, nullptr);
        EXPECT_FLOAT_EQ(object->shape->position.y, 64.0f + c.lift);
    }
}

// A placed model decoration turns and scales a model of its own, a copy of the shared MD3 or
// imported model that the definition's other objects keep unchanged; it draws no sprite, and the
// model faces half a turn from the yaw given.
TEST_F(ObjectCreationTest, PlacedModelDecorationsTurnACopyOfTheirModel)
{
    WriteModel("urn");
    WriteFileBytes(workDir_.Path() / "Models/jar.obj", "v 0 0 0\nv 0.2 0 0\nv 0 0.2 0\nf 1 2 3\n");
    struct Case {
        const char* name;
        const char* file;
        const char* extension;
        int32_t kind;
    };
    const Case cases[] = {{"Urn", "urn", ".md3", 1}, {"Jar", "jar", ".obj", 2}};
    const sf::Vector3f rotation(10, 30, 5), scale(2, 3, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecorationInfo& info = AddDecoration(c.name);
        info.lit = false;  // drawn as an object, not merged into the level
        WritePicture(std::string("Sprites/Decorations/") + c.name + "0.png");
        ModelInfo& entry = AddModel(store->decorationModels, c.name, c.file);
        entry.modelExtension = c.extension;

        auto* standing = static_cast<Enemy*>(CreateMapObject(*map, MapObjectType::kDecoration, info.id, 96, 160));
        auto* placed = static_cast<Enemy*>(
            PlaceMapObject(*map, MapObjectType::kDecoration, info.id, {96, 0, 160}, rotation, scale));
        ASSERT_NE(standing, nullptr);
        ASSERT_NE(placed, nullptr);
        Model* shared = entry.cachedModel.get();
        ASSERT_NE(shared, nullptr);
        ASSERT_EQ(shared->kind, c.kind);
        EXPECT_EQ(standing->model, shared);
        EXPECT_NE(standing->spriteQuad, nullptr);

        ASSERT_NE(placed->model, nullptr);
        EXPECT_NE(placed->model, shared);
        EXPECT_TRUE(placed->ownsModel);
        EXPECT_EQ(placed->model->kind, c.kind);
        EXPECT_EQ(placed->spriteQuad, nullptr);
        EXPECT_EQ(placed->model->scale, scale);
        EXPECT_TRUE(placed->model->useSecondRotation);
        EXPECT_EQ(placed->model->secondRotation, sf::Vector3f(10, 30 + 180, 5));
        EXPECT_NE(shared->scale, scale);
        EXPECT_FALSE(shared->useSecondRotation);
    }
}

}  // namespace
