// The level build's objects: creators and placement numbers, triggers, lights and the player's start.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/math/random_percent.h"
#include "entities/factory/map_object_type.h"
#include "entities/pickup/pickup.h"
#include "map_build_fixture.h"
#include "media/lights/light.h"
#include "support/files.h"
#include "support/model_file_writer.h"

namespace {

TEST_F(MapBuildTest, PlacementNumbersCountWhatWasMadeInPassOrder)
{
    // Rows before columns, storeys before rows; enemy id 5 has no definition and takes no number,
    // nor does a weapon pickup for a slot that does not exist.
    Cell(0, 3, 0, kFloor, 7, 1);
    Cell(0, 1, 1, kFloor, 7, 5);
    Cell(0, 2, 1, kFloor, 17, 3);
    Cell(0, 0, 2, kFloor, 10);
    Cell(1, 0, 0, kFloor, 18, 1);
    Cell(1, 1, 0, kFloor, 7, 1);
    map->Build();

    ASSERT_EQ(map->entities.size(), 3u);
    ASSERT_EQ(map->pickups.size(), 1u);
    EXPECT_EQ(map->entities[0]->mapCode, 0);
    EXPECT_EQ(map->pickups[0]->mapCode, 1);
    EXPECT_EQ(map->entities[1]->mapCode, 2);
    EXPECT_EQ(map->entities[2]->mapCode, 3);

    // Each object stands on its storey's floor, z negated; its circle at the world point.
    const Entity& enemy = *map->entities[0];
    EXPECT_EQ(enemy.kind, 6);
    EXPECT_EQ(enemy.position, sf::Vector3f(224, 0, -32));
    EXPECT_EQ(enemy.radius, 20.0f);
    EXPECT_FLOAT_EQ(enemy.width, 20 * 0.428571f * 1.5f);  // from its first image
    const Entity& decoration = *map->entities[1];
    EXPECT_EQ(decoration.kind, 17);
    EXPECT_EQ(decoration.position, sf::Vector3f(32, 64, -32));
    const Entity& upstairs = *map->entities[2];
    EXPECT_EQ(upstairs.position, sf::Vector3f(96, 64, -32));
    for (const Entity* object : {&enemy, &decoration, &upstairs}) {
        ASSERT_NE(object->shape, nullptr);
        EXPECT_EQ(object->shape->owner, object);
        EXPECT_EQ(object->shape->position, sf::Vector3f(object->position.x, object->position.y, -object->position.z));
    }
    EXPECT_EQ(enemy.shape->group, 1);
    EXPECT_EQ(decoration.shape->group, 2);
    const Pickup& key = *map->pickups[0];
    EXPECT_EQ(key.spawnType, MapObjectType::kKey);
    EXPECT_EQ(key.spawnIndex, 0);
    EXPECT_EQ(key.position, sf::Vector3f(32, 0, -160));

    EXPECT_EQ(
        LogText(),
        "Level build: storey 0, cell (1, 1): enemy 5: no definition of \"Enemies.dat\" has the id 5; nothing made\n"
        "Level build: storey 0, cell (2, 1): weapon pickup for slot 3 of 2 weapons; nothing made\n");
}

// A cell without a tile builds nothing: what the map puts there (one storey up over open air, most
// often) is named, with the map, the storey and the cell, and made nowhere. Once in a run: the
// level built again adds no line.
TEST_F(MapBuildTest, WhatACellWithoutATileHoldsIsNamedOnceAndNotMade)
{
    info.mapFile = "Vaults.map";
    const auto fill = [this] {
        Cell(1, 5, 2, 0, 7, 1);          // an enemy over open air
        Cell(1, 6, 2, kFloor, 7, 1);     // and one beside it, on a plate
        Cell(0, 3, 3, 0, 25, 0, 0, 24);  // a cell trigger and the exit on the ground
        Cell(1, 1, 1, 0, 0, 0, 0, 13);   // a door
        Cell(1, 2, 1, 0, 0, 0, 1, 2);    // a custom tile
    };
    const std::string lines =
        "Level build: Vaults.map, storey 0, cell (3, 3): cell trigger 0 and the exit in a cell without a tile (tile "
        "0); "
        "nothing made\n"
        "Level build: Vaults.map, storey 1, cell (1, 1): door in a cell without a tile (tile 0); nothing made\n"
        "Level build: Vaults.map, storey 1, cell (2, 1): custom tile 2 in a cell without a tile (tile 0); nothing "
        "made\n"
        "Level build: Vaults.map, storey 1, cell (5, 2): enemy \"Ghoul\" in a cell without a tile (tile 0); nothing "
        "made\n";
    for (int build = 0; build < 2; ++build) {
        NewMap();
        fill();
        map->Build();
        ASSERT_EQ(map->entities.size(), 1u);
        EXPECT_EQ(map->entities[0]->position, sf::Vector3f(416, 64, -160));
        EXPECT_TRUE(map->cellTriggers.empty());
        EXPECT_TRUE(map->exits.empty());
        EXPECT_TRUE(map->doors.empty());
        EXPECT_EQ(LogText(), lines) << "build " << build + 1;
    }
}

// A decoration's shape stays where the decoration's creator put it and rises with it to the
// storey floor: under a model scattered off the cell centre, lifted by the model's own offset
// (moved to the bare cell centre, it would block where nothing stands).
TEST_F(MapBuildTest, ADecorationsShapeKeepsItsScatterAndItsModelsLiftOnTheFloor)
{
    WriteFileBytes(dir.Path() / "Data/Models/urn.md3", TriangleMD3File());
    ModelInfo& entry = store->decorationModels["wUrn"];
    entry.modelName = "urn";
    entry.scatterRadius = 20.0f;
    entry.scale = 2.0f;
    entry.modelOffset = {0.0f, 8.0f, 0.0f};
    SetRandomPercentSource([] { return 25; });
    Cell(1, 2, 3, kFloor, 18, 1);
    map->Build();
    SetRandomPercentSource({});

    ASSERT_EQ(map->entities.size(), 1u);
    const Entity& urn = *map->entities[0];
    ASSERT_NE(urn.model, nullptr);
    EXPECT_NEAR(std::hypot(urn.position.x - 160.0f, -urn.position.z - 224.0f), 20.0f, 1e-3f);
    EXPECT_EQ(urn.position.y, 64.0f);
    ASSERT_NE(urn.shape, nullptr);
    EXPECT_NEAR(urn.shape->position.x, urn.position.x, 1e-3f);
    EXPECT_NEAR(urn.shape->position.z, -urn.position.z, 1e-3f);
    EXPECT_FLOAT_EQ(urn.shape->position.y, 64.0f + 2.0f * 8.0f);
}

TEST_F(MapBuildTest, TileZeroCellsBuildNoObjects)
{
    Cell(0, 1, 1, 0, 7, 1);
    map->Build();
    EXPECT_TRUE(map->entities.empty());
    EXPECT_TRUE(map->pickups.empty());
}

TEST_F(MapBuildTest, PickupsTakeTheirIndexAndWeaponSlotsMustExist)
{
    struct Case {
        int32_t object, param;
        int32_t type;   // MapObjectType
        int32_t index;  // -1: nothing made
    };
    using namespace MapObjectType;
    const Case cases[] = {
        {10, 0, kKey, 0},     {12, 0, kKey, 2},    {17, 1, kWeapon, 0}, {17, 2, kWeapon, 1},
        {17, 3, kWeapon, -1}, {19, 2, kAmmo, 1},   {19, 0, kAmmo, -1},  {20, 0, kHp, 0},
        {23, 0, kHp, 3},      {67, 0, kArmour, 0}, {70, 0, kArmour, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.object) + " " + std::to_string(c.param));
        NewMap();
        Cell(2, 5, 7, kFloor, c.object, c.param);
        map->Build();
        if (c.index < 0) {
            EXPECT_TRUE(map->pickups.empty());
            continue;
        }
        ASSERT_EQ(map->pickups.size(), 1u);
        EXPECT_EQ(map->pickups[0]->spawnType, c.type);
        EXPECT_EQ(map->pickups[0]->spawnIndex, c.index);
        EXPECT_EQ(map->pickups[0]->position, sf::Vector3f(352, 128, -480));
    }
    // The fixture's two weapons have no pictures: each says so at its first pickup, and the two
    // say the same (neither has a name), which the log holds once.
    const std::string unseen = "\"Weapons.dat\": weapon \"\": the picture \"Sprites/Weapons/0.png\" is missing; its "
                               "pickups are there but not seen\n";
    EXPECT_EQ(LogText(),
              unseen
                  + "Level build: storey 2, cell (5, 7): weapon pickup for slot 3 of 2 weapons; nothing made\n"
              "Level build: storey 2, cell (5, 7): ammunition pickup for slot 0 of 2 weapons; nothing made\n");
}

TEST_F(MapBuildTest, TriggersExitsAndHurtCellsAreRecordedWhereTheyLie)
{
    // Cell (5, 7) of storey 2: centre (352, 480), floor 128.
    Cell(2, 5, 7, kFloor, 27, 0, 0, 44);
    Cell(2, 6, 7, kFloor, 0, 0, 0, 24);
    Cell(2, 7, 7, kFloor, 0, 0, 1, 44);  // a custom-tile cell has no thing
    store->customTiles.emplace_back();
    map->Build();
    EXPECT_EQ(map->cellTriggers, (std::vector<MapTrigger>{{5, 2, 7, 2}}));
    EXPECT_EQ(map->pointTriggers, (std::vector<MapTrigger>{{352, 128, 480, 2}}));
    EXPECT_EQ(map->exits, (std::vector<sf::Vector3f>{{416, 128, 480}}));
    EXPECT_TRUE(map->hurtCells.empty());

    NewMap();
    Cell(2, 5, 7, kFloor, 0, 0, 0, 64);
    map->Build();
    ASSERT_EQ(map->hurtCells.size(), 1u);
    EXPECT_EQ(map->hurtCells[0].column, 5);
    EXPECT_EQ(map->hurtCells[0].row, 7);
    EXPECT_EQ(map->hurtCells[0].height, 144);
}

TEST_F(MapBuildTest, LightsStandAboveTheirCellWithTheirRangeAndColour)
{
    info.levelLights[1] = {1.0f, 0.5f, 0.0f, 200.0f};
    struct Case {
        int32_t object;
        bool vertexLit;
        sf::Vector3f colour;
        float range;
        bool dynamic;
    };
    const Case cases[] = {
        {55, false, {0.5f, 0.5f, 0.5f}, 80.0f, true},  {56, false, {0.5f, 0.5f, 0.5f}, 160.0f, true},
        {57, false, {0.5f, 0.5f, 0.5f}, 320.0f, true}, {62, false, {1.0f, 0.5f, 0.0f}, 250.0f, true},
        {61, false, {0.0f, 0.0f, 0.0f}, 0.0f, true},   {56, true, {0.5f, 0.5f, 0.5f}, 160.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.object) + (c.vertexLit ? " vertex-lit" : ""));
        info.vertexLighting = c.vertexLit;
        NewMap();
        Cell(1, 0, 0, kFloor, c.object);
        map->Build();
        ASSERT_EQ(map->lights.size(), 1u);
        const Light& light = *map->lights[0];
        EXPECT_EQ(light.position, sf::Vector3f(32, 104, 32));
        EXPECT_EQ(light.range, c.range);
        EXPECT_EQ(light.storedRange, c.range);
        EXPECT_EQ(light.colour, c.colour);
        EXPECT_EQ(light.dynamic, c.dynamic);
        EXPECT_FALSE(light.scripted);
    }
}

TEST_F(MapBuildTest, PlayerStartTakesTheLastStartAndTheCarriedHealthArmourAndWeapons)
{
    store->gameInfo.jumpEnabled = false;
    store->gameInfo.crouchEnabled = true;
    settings.duckAllowed = false;
    PlayerCarryOver.health = 55;
    PlayerCarryOver.armour = 12;
    PlayerCarryOver.currentWeapon = 1;
    PlayerCarryOver.magazine[1] = 6;
    PlayerCarryOver.ammunition[1] = 30;
    PlayerCarryOver.owned[1] = 1;
    PlayerCarryOver.owned[2] = 1;  // beyond the weapon count
    Cell(0, 2, 2, kFloor, 9);
    Cell(1, 4, 3, kFloor, 9);
    map->Build();

    Player& player = *map->player;
    EXPECT_EQ(player.position, sf::Vector3f(288, 64, 224));
    EXPECT_EQ(player.shape->position, player.position);
    EXPECT_EQ(player.health, 55);
    EXPECT_EQ(player.armour, 12);
    EXPECT_EQ(player.tileLayers, &map->tileLayers);
    EXPECT_EQ(player.weapons[1].magazine, 6);
    EXPECT_EQ(player.weapons[1].ammo, 30);
    EXPECT_TRUE(player.weapons[1].owned);
    EXPECT_FALSE(player.weapons[0].owned);
    EXPECT_EQ(player.weapons[1].entities, &map->entities);
    EXPECT_EQ(player.weapons[1].tileLayers, &map->tileLayers);
    EXPECT_FALSE(player.weapons[2].owned);
    EXPECT_EQ(player.weapons[2].entities, nullptr);
    EXPECT_FALSE(settings.jumpAllowed);
    EXPECT_TRUE(settings.duckAllowed);

    // The slots were set up before the carried values came in (the definitions hold no
    // ammunition), and the carried weapon is being brought up.
    EXPECT_EQ(player.weapons[1].definition, store->weapons[1].get());
    EXPECT_EQ(player.pendingWeapon, 1);
    EXPECT_EQ(player.switchDirection, -1);
}

// "give weapon" carries the weapon given as the one in hand, not as owned: the level restarted after
// it brings up a weapon the player owns instead of none.
TEST_F(MapBuildTest, PlayerStartBringsUpAnOwnedWeaponWhenTheCarriedOneIsNotOwned)
{
    PlayerCarryOver.currentWeapon = 1;
    PlayerCarryOver.owned[0] = 1;
    Cell(0, 2, 2, kFloor, 9);
    map->Build();

    const Player& player = *map->player;
    EXPECT_FALSE(player.weapons[1].owned);
    EXPECT_EQ(player.pendingWeapon, 0);
    EXPECT_EQ(player.switchDirection, -1);
}

TEST_F(MapBuildTest, AStoreyCountBeyondTheLayersBuildsTheLayersThereAre)
{
    map->storeyCount = 12;
    Cell(8, 1, 1, kWall);
    map->Build();
    EXPECT_EQ(Boxes(), (std::vector<Box>{{96, 512, 96, 64, 64, 64, 0}}));
}

}  // namespace
