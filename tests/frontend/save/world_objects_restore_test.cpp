/*
 * Checks how saved projectiles, doors and lights are put into a level that is already built. Each
 * test fills a SavedWorldObjects, calls RestoreWorldObjects and looks at the level's objects and
 * the log. What was restored is then captured and formatted again, to show that another save would
 * write the same lines. Blocks that a test is not about are reset, which leaves the level's
 * objects of that sort alone and keeps them out of the compared text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "block_text.h"

#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "frontend/save/saved_world_objects.h"
#include "frontend/save/world_objects_restore.h"
#include "world/level_states_fixture.h"
#include "world/load_level.h"

namespace {

// A built 4 x 4 level with an enemy kind whose shots have a picture, the player's second weapon
// with one, two doors of the level and two lights.
class WorldObjectsRestoreTest : public LevelStatesTest {
protected:
    void SetUp() override
    {
        LevelStatesTest::SetUp();
        AddLevel("Keep.map");
        LoadLevel(0, false);
        // Level() dereferences world.map, so the set-up stops here if no built level came out of
        // the load.
        ASSERT_TRUE(world.map && world.map->built);
        picture.create(4, 4);
        auto imp = std::make_unique<EnemyInfo>();
        imp->projectileTexture = std::make_unique<Texture>();
        imp->projectileTexture->create(4, 4);
        store->enemies.Add(std::move(imp));
        store->enemies.Add(std::make_unique<EnemyInfo>());  // a kind that no enemy has shot with yet
        // The weapon gets a plain pointer; the fixture keeps the picture, and the first test
        // compares a projectile's frame with its address.
        Level().player->weapons[1].projectileTextures[0] = &picture;
        shooter = Level().entities.emplace_back(std::make_unique<Entity>()).get();
        shooter->kind = EntityKind::kEnemy;
        for (int i = 0; i < 2; ++i) {
            // The doors stand at x = 32 and x = 96 with z = -96. With cells 64 wide these are
            // cells (0, 1) and (1, 1), the ones that the door test looks up in the thing layer.
            Door& door = *Level().doors.emplace_back(std::make_unique<Door>(nullptr, DoorType::kSlide));
            door.position = {32.0f + 64.0f * static_cast<float>(i), 32.0f, -96.0f};
        }
        ClearLog();
    }

    Map& Level() { return *world.map; }

    // Only the weapon, the enemy kind and the shooter differ between shots. A weapon of -1 leaves
    // the picture to the enemy kind, and shooter id 0 is the player.
    SavedProjectile Shot(int32_t weapon, int32_t kind, uint64_t shooterId)
    {
        SavedProjectile shot;
        shot.position = {100.0f, 20.0f, -100.0f};
        shot.direction = {1.0f, 0.0f, 0.0f};
        shot.damage = 12;
        shot.speed = 1000000.0f;
        shot.lifetime = 3.0f;
        shot.weaponIndex = weapon;
        shot.shooterDefinition = kind;
        shot.shooterId = shooterId;
        return shot;
    }

    Texture picture;
    Entity* shooter = nullptr;
};

TEST_F(WorldObjectsRestoreTest, ShotsFlyOnFromTheirShootersAndTheUnmakeableAreLeftOut)
{
    SavedWorldObjects saved;
    saved.projectiles = {
        Shot(1, 0, 0),                 // the player's, by weapon 2
        Shot(-1, 0, shooter->id),      // the enemy's
        Shot(-1, 1, shooter->id),      // its kind has no picture yet: dropped
        Shot(1500, 0, 0),              // no such weapon
        Shot(-1, 7, shooter->id),      // no such enemy kind
        Shot(-1, 0, shooter->id + 5),  // its shooter is gone
    };
    // The note about a missing owner goes to standard output and not to the log, so it has to be
    // captured around the call.
    testing::internal::CaptureStdout();
    RestoreWorldObjects(saved, Level());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Loading projectile with no owner!\n");
    // Messages count the projectiles from 1, so the fourth and fifth entries are named. The third
    // is dropped without a message.
    EXPECT_EQ(LogText(),
              "Saved game: projectile 4 names weapon 1500, which the player does not have; left out\n"
              "Saved game: projectile 5 names enemy kind 7, which the game does not define; left out\n");

    // Entries 1, 2 and 6 of the list are left, in their saved order. The last one flies on without
    // an owner instead of being dropped.
    ASSERT_EQ(Level().projectiles.size(), 3u);
    const Projectile& mine = *Level().projectiles[0];
    EXPECT_EQ(mine.owner, Level().player.get());
    EXPECT_EQ(mine.target, nullptr);
    EXPECT_EQ(mine.frames[0], &picture);
    EXPECT_EQ(mine.weaponIndex, 1);
    EXPECT_EQ(mine.speed, 1000000.0f);
    EXPECT_EQ(mine.damage, 12.0f);
    EXPECT_EQ(mine.radius, -8.0f);
    const Projectile& theirs = *Level().projectiles[1];
    EXPECT_EQ(theirs.owner, shooter);
    EXPECT_EQ(theirs.target, Level().player.get()) << "else it would fly through the player";
    EXPECT_EQ(theirs.frames[0], store->enemies[0]->projectileTexture.get());
    EXPECT_EQ(Level().projectiles[2]->owner, nullptr);

    // Saved again, every shot that was made reads as it was written, the lost shooter's id too.
    SavedWorldObjects again = CaptureWorldObjects(Level());
    // The level has doors of its own, which the capture picks up; both sides drop doors and lights
    // so that only the projectiles are compared.
    again.doors.reset();
    again.lights.reset();
    SavedWorldObjects expected;
    expected.projectiles = {saved.projectiles[0], saved.projectiles[1], saved.projectiles[5]};
    expected.doors.reset();
    expected.lights.reset();
    EXPECT_EQ(Formatted(again), Formatted(expected));
}

TEST_F(WorldObjectsRestoreTest, DoorsTakeTheirLinesInLevelOrderAndAnOpenOneOpensItsCell)
{
    SavedWorldObjects saved;
    saved.lights.reset();
    // The second door is saved at x = 70 but closed at 96. As the two differ, a closed position
    // taken from the door's current place would show up below.
    const sf::Vector3f closed{96.0f, 32.0f, -96.0f};
    saved.doors = {
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, false, false, {32.0f, 32.0f, -96.0f}, {32.0f, 32.0f, -96.0f}},
        {3.5f, 0.0f, 0.0f, 0.0f, 60.0f, 1, true, true, {70.0f, 32.0f, -96.0f}, closed},
        {1.0f, 0.0f, 0.0f, 0.0f, 60.0f, 0, true, false, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},  // beyond
    };
    // Read before the restore, as the code of the closed door's cell depends on the level and only
    // has to stay unchanged.
    const int32_t before = Level().thingLayers[0].Get(0, 1);
    RestoreWorldObjects(saved, Level());
    EXPECT_EQ(LogText(), "Saved game: the last 1 of its 3 doors, beyond the level's 2; left out\n");

    const Door& shut = *Level().doors[0];
    const Door& open = *Level().doors[1];
    EXPECT_TRUE(shut.placed);
    EXPECT_EQ(Level().thingLayers[0].Get(0, 1), before) << "a closed door leaves its cell alone";
    EXPECT_TRUE(open.open);
    EXPECT_TRUE(open.stayOpen);
    EXPECT_EQ(open.openTimer, 3.5f);
    EXPECT_EQ(open.key, 1);
    EXPECT_EQ(open.position, (sf::Vector3f{70.0f, 32.0f, -96.0f}));
    EXPECT_EQ(open.closedPosition, closed) << "the first update's set-up does not overwrite it";
    EXPECT_EQ(Level().thingLayers[0].Get(1, 1), DoorCode::kOpen);
    ASSERT_NE(open.shape, nullptr);

    // A held-open door keeps its time across a level update; the block read again changes nothing.
    Level().doors[1]->Update(0.5f);
    // stayOpen holds the timer at 3.5 although half a second has passed.
    EXPECT_EQ(open.openTimer, 3.5f);
    const std::string text = Formatted(CaptureWorldObjects(Level()));
    SavedWorldObjects none;
    none.doors.reset();
    none.lights.reset();
    // Neither an absent door block nor one with a count of 0 touches the doors: they belong to the
    // level, and lines only change their state. Lights behave differently, as the next test shows.
    RestoreWorldObjects(none, Level());
    SavedWorldObjects zero;
    zero.lights.reset();
    RestoreWorldObjects(zero, Level());
    EXPECT_EQ(Formatted(CaptureWorldObjects(Level())), text);
}

TEST_F(WorldObjectsRestoreTest, LightsAreReplacedWholeAndAZeroCountDeletesThem)
{
    SavedWorldObjects saved;
    saved.doors.reset();
    // The first two numbers are the stored range and the current one: 80 and 0 is a light switched
    // off, 40 and 40 one that is on.
    saved.lights = {
        {false, 80.0f, 0.0f, {1.0f, 0.5f, 0.25f}, {32.0f, 48.0f, 96.0f}, {0.0f, 0.0f, 0.0f}},  // the map's, off
        {true, 40.0f, 40.0f, {0.0f, 1.0f, 0.0f}, {96.0f, 48.0f, 32.0f}, {0.0f, 64.0f, 0.0f}},  // a script's
    };
    // In the second round the two lights of the first are still there besides the new one. Finding
    // two again shows that the old ones are replaced and not added to.
    for (const bool vertexLit : {false, true}) {
        SCOPED_TRACE(vertexLit);
        Level().mapInfo->vertexLighting = vertexLit;
        Light* old = Level().lights.Add(std::make_unique<Light>());
        ASSERT_FALSE(Level().chunks.empty() || Level().chunks[0].empty());
        // The chunk holds a plain pointer to a light that the restore deletes. Unless the list is
        // emptied with it, the pointer would dangle.
        Level().chunks[0][0].nearestLights = {old};
        const int32_t version = Level().lightVersion;
        RestoreWorldObjects(saved, Level());
        ASSERT_EQ(Level().lights.size(), 2u);
        const Light& off = *Level().lights[0];
        const Light& scripted = *Level().lights[1];
        EXPECT_EQ(off.range, 0.0f);
        EXPECT_EQ(off.storedRange, 80.0f) << "switching it on restores this";
        EXPECT_FALSE(off.scripted);
        EXPECT_TRUE(scripted.scripted);
        EXPECT_EQ(scripted.offset, (sf::Vector3f{0.0f, 64.0f, 0.0f}));
        // A light of the map is dynamic only in a level without vertex lighting, while a scripted
        // one is dynamic in both.
        EXPECT_EQ(off.dynamic, !vertexLit);
        EXPECT_TRUE(scripted.dynamic);
        EXPECT_GT(Level().lightVersion, version);
        EXPECT_TRUE(Level().chunks[0][0].nearestLights.empty()) << "no chunk keeps a deleted light";
        SavedWorldObjects again = CaptureWorldObjects(Level());
        again.doors.reset();
        EXPECT_EQ(Formatted(again), Formatted(saved));
    }

    SavedWorldObjects absent;
    absent.doors.reset();
    absent.lights.reset();
    // An absent block keeps the two lights of the last round.
    RestoreWorldObjects(absent, Level());
    EXPECT_EQ(Level().lights.size(), 2u);
    // Left as constructed, lights is present and empty, which is the zero count; only doors has to
    // be reset.
    SavedWorldObjects zero;
    zero.doors.reset();
    RestoreWorldObjects(zero, Level());
    EXPECT_TRUE(Level().lights.empty());
}

}  // namespace
