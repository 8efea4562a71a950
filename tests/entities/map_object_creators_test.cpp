// The makers of a level's objects find definitions by id, not by list position, and make nothing
// for an id or index that names nothing.
#include "entities/map_object_creators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/settings/settings.h"
#include "definitions/records/entity_info.h"
#include "entities/pickup/pickup.h"
#include "platform/gl/gl_scope.h"
#include "support/empty_game_resources.h"
#include "support/files.h"
#include "support/image_bytes.h"
#include "support/scoped_data_folder.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

// SetUp opens the store before it builds the map, and TearDown undoes this in reverse, so the map
// is gone before the store closes.
class MapObjectCreatorsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gl.Ready());
        store.Open(settings);
        map = std::make_unique<Map>(world, 0, Map::VariableTable{});
    }
    void TearDown() override
    {
        map.reset();
        store.Close();
    }

    ScopedWorkDir dir;
    // Built from `dir`, so it must be declared after it: members are constructed in order of
    // declaration.
    ScopedDataFolder data{dir.Path().string() + "/Data/"};
    GlScope gl;
    Settings settings{"Config.ini"};
    EmptyGameResources store;
    CollisionWorld world;
    std::unique_ptr<Map> map;
};

TEST_F(MapObjectCreatorsTest, EnemiesAndDecorationsAreFoundByIdWhateverTheirPosition)
{
    // Ids 0 and 1 are missing from the file: the definition of id 2 fills their positions.
    auto wisp = std::make_unique<EnemyInfo>();
    wisp->id = 2;
    wisp->name = "Wisp";
    store->enemies.Add(std::move(wisp), 3);
    WriteFileBytes(dir.Path() / "Data/Sprites/Enemies/Wisp0.png", PngBytes(20, 40));
    auto urn = std::make_unique<DecorationInfo>();
    urn->id = 1;
    urn->name = "Urn";
    urn->radius = 12.0f;
    urn->rayBlocking = true;  // solid: it gets a circle
    store->decorations.Add(std::move(urn), 2);
    WriteFileBytes(dir.Path() / "Data/Sprites/Decorations/Urn0.png", PngBytes(20, 40));

    // Position 0 of the enemy list is taken by the Wisp, so a lookup by position would return it
    // here. The lookup by id finds no enemy 0, and likewise no decoration 0.
    EXPECT_EQ(CreateEnemy(*map, 0, 0, 96, 160), nullptr);
    EXPECT_EQ(CreateDecoration(*map, 0, 0, 96, 160, 1), nullptr);
    EXPECT_TRUE(map->entities.empty());
    const size_t circlesBefore = world.circles.size();

    // The arguments are id 2, map code 7 and the grid point (96, 160). The entity stores z
    // negated, as -160.
    Enemy* enemy = CreateEnemy(*map, 2, 7, 96, 160);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->definitionName, "Wisp");
    EXPECT_EQ(enemy->mapCode, 7);
    EXPECT_EQ(enemy->position, sf::Vector3f(96, 0, -160));
    // The last argument, 2, shows up twice below: as the height 128, which is 2 x 64, and as the
    // collision group 2.
    Decoration* decoration = CreateDecoration(*map, 1, 8, 32, 32, 2);
    ASSERT_NE(decoration, nullptr);
    EXPECT_EQ(decoration->definitionName, "Urn");
    EXPECT_EQ(decoration->kind, EntityKind::kDecoration);
    EXPECT_EQ(decoration->position, sf::Vector3f(32, 128, -32));

    ASSERT_EQ(map->entities.size(), 2u);
    EXPECT_EQ(map->entities[0].get(), enemy);
    EXPECT_EQ(map->entities[1].get(), decoration);
    // One circle for the enemy and one for the solid decoration. The count is relative because the
    // world may hold circles from the start.
    EXPECT_EQ(world.circles.size(), circlesBefore + 2);
    // The cast gives null for another kind of shape, so the assertion after it also checks that
    // the decoration got a circle.
    auto* circle = dynamic_cast<Collision::CollisionCircle*>(decoration->shape);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 12.0f);
    // The collision circle keeps z positive, 32, while the entity it belongs to stands at -32.
    EXPECT_EQ(circle->position, sf::Vector3f(32, 128, 32));
    EXPECT_EQ(circle->group, 2);
    // Filed in the grid around its cell.
    const auto& ids = world.Cell(0, 0).lists[0];
    EXPECT_NE(std::find(ids.begin(), ids.end(), circle->Id()), ids.end());
}

TEST_F(MapObjectCreatorsTest, PickupsRefuseIndicesThatNameNothing)
{
    // Slot 0 has a first frame to show, slot 1 none; "Hp.dat" and "Armour.dat" hold three levels.
    for (int slot = 0; slot < 2; ++slot)
        store->weapons.push_back(std::make_unique<WeaponInfo>());
    // A texture with no pixels is enough: what counts for the weapon pickup is that the slot has a
    // first frame at all.
    store->weapons[0]->frameTextures.push_back(std::make_unique<Texture>());
    store->gameInfo.weaponCount = 2;
    store->healthLevels.resize(3);
    store->armourLevels.resize(3);

    // Indices count from 0, so with two weapons 0 and 1 name a slot and 2 is the first refused.
    // The same holds for the three levels, where 2 is the last good index.
    EXPECT_NE(CreateWeaponPickup(*map, 0, 0, 1, -1), nullptr);
    EXPECT_EQ(CreateWeaponPickup(*map, 1, 0, 1, -1), nullptr) << "no frame image";
    EXPECT_EQ(CreateWeaponPickup(*map, 2, 0, 1, -1), nullptr);
    EXPECT_NE(CreateAmmoPickup(*map, 1, 0, 1, -1), nullptr) << "the ammunition needs no frame";
    EXPECT_EQ(CreateAmmoPickup(*map, -1, 0, 1, -1), nullptr);
    EXPECT_EQ(CreateAmmoPickup(*map, 2, 0, 1, -1), nullptr);
    EXPECT_NE(CreateHpPickup(*map, 2, 0, 1, -1), nullptr);
    EXPECT_EQ(CreateHpPickup(*map, 3, 0, 1, -1), nullptr) << "past the levels the file holds";
    EXPECT_EQ(CreateArmourPickup(*map, 3, 0, 1, -1), nullptr);
    EXPECT_EQ(CreateArmourPickup(*map, -1, 0, 1, -1), nullptr);
    // No key definitions were set up: the range of keys is fixed at 0 to 2, and index 2 succeeds
    // further down.
    EXPECT_EQ(CreateKeyPickup(*map, 3, 0, 1, -1), nullptr);
    EXPECT_EQ(CreateKeyPickup(*map, -1, 0, 1, -1), nullptr);
    // The three are weapon 0, ammunition 1 and health 2. A refused call must not leave an entry in
    // the list.
    EXPECT_EQ(map->pickups.size(), 3u);

    Pickup* key = CreateKeyPickup(*map, 2, 5, 1, -1);
    ASSERT_NE(key, nullptr);
    // The pickup creators take z as it is stored, already negative, unlike CreateEnemy and
    // CreateDecoration, which negate the grid z they are given.
    EXPECT_EQ(key->position, sf::Vector3f(1, 0, -1));
    EXPECT_EQ(key->mapCode, 5);
    EXPECT_EQ(key->player, map->player.get());
    EXPECT_EQ(key->shape, nullptr);
    EXPECT_EQ(map->pickups.back().get(), key);
}

}  // namespace
