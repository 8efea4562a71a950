// "entity" on a level of the test's own definitions ("Imp", "Barrel", the built-in "Key1"), and
// on the demo's Courtyard for the crate merged into the level geometry.
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <tuple>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/log.h"
#include "definitions/models/model_info_reader.h"
#include "entities/build/entity_script.h"
#include "entities/decoration/decoration.h"
#include "entities/factory/map_object_type.h"
#include "entities/object_creation_fixture.h"
#include "frontend/game_state_vn.h"
#include "media/mesh/mesh_vertex_buffer.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "support/demo_data.h"
#include "support/demo_level.h"
#include "support/test_renderer.h"

namespace {

std::vector<std::string> SplitWords(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// The level runs in a world state of its own, built, with an enemy "Imp" and a sprite decoration
// "Barrel"; the script engine is the current one.
class EntityCommandTest : public ObjectCreationTest {
protected:
    void SetUp() override
    {
        ObjectCreationTest::SetUp();
        if (HasFatalFailure())
            return;
        map.reset();
        state.map = std::make_unique<Map>(*state.collisionWorld, 0, Map::VariableTable{});
        state.map->built = true;
        WorldState = &state;
        VNState = &vn;
        gScriptEngine = &engine;
        imp = AddEnemy("Imp").id;
        WritePicture("Sprites/Enemies/Imp0.png");
        AddDecoration("Barrel").rayBlocking = true;
        WritePicture("Sprites/Decorations/Barrel0.png");
        ClearLog();
    }
    void TearDown() override
    {
        state.map.reset();
        WorldState = nullptr;
        VNState = nullptr;
        gScriptEngine = nullptr;
        ObjectCreationTest::TearDown();
    }

    Map& level() { return *state.map; }
    int32_t Entity(const std::string& line) { return engine.Execute("entity", SplitWords(line)); }
    // An Imp painted into the cell as the level builder places it, under the map code.
    Enemy& PaintedImp(int32_t column, int32_t row, int32_t code)
    {
        Enemy* enemy = CreateEnemy(level(), imp, code, column * 64.0f + 32.0f, row * 64.0f + 32.0f);
        EXPECT_NE(enemy, nullptr);
        return *enemy;
    }

    GameState3D state{std::make_unique<CollisionWorld>()};
    GameStateVN vn;
    ScriptEngine engine;
    int32_t imp = 0;
};

TEST_F(EntityCommandTest, MoveFindsEnemiesByColumnAndRowAndPickupsOnlyOnTheirFloor)
{
    Enemy& enemy = PaintedImp(3, 5, 0);
    ASSERT_EQ(enemy.position, sf::Vector3f(224, 0, -352));
    ASSERT_NE(enemy.shape, nullptr);

    Entity("move 3 5 0 64 0");
    EXPECT_EQ(enemy.position, sf::Vector3f(288, 0, -352));
    EXPECT_EQ(enemy.shape->position, sf::Vector3f(288, 0, 352)) << "the shape follows, in grid form";
    EXPECT_TRUE(enemy.scriptPlaced);
    // The storey is not compared for enemies; a seventh word raises it; DY goes toward higher rows.
    Entity("move 4 5 7 10 20 30");
    EXPECT_EQ(enemy.position, sf::Vector3f(298, 30, -372));
    EXPECT_EQ(enemy.shape->position, sf::Vector3f(298, 30, 372));
    Entity("move 4 5 0 64 0");  // 298 is no cell centre any more
    EXPECT_EQ(enemy.position.x, 298.0f);

    Pickup* key = static_cast<Pickup*>(CreateMapObject(level(), MapObjectType::kKey, 0, 96, 96));
    ASSERT_NE(key, nullptr);
    key->position.y = 16.0f;
    Entity("move 1 1 0 64 0");
    Entity("delete 1 1 0");
    EXPECT_EQ(key->position, sf::Vector3f(96, 16, -96));
    EXPECT_FALSE(key->taken);
    Entity("move 1 1 1 64 64");
    EXPECT_EQ(key->position, sf::Vector3f(96, 16, -96)) << "a pickup's storey is compared";
    key->position.y = 0.0f;
    Entity("move 1 1 0 64 64 8");
    EXPECT_EQ(key->position, sf::Vector3f(160, 8, -160));
    EXPECT_TRUE(key->scriptPlaced);
    EXPECT_EQ(LogText(), "");
}

TEST_F(EntityCommandTest, DeleteRecordsTheObjectUnderItsDeletedCode)
{
    Enemy& enemy = PaintedImp(3, 5, 7);
    Enemy& other = PaintedImp(1, 1, 2);
    Pickup* key = static_cast<Pickup*>(CreateMapObject(level(), MapObjectType::kKey, 0, 160, 160));
    ASSERT_NE(key, nullptr);
    key->mapCode = 4;

    Entity("delete 3 5 1");
    EXPECT_FALSE(enemy.removed) << "the storey counts for a delete";
    Entity("delete 3 5 0");
    EXPECT_TRUE(enemy.removed);
    ASSERT_EQ(level().destroyedObjects.size(), 1u);
    const LevelObjectRecord& record = level().destroyedObjects[0];
    EXPECT_EQ((std::vector<int32_t>{record.x, record.y, record.z, record.code}),
              (std::vector<int32_t>{224, 0, -352, -17}));
    Entity("delete 2 2 0");
    EXPECT_TRUE(key->taken);
    ASSERT_EQ(level().takenPickups.size(), 1u);
    EXPECT_EQ(level().takenPickups[0].code, 4);
    EXPECT_EQ(level().takenPickups[0].z, -160);

    // "me" is the object whose scene started last; deleting it forgets it, so a second does nothing.
    Entity("delete me");
    EXPECT_EQ(level().destroyedObjects.size(), 1u);
    level().player->sceneEntity = &other;
    Entity("delete me");
    Entity("delete me");
    EXPECT_TRUE(other.removed);
    EXPECT_EQ(level().player->sceneEntity, nullptr);
    ASSERT_EQ(level().destroyedObjects.size(), 2u);
    EXPECT_EQ(level().destroyedObjects[1].code, -12);
    EXPECT_EQ(LogText(), "");
}

TEST_F(EntityCommandTest, SpawnFormsPlaceByCellUnitsOrTheSceneSource)
{
    Enemy& source = PaintedImp(5, 5, 0);
    level().player->sceneEntity = &source;
    level().player->position = {100, 0, 200};
    struct Case {
        const char* line;
        bool made;
        sf::Vector3f stored;  // x, height, z as the object keeps it (negated)
        float yaw;
    };
    const Case cases[] = {
        {"spawn tile Imp 2 3 0", true, {160, 0, -224}, 0},
        {"spawn unit Imp 2.7 3 0 90", true, {2, 0, -3}, 90},
        {"spawn precise Imp 1.5 2 0.5", true, {96, 32, -128}, 0},
        {"spawn Barrel Imp 1 2 0", true, {64, 0, -128}, 0},  // a word that is no mode reads as "precise"
        {"spawn Imp 1 2 3 4", false, {}, 0},                 // ... so this resolves "1"
        {"spawn Imp 10 0 0", true, {362, 0, -352}, 0},       // from the scene's object
        {"spawn Imp 0 64 16", true, {352, 16, -288}, 0},     // DY toward lower rows here
        {"spawn relative Imp 1 0 2", true, {416, 128, -352}, 0},
        {"spawnat Key1 4 4 1", true, {288, 64, -288}, 0},
        {"spawnat Imp 1 1 0 45", true, {96, 0, -96}, 45},
        {"spawnat Nothing 4 4 1", false, {}, 0},
        {"spawnatpos Barrel 100.6 200.2 0", true, {100, 0, -200}, 0},
        {"spawnatpos Key2 -5.5 7 64.9", true, {-6, 64, -7}, 0},
    };
    for (const Case& c : cases) {
        const std::size_t objects = level().entities.size();
        const std::size_t pickups = level().pickups.size();
        EXPECT_EQ(Entity(c.line), 1);
        ASSERT_EQ(level().entities.size() + level().pickups.size(), objects + pickups + (c.made ? 1 : 0)) << c.line;
        if (!c.made)
            continue;
        const ::Entity* made = level().pickups.size() > pickups
                                   ? static_cast<const ::Entity*>(level().pickups.back().get())
                                   : level().entities.back().get();
        EXPECT_EQ(made->position, c.stored) << c.line;
        EXPECT_EQ(made->rotation.y, c.yaw) << c.line;
        EXPECT_FALSE(made->snapToLayer) << c.line;
    }
    EXPECT_EQ(LogText(), "");
}

// The base of a relative spawn: the player, the scene's object, then the point and cell triggers
// of the scene, each replacing the one before. A trigger used up since (its list shortened) counts
// as none.
TEST_F(EntityCommandTest, RelativeSpawnsSkipTriggersThatAreGone)
{
    Player& player = *level().player;
    player.position = {100, 8, 200};
    level().pointTriggers.emplace_back(500, 16, 600, 0);
    struct Case {
        ::Entity* source;
        int32_t point;
        int32_t cell;
        sf::Vector3f stored;
    };
    Enemy& source = PaintedImp(5, 5, 0);
    const Case cases[] = {
        {nullptr, -1, -1, {164, 8, 200}},  // the player's z is kept in grid form, subtracted as it is
        {&source, -1, -1, {416, 0, -352}}, {&source, 0, -1, {564, 16, 600}},
        {&source, 0, 3, {564, 16, 600}},  // cell trigger 3 was used and erased
        {nullptr, 5, 0, {164, 8, 200}},
    };
    for (const Case& c : cases) {
        player.sceneEntity = c.source;
        player.scenePointTrigger = c.point;
        player.sceneCellTrigger = c.cell;
        Entity("spawn relative Imp 1 0 0");
        EXPECT_EQ(level().entities.back()->position, c.stored) << c.point << " " << c.cell;
    }
}

// Build mode's entity script read back: the level's script includes it, and its "LoadEntities"
// places each model decoration where it was placed, turned and scaled as it was.
TEST_F(EntityCommandTest, BuildModesEntityScriptPlacesItsObjectsAgain)
{
    WriteModel("urn");
    DecorationInfo& urn = AddDecoration("Urn");
    urn.lit = false;  // drawn as an object
    WritePicture("Sprites/Decorations/Urn0.png");
    AddModel(store->decorationModels, "Urn", "urn");
    const std::vector<PlacedObjectRecord> placed = {
        {"Urn", {192, 0, -640}, {0, 180, 0}, {1, 1, 1}},
        {"Urn", {100.6f, 16, -200.2f}, {10, 45, 5}, {2, 3, 4}},
    };
    ASSERT_TRUE(SaveEntityScript("Level.map", placed));
    WriteFileBytes(DataFolder + "Scripts/Level.script", "#LevelEnt.script\nprocedure Main\nend\ncall LoadEntities\n");
    Script& script = engine.scripts["Level"];
    ASSERT_TRUE(script.Load(DataFolder + "Scripts/Level.script"));
    script.nextLine = script.entryLine;
    engine.currentScript = "Level";
    engine.runningLocals = &script.localVariables;
    // As the frame pump runs it: line after line while the keep flag stays set, to the "halt".
    for (int line = 0; line < 100 && engine.Run("Level") != 2 && engine.continueRunning; ++line)
        engine.continueRunning = false;

    ASSERT_EQ(level().entities.size(), placed.size());
    for (std::size_t i = 0; i < placed.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* decoration = dynamic_cast<const Decoration*>(level().entities[i].get());
        ASSERT_NE(decoration, nullptr);
        const PlacedObjectRecord& record = placed[i];
        EXPECT_EQ(decoration->position, record.position);
        EXPECT_TRUE(decoration->placedTransform);
        EXPECT_EQ(decoration->placedRotation, record.rotation);
        EXPECT_EQ(decoration->placedScale, record.scale);
        ASSERT_NE(decoration->model, nullptr);
        EXPECT_TRUE(decoration->ownsModel);
        EXPECT_EQ(decoration->model->scale, record.scale);
        EXPECT_EQ(decoration->model->secondRotation, record.rotation + sf::Vector3f(0, 180, 0));
    }
    EXPECT_EQ(LogText(), "");
}

TEST_F(EntityCommandTest, MissingWordsAndNumbersThatAreNotFiniteChangeNothing)
{
    PaintedImp(3, 5, 0);
    level().player->sceneEntity = level().entities.back().get();
    const std::pair<const char*, const char*> cases[] = {
        {"", "Not enough parameters specified with 'entity' command"},
        {"move 3 5 0 64", "Not enough parameters specified with 'entity move' command"},
        {"delete", "Not enough parameters specified with 'entity delete' command"},
        {"delete 3 5", "Not enough parameters specified with 'entity delete' command"},
        {"spawn Imp 1 2", "Not enough parameters specified with 'entity spawn' command"},
        {"spawn tile Imp 2", "Not enough parameters specified with 'spawn' tile command"},
        {"spawn unit Imp 2 3", "Not enough parameters specified with 'spawn' unit command"},
        {"spawn", "Not enough parameters specified with 'entity spawn' command"},
        {"spawnat Imp 1 2", "Not enough parameters specified with 'entity spawnat' command"},
        {"spawnatpos Imp 1 2", "Not enough parameters specified with 'entity spawnatpos' command"},
        {"move 3 5 0 nan 0", "Invalid number specified with 'entity move' command"},
        {"move 3 5 0 1 1 inf", "Invalid number specified with 'entity move' command"},
        {"delete 3 5 -inf", "Invalid number specified with 'entity delete' command"},
        {"spawn Imp nan 0 0", "Invalid number specified with 'entity spawn' command"},
        {"spawn unit Imp 1 1 1 inf", "Invalid number specified with 'entity spawn' command"},
        {"spawn precise Imp 1e38 0 0", "Invalid number specified with 'entity spawn' command"},
        {"spawnat Imp 1 1 0 nan", "Invalid number specified with 'entity spawnat' command"},
        {"spawnatpos Barrel nan 0 0", "Invalid number specified with 'entity spawnatpos' command"},
        {"spawnatpos Barrel 1 2 3 0 0 0 1 nan 1", "Invalid number specified with 'entity spawnatpos' command"},
        {"teleport 1 1 1", nullptr},
    };
    for (const auto& [line, message] : cases) {
        ClearLog();
        engine.continueRunning = false;
        EXPECT_EQ(Entity(line), 1) << line;
        EXPECT_TRUE(engine.continueRunning) << line;
        EXPECT_EQ(LogText(), message ? "[Script Error] .script : " + std::string(message) + "\n" : "") << line;
    }
    ASSERT_EQ(level().entities.size(), 1u);
    EXPECT_EQ(level().entities[0]->position, sf::Vector3f(224, 0, -352));
    EXPECT_FALSE(level().entities[0]->removed);
}

TEST_F(EntityCommandTest, WaitsForTheLevelBuildAndNeedsALevel)
{
    level().built = false;
    Entity("spawnat Imp 1 1 0");
    EXPECT_TRUE(level().entities.empty());
    ASSERT_EQ(vn.deferredCommands.size(), 1u);
    EXPECT_EQ(vn.deferredCommands[0].command, "entity");

    state.map.reset();
    EXPECT_EQ(Entity("spawnat Imp 1 1 0"), 1);
    EXPECT_EQ(LogText(), "[Script Warning] .script : 'entity' needs a running level\n");
}

// The world state and the script engine of one test.
struct ScopedGlobals {
    ScopedGlobals(GameState3D& world, ScriptEngine& engine)
    {
        WorldState = &world;
        gScriptEngine = &engine;
    }
    ~ScopedGlobals()
    {
        WorldState = nullptr;
        gScriptEngine = nullptr;
    }
};

// Every vertex of the level's chunk parts, by chunk and texture.
std::map<std::tuple<std::size_t, std::size_t, const sf::Texture*>, std::vector<sf::Vector3f>> ChunkVertices(
    const Map& level)
{
    std::map<std::tuple<std::size_t, std::size_t, const sf::Texture*>, std::vector<sf::Vector3f>> all;
    for (std::size_t i = 0; i < level.chunks.size(); ++i)
        for (std::size_t j = 0; j < level.chunks[i].size(); ++j)
            for (const auto& [texture, part] : level.chunks[i][j].parts)
                all[{i, j, texture}] = part.positions;
    return all;
}

// The position the part's GL buffer holds for the first draw corner that uses the vertex.
sf::Vector3f BufferedPosition(const Mesh& part, uint32_t vertex)
{
    for (std::size_t k = 0; k < part.drawIndices.size(); ++k) {
        if (part.drawIndices[k] != vertex)
            continue;
        float read[3] = {};
        glBindBuffer(GL_ARRAY_BUFFER, part.vertexBuffer.Name());
        glGetBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(k * kMeshVertexStride), sizeof(read), read);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return {read[0], read[1], read[2]};
    }
    return {NAN, NAN, NAN};
}

// Courtyard's crate (column 5, row 1) is merged into its chunk's geometry. Moved twice across chunk
// boundaries, its vertices follow in the chunk they were merged into, their buffer is made again,
// and no other vertex of the level moves.
TEST(EntityCommandDemoTest, AMergedCrateMovesItsOwnVerticesAcrossChunks)
{
    DemoData demo;
    TestRenderer renderer;
    DemoLevel demoLevel;
    LoadModelInfos();  // the crate's model
    ASSERT_TRUE(demoLevel.BuildWhole("Courtyard.map"));
    GameState3D state{std::make_unique<CollisionWorld>()};
    ScriptEngine engine;
    const ScopedGlobals globals(state, engine);
    state.map = std::move(demoLevel.map);
    Map& level = *state.map;
    level.built = true;

    Decoration* crate = nullptr;
    for (const auto& object : level.entities)
        if (object->kind == EntityKind::kDecoration && object->position == sf::Vector3f(352, 0, -96))
            crate = dynamic_cast<Decoration*>(object.get());
    ASSERT_NE(crate, nullptr);
    const uint32_t first = crate->mergedFirstVertex;
    const uint32_t end = crate->mergedEndVertex;
    ASSERT_LT(first, end) << "the crate is part of the level geometry " << crate->neverVisible << " "
                          << (crate->model != nullptr) << " " << LogText();
    const auto key = std::make_tuple(static_cast<std::size_t>(crate->mergedChunk.x),
                                     static_cast<std::size_t>(crate->mergedChunk.y), crate->mergedTexture);
    auto expected = ChunkVertices(level);
    ASSERT_EQ(expected.count(key), 1u);

    const int32_t cells = level.chunkSize;
    const float span = 64.0f * static_cast<float>(cells);
    engine.Execute("entity", {"move", "5", "1", "0", std::to_string(64 * cells), "0"});
    engine.Execute("entity", {"move", std::to_string(5 + cells), "1", "0", std::to_string(64 * cells), "64", "8"});
    EXPECT_EQ(crate->position, sf::Vector3f(352 + 2 * span, 8, -160));
    for (uint32_t v = first; v < end; ++v)
        expected[key][v] += sf::Vector3f(2 * span, 8, 64);  // world space: z grows with the row
    EXPECT_EQ(ChunkVertices(level), expected);

    const Mesh& part = level.chunks[std::get<0>(key)][std::get<1>(key)].parts.at(crate->mergedTexture);
    ASSERT_TRUE(part.vertexBuffer);
    EXPECT_EQ(BufferedPosition(part, first), part.positions[first]);
    EXPECT_EQ(BufferedPosition(part, end - 1), part.positions[end - 1]);
}

}  // namespace
