#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "definitions/records/entity_info.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "frontend/save/save_level_fixture.h"
#include "support/demo_level.h"
#include "support/scoped_data_folder.h"
#include "world/add_light.h"

namespace {

// The demo's first level as a game plays it, with every kind of thing a saved game holds.
class CourtyardRoundTripTest : public LevelStatesTest {
protected:
    void SetUp() override
    {
        LevelStatesTest::SetUp();
        std::filesystem::create_directory("Saves");
        demo_.emplace(std::string(STOREY_DEMO_DATA_DIR) + "/");
        LoadDemoDefinitions(*store);
        const auto& levels = store->levels;
        const auto courtyard = std::find_if(levels.begin(), levels.end(),
                                            [](const MapInfo& level) { return level.mapFile == "Courtyard.map"; });
        ASSERT_NE(courtyard, levels.end());
        LoadLevel(static_cast<int32_t>(courtyard - levels.begin()), false);
        ASSERT_TRUE(world.map && world.map->built);
        menu.returnTo = &world;
    }
    void TearDown() override
    {
        LevelStatesTest::TearDown();
        demo_.reset();
    }

    Map& Level() { return *world.map; }
    Menu& TheMenu() { return *menu.menu; }

    template <typename Test>
    Enemy* Find(Test test)
    {
        for (const auto& entity : Level().entities)
            if (auto* enemy = dynamic_cast<Enemy*>(entity.get()); enemy && !enemy->removed && test(*enemy))
                return enemy;
        return nullptr;
    }

    // Enemies dead and alive, a broken decoration, a taken pickup, the player's shot, an open door, a
    // switched-off and a scripted light, a fired trigger, the heads-up display, a shader uniform and a
    // weapon value. The demo's enemies have no shot pictures and no sounds of their own, and the level
    // merges no decoration: enemy shots, sounds and merged decorations have their own tests.
    void PlayALittle()
    {
        Map& level = Level();
        Enemy* live = Find([](const Enemy& e) { return e.kind != EntityKind::kDecoration; });
        ASSERT_NE(live, nullptr);
        live->ai->alerted = true;
        live->variables["seen"] = "twice over";
        Enemy* dead = Find([&](const Enemy& e) { return e.kind != EntityKind::kDecoration && &e != live; });
        ASSERT_NE(dead, nullptr);
        dead->health = 0;
        dead->deathStarted = true;
        dead->SetState("DEAD", true, false);
        dead->ai->explosionDone = dead->ai->dropDone = true;
        Enemy* broken = Find([](const Enemy& e) { return e.kind == EntityKind::kDecoration && e.shootable; });
        ASSERT_NE(broken, nullptr);
        broken->health = 0;
        broken->SetState("DEAD", true, false);
        broken->ai->explosionDone = broken->ai->dropDone = true;
        ASSERT_GE(level.pickups.size(), 2u);
        level.pickups.front()->taken = true;

        ASSERT_GE(store->weapons.size(), 2u);
        Texture& shotPicture = store->weapons[1]->projectileTextures[0];
        if (shotPicture.getSize() == sf::Vector2u())
            shotPicture.create(4, 4);
        Weapon* gun = &level.player->weapons[1];
        auto mine = std::make_unique<Projectile>(gun->projectileTextures[0], 8.0f, 384.0f, 12.0f);
        mine->position = level.player->position;
        mine->direction = {1.0f, 0.0f, 0.0f};
        mine->weaponIndex = static_cast<int32_t>(gun - level.player->weapons.data());
        mine->owner = level.player.get();
        level.projectiles.push_back(std::move(mine));

        ASSERT_FALSE(level.doors.empty());
        level.doors.front()->Open();
        ASSERT_FALSE(level.lights.empty());
        level.lights[0]->range = 0.0f;
        ASSERT_NE(AddLight(96.0f, 32.0f, 96.0f, 40.0f, 255, 128, 0, 255), nullptr);
        ASSERT_FALSE(level.cellTriggers.empty());
        level.firedCellTriggers.push_back(level.cellTriggers.front());
        level.cellTriggers.erase(level.cellTriggers.begin());

        store->hudTexts["Hint"] = {"two words", 14.0f, 0.5f, 0.75f, 2.0f, sf::Color(255, 128, 0), false};
        store->shaderUniforms["default"].floats["strength"] = 0.75f;
        store->weapons[0]->damage += 3;
    }

    std::optional<ScopedDataFolder> demo_;
};

TEST_F(CourtyardRoundTripTest, ASavedGameLoadedAndSavedAgainWritesTheSameFile)
{
    PlayALittle();

    for (GameState* from : {static_cast<GameState*>(&world), static_cast<GameState*>(&vn)}) {
        SCOPED_TRACE(from == &world ? "from the world" : "from a scene");
        menu.returnTo = from;
        ASSERT_TRUE(TheMenu().SaveGame(SaveLevelTest::kSlot));
        const std::string first = ReadFileBytes(SaveLevelTest::kSlot);
        ClearLog();
        ASSERT_TRUE(TheMenu().LoadGame(SaveLevelTest::kSlot)) << LogText();
        EXPECT_EQ(LogText(), "");
        ASSERT_TRUE(TheMenu().SaveGame(SaveLevelTest::kSlot));
        const std::string second = ReadFileBytes(SaveLevelTest::kSlot);
        EXPECT_EQ(SaveLevelTest::WithoutNextNumbers(second), SaveLevelTest::WithoutNextNumbers(first));
        EXPECT_NE(second, first) << "the next object and sound numbers grow with each load";
    }
}

TEST_F(CourtyardRoundTripTest, ALoadLeavesTheSavedObjectsAloneInTheLevel)
{
    PlayALittle();
    Map* level = &Level();
    const auto standing = [](const Map& map) {
        return std::count_if(map.entities.begin(), map.entities.end(), [](const auto& e) { return !e->removed; });
    };
    const auto lying = [](const Map& map) {
        return std::count_if(map.pickups.begin(), map.pickups.end(), [](const auto& p) { return !p->taken; });
    };
    const auto objects = standing(*level);
    const auto pickups = lying(*level);
    ASSERT_TRUE(TheMenu().SaveGame(SaveLevelTest::kSlot));
    const std::string first = ReadFileBytes(SaveLevelTest::kSlot);
    ASSERT_TRUE(TheMenu().LoadGame(SaveLevelTest::kSlot)) << LogText();
    level = &Level();
    // Before any update of the level (a scene over it keeps it from updating): the map's own objects
    // are not standing, drawn or counted beside the saved ones.
    EXPECT_EQ(level->entities.size(), static_cast<std::size_t>(objects));
    EXPECT_EQ(standing(*level), objects);
    EXPECT_EQ(level->pickups.size(), static_cast<std::size_t>(pickups));
    ASSERT_TRUE(TheMenu().SaveGame(SaveLevelTest::kSlot));
    EXPECT_EQ(SaveLevelTest::WithoutNextNumbers(ReadFileBytes(SaveLevelTest::kSlot)),
              SaveLevelTest::WithoutNextNumbers(first));
}

}  // namespace
