// The decoration as built: its three states and three controllers in place of the enemy's, its
// hanging from the ceiling on the first update, what a blow takes and plays, and its own model.
#include "entities/decoration/decoration.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_state_handlers.h"
#include "media/models/model.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "small_level.h"
#include "support/empty_game_resources.h"
#include "support/sound_system_fixture.h"

namespace {

// The sounds are told apart by their lengths in frames.
constexpr std::uint64_t kDamage = 1000;
// Differs from kDamage so that a list of lengths shows which sound played and in what order.
constexpr std::uint64_t kBreak = 2000;

// Each test gets a small level, resources opened on that level's settings, and two generated
// tones. The tests build their own decorations, drive them with Update or Break, and read the
// outcome from the decoration, the map and the sound manager.
class DecorationTest : public SoundSystemTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the sounds loaded at the end need its sound system.
        SoundSystemTest::SetUp();
        level = std::make_unique<SmallLevel>();
        ASSERT_TRUE(level->Ready());
        store.Open(level->settings);
        // Tile values 1 to 3: a wall block, a floor plate and a kind one cannot hang from.
        store->tileKinds = {2, 3, 1};
        // Three entries, one for each kind above, so the value 50 used in the hanging test lies
        // past the list.
        store->tileTextures.resize(3);
        damageSound = LoadSound(WriteTone("damage.wav", {1, 44100, kDamage, 440.0f, 0.5f}));
        breakSound = LoadSound(WriteTone("break.wav", {1, 44100, kBreak, 440.0f, 0.5f}));
    }
    void TearDown() override
    {
        // The reverse of SetUp: the store was opened on the level's settings, so it closes while
        // the level still exists, and the sound system goes last.
        store.Close();
        level.reset();
        SoundSystemTest::TearDown();
    }

    Map& map() { return *level->worldState.map; }

    // A ceiling decoration 20 high on the floor of cell (column, row), with its circle filed in the
    // collision world.
    std::unique_ptr<Decoration> Hanging(float x, float z)
    {
        auto decoration = std::make_unique<Decoration>(nullptr, 1.0f);
        decoration->height = 20.0f;
        // A snapLayer of 1 makes the first update look for a ceiling; with 0 the decoration stays
        // where it stands.
        decoration->snapLayer = 1;
        // Entities hold z negated, while the collision circle below takes the grid's positive z.
        // Both describe the same spot.
        decoration->position = {x, 0.0f, -z};
        Collision::CollisionCircle* circle = level->world().AddCircle(8.0f, 20.0f);
        circle->SetPosition(x, 0.0f, z, true);
        circle->owner = decoration.get();
        level->world().AddToGrid(circle, Collision::kGroupDecorations);
        decoration->shape = circle;
        return decoration;
    }

    // Made without a shape or a model, which the blows tested here don't need. The fractions in
    // the position show how the record of a destroyed object is rounded, and the map code shows up
    // in that record.
    std::unique_ptr<Decoration> Breakable()
    {
        auto decoration = std::make_unique<Decoration>(nullptr, 1.0f);
        decoration->damageSound = damageSound;
        decoration->breakSound = breakSound;
        decoration->position = {100.7f, 12.9f, -200.4f};
        decoration->mapCode = 9;
        return decoration;
    }

    // The lengths of the sounds started since `first`, in order.
    static std::vector<std::uint64_t> Played(SoundId first)
    {
        std::vector<std::uint64_t> lengths;
        // Ids are handed out in rising order, so those from `first` up to NextSoundId are the ones
        // started since. An id with no sound behind it gives length 0, which no expected list
        // holds, so it fails the comparison instead of being skipped.
        for (SoundId id = first; id < NextSoundId; ++id)
            lengths.push_back(Sounds().ids.count(id) ? Sounds().ids.at(id)->LengthInFrames() : 0);
        return lengths;
    }

    std::unique_ptr<SmallLevel> level;
    EmptyGameResources store;
    Sound* damageSound = nullptr;
    Sound* breakSound = nullptr;
};

TEST_F(DecorationTest, HasThreeStatesOfItsOwnAndTheAiBillboardAndModelControllers)
{
    Decoration decoration(nullptr, 1.0f);
    EXPECT_EQ(decoration.kind, EntityKind::kDecoration);

    struct Expected {
        std::string name;
        std::vector<int32_t> images;
        float rate;
        std::string next;
        EnemyStateHandler handler;
    };
    // DEATH leads on to DEAD, while IDLE and DEAD name no next state. DEAD repeats the last image
    // of DEATH, so the broken look remains.
    const std::vector<Expected> table = {
        {"IDLE", {0}, 4, "", EnemyEmptyHandler},
        {"DEATH", {1, 2, 3}, 6, "DEAD", EnemyDeathHandler},
        {"DEAD", {3}, 4, "", EnemyDeadHandler},
    };
    ASSERT_EQ(decoration.states.size(), table.size()) << "the enemy's states are gone";
    for (std::size_t i = 0; i < table.size(); ++i) {
        const EntityState& state = decoration.states[i];
        SCOPED_TRACE(table[i].name);
        EXPECT_EQ(state.name, table[i].name);
        EXPECT_EQ(state.next, table[i].next);
        EXPECT_EQ(state.handler, table[i].handler);
        EXPECT_TRUE(state.firstFrameAtStateRate);
        std::vector<int32_t> images;
        for (const StateFrame& frame : state.frames) {
            images.push_back(frame.image);
            EXPECT_EQ(frame.rate, table[i].rate);
        }
        EXPECT_EQ(images, table[i].images);
    }
    // The current state is the decoration's own "IDLE", not one of the discarded enemy states.
    EXPECT_EQ(decoration.currentState, &decoration.states[0]);

    std::vector<std::string> names;
    for (const EntityController* controller : decoration.controllers) {
        names.push_back(controller->name);
        EXPECT_EQ(controller->owner, &decoration);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ENEMYAI", "ENEMYFACEBILLBOARD", "ENEMYMODEL"}));
    // The cast brings the AI pointer to the base type held in the list, so both sides compare as
    // the same kind of pointer.
    EXPECT_EQ(static_cast<EntityController*>(decoration.ai), decoration.controllers[0]);
    EXPECT_EQ(decoration.movement, nullptr);
    EXPECT_EQ(decoration.collision, nullptr);
    EXPECT_FALSE(decoration.alwaysInView);
    EXPECT_EQ(decoration.snapLayer, 0);
    EXPECT_EQ(decoration.damageSound, nullptr);
    EXPECT_EQ(decoration.breakSound, nullptr);
}

TEST_F(DecorationTest, BrokenItShowsImagesOneToThreeAndStaysOnThree)
{
    Decoration decoration(nullptr, 1.0f);
    decoration.Update(0.01f);
    EXPECT_EQ(decoration.image, 0);
    // Even the lowest roll, 75 percent, makes this a blow of 750.
    decoration.Break(1000);
    // The AI turns it to "DEATH" at its next update. The first frame of each state lasts 1 / 10 s
    // (the state rate), the others 1 / 6 s.
    std::vector<int32_t> shown;
    // 40 steps of 0.025 s make one second. DEATH needs 1/10 + 2/6, about 0.43 s, so more than half
    // of the run is spent in DEAD.
    for (int step = 0; step < 40; ++step) {
        decoration.Update(0.025f);
        // Only changes of image are noted, so passing from image 3 of DEATH to image 3 of DEAD
        // adds nothing. Image 0 is absent because the first update after the blow already shows
        // image 1.
        if (shown.empty() || shown.back() != decoration.image)
            shown.push_back(decoration.image);
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(decoration.currentState->name, "DEAD");
    EXPECT_FALSE(decoration.removed);
}

TEST_F(DecorationTest, FirstUpdateHangsItUnderTheFirstTileAboveThatIsAWallOrAPlate)
{
    struct Case {
        std::string name;
        std::vector<std::tuple<int32_t, int32_t>> tiles;  // storey, tile value over cell (2, 3)
        float x, z;                                       // grid position
        float height;                                     // after the first update
    };
    // The top of the decoration meets the underside of the tile: storey n begins at 64 n and the
    // decoration is 20 high, so storey 1 gives 64 - 20 = 44, storey 2 gives 108 and storey 3 gives
    // 172. The position (160, 224) is the middle of cell (2, 3). A height of 0 means nothing was
    // found and it stayed on the floor.
    const std::vector<Case> cases = {
        {"wall block in storey 1", {{1, 1}}, 160, 224, 44},
        {"floor plate in storey 1", {{1, 2}}, 160, 224, 44},
        {"another kind, then a plate in storey 2", {{1, 3}, {2, 2}}, 160, 224, 108},
        {"a wall in storey 3", {{3, 1}}, 160, 224, 172},
        // The kind of a value past the tile list is read from the first tile, a wall block.
        {"value past the tile list", {{1, 50}}, 160, 224, 44},
        {"nothing above", {}, 160, 224, 0},
        {"only the ground storey", {{0, 1}}, 160, 224, 0},
        {"a tile beyond storey 3", {{4, 1}}, 160, 224, 0},
        {"left of the grid", {{1, 1}}, -10, 224, 0},
        {"past the last row", {{1, 1}}, 160, 64 * 64 + 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The map is shared by all the cases, so tiles of the case before must go first.
        for (MapLayer& layer : map().tileLayers)
            layer = MapLayer();
        for (const auto& [storey, value] : c.tiles)
            map().tileLayers[static_cast<std::size_t>(storey)].Set(2, 3, value);
        // Outside the grid the cell (2, 3) is filled everywhere the position could read it.
        if (c.x < 0 || c.z >= 64 * 64)
            for (MapLayer& layer : map().tileLayers)
                for (int32_t x = 0; x < 64; ++x)
                    for (int32_t y = 0; y < 64; ++y)
                        layer.Set(x, y, 1);
        auto decoration = Hanging(c.x, c.z);
        decoration->Update(0.01f);
        EXPECT_FLOAT_EQ(decoration->position.y, c.height);
        EXPECT_EQ(decoration->shape->position, sf::Vector3f(c.x, c.height, c.z)) << "the circle follows";
    }
}

TEST_F(DecorationTest, SpawnedScriptPlacedAndStandingDecorationsNeverMove)
{
    // A wall block hangs over all three, so each would rise to 44 if its one differing setting did
    // not hold it down.
    map().tileLayers[1].Set(2, 3, 1);
    auto spawned = Hanging(160, 224);
    spawned->snapToLayer = false;
    auto placed = Hanging(160, 224);
    placed->scriptPlaced = true;
    auto standing = Hanging(160, 224);
    standing->snapLayer = 0;
    for (Decoration* decoration : {spawned.get(), placed.get(), standing.get()}) {
        decoration->Update(0.01f);
        EXPECT_EQ(decoration->position.y, 0.0f);
        EXPECT_EQ(decoration->shape->position.y, 0.0f);
    }
    // Only the first update hangs a decoration.
    auto late = Hanging(160, 224);
    // The first update finds no ceiling; the block put back afterwards must not be noticed by the
    // second.
    map().tileLayers[1].Set(2, 3, 0);
    late->Update(0.01f);
    map().tileLayers[1].Set(2, 3, 1);
    late->Update(0.01f);
    EXPECT_EQ(late->position.y, 0.0f);
}

TEST_F(DecorationTest, BreakTakesSeventyFiveToOneHundredTwentyFourPercentTruncated)
{
    // The three draws fit 75 percent plus half the draw: 99 gives 75 + 49.5 = 124.5, and the
    // fraction is dropped to leave 124.
    for (const auto& [draw, dealt] : {std::pair{0, 75}, std::pair{50, 100}, std::pair{99, 124}}) {
        auto decoration = Breakable();
        // Enough health to survive the blow, so the loss can be read from what remains.
        decoration->health = 1000;
        level->draws = {draw};
        decoration->Break(100);
        EXPECT_EQ(1000 - decoration->health, dealt) << "draw " << draw;
        EXPECT_EQ(decoration->lastDamage, dealt);
        EXPECT_FLOAT_EQ(decoration->lastDamageTimer, 0.01f);
    }
    // Within the damage window the blows add up.
    auto decoration = Breakable();
    decoration->health = 1000;
    // One draw for each blow, both the lowest: 75 + 75 = 150. No update runs between them, so the
    // damage window stays open.
    level->draws = {0, 0};
    decoration->Break(100);
    decoration->Break(100);
    EXPECT_EQ(decoration->lastDamage, 150);
}

TEST_F(DecorationTest, ADamageSoundAtMostEveryQuarterSecondAndTheBreakSoundWhenItBreaks)
{
    auto decoration = Breakable();
    // Taken before the first blow, so that Played sees just the sounds this test starts.
    const SoundId first = NextSoundId;
    decoration->Break(10);
    decoration->Break(10);
    EXPECT_EQ(Played(first), std::vector<std::uint64_t>{kDamage}) << "the second hit comes too soon";
    EXPECT_TRUE(decoration->ai->soundStarted);
    EXPECT_FLOAT_EQ(decoration->ai->hurtSoundTimer, 0.25f);
    // Set by hand in place of letting a quarter second of updates pass.
    decoration->ai->hurtSoundTimer = 0.0f;
    decoration->Break(10);
    EXPECT_EQ(Played(first), (std::vector<std::uint64_t>{kDamage, kDamage}));
    const SoundInfo info = GetSoundInfo(first);
    EXPECT_EQ(sf::Vector3f(info.x, info.y, info.z), decoration->position);

    const SoundId breaking = NextSoundId;
    decoration->Break(1000);
    EXPECT_LE(decoration->health, 0);
    EXPECT_EQ(Played(breaking), std::vector<std::uint64_t>{kBreak});
    EXPECT_EQ(decoration->currentState->name, "IDLE") << "the AI switches it to DEATH, not the blow";
    // One record, from the blow that broke it; the three weaker hits before left none.
    ASSERT_EQ(map().destroyedObjects.size(), 1u);
    const LevelObjectRecord& record = map().destroyedObjects[0];
    // Coordinates are cut toward zero: -200.4 becomes -200, where rounding down would give -201.
    EXPECT_EQ(std::make_tuple(record.x, record.y, record.z, record.code), std::make_tuple(100, 12, -200, 9));
    // Cells are 64 wide and counted along the positive grid z: 100.7 / 64 gives column 1 and 200.4
    // / 64 gives row 3.
    EXPECT_EQ(decoration->cellX, 1);
    EXPECT_EQ(decoration->cellZ, 3);
}

// Counts its deletions.
class CountedModel : public Model {
public:
    explicit CountedModel(int& deleted) : deleted_(deleted) {}
    // Overrides the base destructor, so a delete through a Model pointer is counted too.
    ~CountedModel() override { ++deleted_; }

private:
    // A reference to the test's own counter, which must outlive each model that counts into it.
    int& deleted_;
};

TEST_F(DecorationTest, DeletesItsModelOnlyWhenItIsItsOwnCopy)
{
    int deleted = 0;
    // Lives on the stack, so a decoration that deleted it would be an error in itself. Its own end
    // comes after the last check of the counter.
    CountedModel shared(deleted);
    {
        Decoration decoration(nullptr, 1.0f);
        decoration.model = &shared;
    }
    EXPECT_EQ(deleted, 0);
    {
        Decoration decoration(nullptr, 1.0f);
        // On the heap, because the decoration takes it over and deletes it at the end of this
        // block.
        decoration.model = new CountedModel(deleted);
        decoration.ownsModel = true;
    }
    EXPECT_EQ(deleted, 1);
    // Claims to own a model but has none; its destruction at the end of the test must cope with
    // the null pointer.
    Decoration withoutModel(nullptr, 1.0f);
    withoutModel.ownsModel = true;
}

}  // namespace
