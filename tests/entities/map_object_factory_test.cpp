// The map-object factory: object names to type codes, the doors that make objects from them, the
// explosion a body leaves and the states a creator hands over.
#include "entities/factory/map_object_factory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/settings/settings.h"
#include "definitions/records/entity_info.h"
#include "entities/projectile/explosion.h"
#include "entities/factory/resolve_object_name.h"
#include "entities/pickup/pickup.h"
#include "platform/gl/gl_scope.h"
#include "support/empty_game_resources.h"
#include "support/files.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {

// The map is built over an opened store and released before the store closes.
class MapObjectFactoryTest : public ::testing::Test {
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

    // The new id is the list's size before the add, so ids and positions agree: the first
    // definition gets 0, the second 1. The list owns the definition, and the returned pointer only
    // refers to it.
    template <typename Info>
    Info* AddDefinition(DefinitionList<Info>& list, const std::string& name)
    {
        auto info = std::make_unique<Info>();
        info->id = static_cast<int32_t>(list.size());
        info->name = name;
        return list.Add(std::move(info));
    }

    ScopedWorkDir dir;
    GlScope gl;
    Settings settings{"Config.ini"};
    EmptyGameResources store;
    CollisionWorld world;
    std::unique_ptr<Map> map;
};

// Enemy names come first, then decorations, then the built-in words with a number. Names are
// case-sensitive, and the number counts from 1 while the index counts from 0.
TEST_F(MapObjectFactoryTest, ResolveObjectNameTriesItsRulesInOrder)
{
    AddDefinition(store->enemies, "Wisp");
    AddDefinition(store->enemies, "Lamp");
    AddDefinition(store->decorations, "Urn");
    AddDefinition(store->decorations, "Lamp");  // shadowed by the enemy of that name
    AddDefinition(store->decorations, "Key1");  // shadows the built-in key name

    // The expected type code and index for a name; -1 in both means that the name resolves to
    // nothing.
    struct Case {
        const char* name;
        int32_t type, index;
    };
    // "Key1" gives decoration 2 because that definition was added third, while "Key2" still
    // reaches the built-in key with index 1. "Ammo2.7" is cut to 2 and gives index 1. "Ammo1024"
    // is the last ammunition accepted, "Ammo1025" the first refused, and nan, inf and 1e12 are
    // refused before they can become an index.
    const Case cases[] = {
        {"Wisp", 1, 0},    {"Lamp", 1, 1},        {"Urn", 2, 0},        {"Key1", 2, 2},      {"wisp", -1, -1},
        {"Ammo1", 3, 0},   {"Ammo1024", 3, 1023}, {"Ammo1025", -1, -1}, {"Ammo0", -1, -1},   {"Ammo-2", -1, -1},
        {"Ammo", -1, -1},  {"Ammo2.7", 3, 1},     {"Ammo1e12", -1, -1}, {"Ammonan", -1, -1}, {"Ammoinf", -1, -1},
        {"Weapon3", 7, 2}, {"Weapon", -1, -1},    {"Key3", 5, 2},       {"Key2", 5, 1},      {"Key4", -1, -1},
        {"key1", -1, -1},  {"Key10", -1, -1},     {"Hp1", 4, 0},        {"Hp4", 4, 3},       {"Hp0", -1, -1},
        {"Armour4", 8, 3}, {"Armour5", -1, -1},   {"", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapObjectRef found = ResolveObjectName(c.name);
        EXPECT_EQ(found.type, c.type);
        EXPECT_EQ(found.index, c.index);
    }
}

TEST_F(MapObjectFactoryTest, OnlyANumberThatIsNoNumberIsReported)
{
    // These resolve to nothing, but a missing number or one out of range is no conversion failure,
    // so the log stays empty. "Weaponx" below has text that is not a number, and that is logged.
    for (const char* name : {"Ammo", "Weapon", "Ammo0", "Ammo1e12"})
        ResolveObjectName(name);
    EXPECT_EQ(LogText(), "");
    ResolveObjectName("Weaponx");
    EXPECT_EQ(LogText(), "[Script/FSM Error] Failed to convert 'x' to a number\n");
}

TEST_F(MapObjectFactoryTest, CreateMapObjectMakesNothingForNoneOrUnknownTypes)
{
    // Enemy 0 and weapon 0 both exist, so index 0 is good and each refusal below is due to the
    // type alone.
    AddDefinition(store->enemies, "Wisp");
    store->weapons.push_back(std::make_unique<WeaponInfo>());
    // 6 is a gap between the codes in use, and 0 and 9 lie on either side of them; -1 is what
    // ResolveObjectName returns for an unknown name.
    for (int32_t type : {-1, 0, 6, 9}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(CreateMapObject(*map, type, 0, 96, 160), nullptr);
    }
    EXPECT_TRUE(map->entities.empty());
    EXPECT_TRUE(map->pickups.empty());
    // A definition that does not exist makes nothing either.
    EXPECT_EQ(CreateMapObject(*map, 3, 1, 96, 160), nullptr);
}

TEST_F(MapObjectFactoryTest, PickupsAndEnemiesStandAtTheGridPointWithZNegated)
{
    store->weapons.push_back(std::make_unique<WeaponInfo>());
    Entity* pickup = CreateMapObject(*map, 3, 0, 96, 160);
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->position.x, 96.0f);
    EXPECT_EQ(pickup->position.z, -160.0f);
    EXPECT_EQ(pickup->spawnType, 3);
    EXPECT_EQ(pickup->spawnIndex, 0);
    // CreateMapObject takes no map code, so the object carries -1, while its type and index are
    // recorded as passed.
    EXPECT_EQ(pickup->mapCode, -1);
    ASSERT_EQ(map->pickups.size(), 1u);
    EXPECT_EQ(map->pickups[0].get(), pickup);

    // Placing one lifts it to the height and ignores a rotation or scale.
    Entity* placed = PlaceMapObject(*map, 3, 0, {32, 48, 96}, {0, 90, 0}, {2, 2, 2});
    ASSERT_NE(placed, nullptr);
    // Height 48 is taken over unchanged and z 96 becomes -96, as in CreateMapObject.
    EXPECT_EQ(placed->position, sf::Vector3f(32, 48, -96));
    EXPECT_FALSE(placed->snapToLayer);
    EXPECT_EQ(placed->rotation, sf::Vector3f());
    EXPECT_EQ(placed->scale, sf::Vector3f(1, 1, 1));
}

// The coordinates are already in stored form: z -30 stays -30, whereas CreateMapObject would
// negate its z.
TEST_F(MapObjectFactoryTest, SpawnExplosionKeepsStoredCoordinatesAndJoinsTheList)
{
    Explosion* builtIn = SpawnExplosion(*map, 64, nullptr, 10, 20, -30);
    ASSERT_NE(builtIn, nullptr);
    EXPECT_EQ(builtIn->radius, 64.0f);
    EXPECT_EQ(builtIn->position, sf::Vector3f(10, 20, -30));
    EXPECT_EQ(builtIn->customFrames, nullptr);

    std::vector<std::unique_ptr<Texture>> frames;
    frames.push_back(std::make_unique<Texture>());
    // The frame needs real pixels because the explosion's height is worked out from its image
    // size.
    ASSERT_TRUE(frames[0]->create(40, 40));
    Explosion* own = SpawnExplosion(*map, 8, &frames, 0, 0, 0);
    ASSERT_NE(own, nullptr);
    // The explosion keeps a pointer to the caller's list, not a copy, so the list has to live as
    // long as the explosion uses it.
    EXPECT_EQ(own->customFrames, &frames);
    // 40 pixels x 0.4 x 2 gives a height of 32.
    EXPECT_FLOAT_EQ(own->height, 40 * 0.4f * 2.0f);  // the sprite is sized from the list's first frame

    ASSERT_EQ(map->explosions.size(), 2u);
    EXPECT_EQ(map->explosions[0].get(), builtIn);
    EXPECT_EQ(map->explosions[1].get(), own);
}

TEST(EntitySetStates, TakesTheStatesInNameOrderAndLeavesNoneCurrent)
{
    Entity entity;
    entity.AddState("OLD", {}, "", false);
    // Makes OLD current first, otherwise the check for a null current state below would prove
    // nothing.
    ASSERT_TRUE(entity.SetState("OLD", true, false));
    // A std::map iterates in key order, so states put in as WALK, IDLE, ATTACK come out as ATTACK,
    // IDLE, WALK.
    std::map<std::string, EntityState> states;
    for (const char* name : {"WALK", "IDLE", "ATTACK"}) {
        EntityState state;
        state.name = name;
        states.emplace(name, state);
    }
    entity.SetStates(states);
    // OLD is no longer in the list, so the entity must not go on pointing to it. A state has to be
    // chosen again with SetState, as the last line does.
    EXPECT_EQ(entity.currentState, nullptr);
    ASSERT_EQ(entity.states.size(), 3u);
    EXPECT_EQ(entity.states[0].name, "ATTACK");
    EXPECT_EQ(entity.states[1].name, "IDLE");
    EXPECT_EQ(entity.states[2].name, "WALK");
    EXPECT_TRUE(entity.SetState("IDLE", false, false));
}

}  // namespace
