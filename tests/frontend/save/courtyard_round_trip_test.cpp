#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "definitions/records/entity_info.h"
#include "entities/decoration/decoration.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "script/script_engine.h"
#include "frontend/save/save_level_fixture.h"
#include "frontend/save/saved_game.h"
#include "frontend/save/saved_player.h"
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
        // As the game does at start: a level build names trigger scenes no loaded script answers.
        engine.LoadAllScripts();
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

// The level's objects by placement number: enemies and decorations with whether they still stand
// (health above 0), and the pickups lying.
struct Census {
    std::vector<std::pair<int32_t, bool>> objects;
    std::vector<int32_t> pickups;
    bool operator==(const Census&) const = default;
};

// "objects 2+ 3- pickups 4 7" in a failure: + stands, - lies broken or dead.
void PrintTo(const Census& census, std::ostream* out)
{
    *out << "objects";
    for (const auto& [code, standing] : census.objects)
        *out << ' ' << code << (standing ? '+' : '-');
    *out << " pickups";
    for (const int32_t code : census.pickups)
        *out << ' ' << code;
}

Census Count(const Map& level)
{
    Census census;
    for (const auto& entity : level.entities)
        if (!entity->removed)
            census.objects.emplace_back(entity->mapCode, entity->health > 0);
    for (const auto& pickup : level.pickups)
        if (!pickup->taken)
            census.pickups.push_back(pickup->mapCode);
    std::sort(census.objects.begin(), census.objects.end());
    std::sort(census.pickups.begin(), census.pickups.end());
    return census;
}

bool Holds(const Census& census, int32_t mapCode, bool standing)
{
    return std::find(census.objects.begin(), census.objects.end(), std::pair(mapCode, standing))
           != census.objects.end();
}

TEST_F(CourtyardRoundTripTest, ASavedGameLoadedAndSavedAgainWritesTheSameFile)
{
    PlayALittle();

    for (GameState* from : {static_cast<GameState*>(&world), static_cast<GameState*>(&vn)}) {
        SCOPED_TRACE(from == &world ? "from the world" : "from a scene");
        menu.returnTo = from;
        CurrentGameState = &menu;  // the Save page of the menu opened there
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

// Through the game's own paths: a blow kills an enemy, others break the urn and the barrel, a script
// deletes a second enemy, a pickup is taken, and the level plays on until the deaths have run and
// what left is gone. Loaded over the level started afresh, where every one of them stands again,
// the game brings none of them back, and they stay so while the level runs on.
TEST_F(CourtyardRoundTripTest, WhatWasKilledBrokenDeletedOrTakenStaysSoAfterALoad)
{
    gSettings->godMode = true;  // the enemies the level wakes may not end the player
    Map* level = &Level();
    Enemy* killed = Find([](const Enemy& e) { return e.kind != EntityKind::kDecoration; });
    ASSERT_NE(killed, nullptr);
    Enemy* deleted = Find([&](const Enemy& e) { return e.kind != EntityKind::kDecoration && &e != killed; });
    ASSERT_NE(deleted, nullptr);
    // The urn stays as shards; the barrel, a model without broken pictures, leaves at its death.
    std::vector<Enemy*> broken;
    for (const auto& entity : level->entities)
        if (auto* decoration = dynamic_cast<Decoration*>(entity.get()); decoration && decoration->shootable)
            broken.push_back(decoration);
    ASSERT_GE(broken.size(), 2u);
    ASSERT_FALSE(level->pickups.empty());
    Pickup& taken = *level->pickups.front();
    const int32_t killedCode = killed->mapCode, deletedCode = deleted->mapCode, takenCode = taken.mapCode;
    std::vector<int32_t> brokenCodes;

    killed->TakeDamage(killed->health, false, 0);
    for (Enemy* decoration : broken) {
        brokenCodes.push_back(decoration->mapCode);
        decoration->TakeDamage(decoration->health, false, 0);
    }
    const auto cell = [](float v) { return std::to_string(static_cast<int>(std::floor(v / 64.0f))); };
    engine.Execute("entity",
                   {"delete", cell(deleted->position.x), cell(-deleted->position.z), cell(deleted->position.y)});
    ASSERT_TRUE(deleted->removed);
    taken.position = {level->player->position.x, level->player->position.y, -level->player->position.z};
    const auto play = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f)
            level->Update(0.05f);
    };
    play(3.0f);
    const Census played = Count(*level);
    ASSERT_TRUE(Holds(played, killedCode, false));
    ASSERT_FALSE(Holds(played, deletedCode, true) || Holds(played, deletedCode, false));
    for (const int32_t code : brokenCodes)
        ASSERT_FALSE(Holds(played, code, true)) << code;
    ASSERT_EQ(std::count(played.pickups.begin(), played.pickups.end(), takenCode), 0);
    ASSERT_TRUE(TheMenu().SaveGame(SaveLevelTest::kSlot));

    LoadLevel(world.currentLevel, false);
    level = &Level();
    const Census fresh = Count(*level);
    for (const int32_t code : brokenCodes)
        ASSERT_TRUE(Holds(fresh, code, true)) << code;
    ASSERT_TRUE(Holds(fresh, killedCode, true) && Holds(fresh, deletedCode, true));
    ASSERT_EQ(std::count(fresh.pickups.begin(), fresh.pickups.end(), takenCode), 1);
    ClearLog();
    ASSERT_TRUE(TheMenu().LoadGame(SaveLevelTest::kSlot)) << LogText();
    level = &Level();
    EXPECT_EQ(Count(*level), played);
    // Nothing rises, breaks or drops a second time as the level runs on.
    play(3.0f);
    EXPECT_EQ(Count(*level), played);
}

// Every count line of a saved game played a little, each raised by one: the lines after it are
// then of another kind than it counts, and the load refuses the file with one line naming a line,
// before it changes anything.
TEST_F(CourtyardRoundTripTest, ACountLineRaisedByOneRefusesTheFileAndLeavesTheGame)
{
    PlayALittle();
    Level().player->weapons[0].variables["shots"] = "4";
    ASSERT_GE(engine.scripts.size(), 2u);
    auto script = engine.scripts.begin();
    script->second.localVariables = {{"first", "1"}, {"second", "two words"}};
    (++script)->second.localVariables = {{"only", "x"}};
    store->shaderUniforms["default"].ints["steps"] = 3;
    store->shaderUniforms["default"].vec2s["wind"] = {0.5f, 1.0f};
    store->shaderUniforms["default"].textures["noise"] = "Textures/None.png";
    Map* level = &Level();
    ASSERT_TRUE(TheMenu().SaveGame(SaveLevelTest::kSlot));
    const std::string saved = ReadFileBytes(SaveLevelTest::kSlot);

    SavedGame game;
    std::string error;
    ASSERT_TRUE(ParseSavedGame(saved, {&store->levels, true, &engine, SavedWeaponSlots()}, game, error)) << error;
    // Blocks 8, 9, 13 to 21, 23, 24 with one per script, 26 with seven per record, 27 and 28.
    EXPECT_GE(game.countLines.size(), 30u);
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = saved.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(saved.substr(start, end - start));
    std::string firstScript = engine.scripts.begin()->first;
    for (const auto& [name, script] : engine.scripts)
        firstScript = std::min(firstScript, name);
    for (const int64_t number : game.countLines) {
        std::string& line = lines[static_cast<std::size_t>(number - 1)];
        SCOPED_TRACE("line " + std::to_string(number) + ": " + line);
        const std::string count = line;
        line = std::to_string(std::stoull(count) + 1);
        std::string raised;
        for (const std::string& each : lines)
            raised += each + "\n";
        line = count;
        WriteFileBytes("Saves/Raised.save", raised);
        ClearLog();
        EXPECT_FALSE(TheMenu().LoadGame("Saves/Raised.save"));
        const std::string log = LogText();
        EXPECT_EQ(log.rfind("Failed to load game from \"Saves/Raised.save\": line ", 0), 0u) << log;
        // The scripts' names and variables are free texts that the lines after them can pass for: the
        // refusal of their count names the count.
        if (count == std::to_string(engine.scripts.size()) && lines[static_cast<std::size_t>(number)] == firstScript) {
            EXPECT_NE(log.find(": line " + std::to_string(number) + ": expected the count of the "), std::string::npos)
                << log;
        }
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        ASSERT_EQ(&Level(), level);
        ASSERT_TRUE(TheMenu().SaveGame("Saves/After.save"));
        ASSERT_EQ(ReadFileBytes("Saves/After.save"), saved);
    }
}

}  // namespace
