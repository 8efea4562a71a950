// Enemies made from their definitions over files on disk: the first creation in a level loads the
// definition's images and sounds, later ones share them; the model entry decides model, height,
// yaw and shadow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/log.h"
#include "entities/enemy/enemy.h"
#include "entities/factory/map_object_factory.h"
#include "entities/map_object_creators.h"
#include "entities/shadow/flat_shadow.h"
#include "entities/shadow/towel_shadow.h"
#include "object_creation_fixture.h"

namespace {

TEST_F(ObjectCreationTest, AnEnemyWithoutItsFirstImageIsNotMade)
{
    EnemyInfo& wisp = AddEnemy("Wisp");
    EnemyInfo& hollow = AddEnemy("Hollow");
    hollow.statesFileFound = true;  // a ".states" file that names no image
    const std::size_t circles = world.circles.size();
    EXPECT_EQ(CreateEnemy(*map, wisp.id, 0, 96, 160), nullptr);
    EXPECT_EQ(CreateEnemy(*map, hollow.id, 0, 96, 160), nullptr);
    EXPECT_EQ(CreateEnemy(*map, 7, 0, 96, 160), nullptr);
    EXPECT_TRUE(map->entities.empty());
    EXPECT_EQ(world.circles.size(), circles);
}

TEST_F(ObjectCreationTest, SecondImagesEndAtTheFirstMissingOne)
{
    EnemyInfo& wisp = AddEnemy("Wisp");
    for (const char* file : {"Wisp0.png", "Wisp0b.png", "Wisp1.png", "Wisp2.png", "Wisp2b.png"})
        WritePicture(std::string("Sprites/Enemies/") + file);
    ASSERT_NE(CreateEnemy(*map, wisp.id, 0, 96, 160), nullptr);
    ASSERT_EQ(wisp.frameTextures.size(), 13u);
    EXPECT_NE(wisp.frameTextures[1], nullptr);
    EXPECT_EQ(wisp.frameTextures[3], nullptr);  // kept as an empty slot
    EXPECT_EQ(wisp.secondFrameTextures.size(), 1u);
}

// An enemy whose attack throws projectiles without their picture throws nothing: the log names the
// picture once, whatever the number of enemies or levels; an enemy that throws none, or whose
// picture is there, adds no line.
TEST_F(ObjectCreationTest, AThrowerWithoutItsProjectilePictureIsNamedOnce)
{
    struct Case {
        const char* name;
        bool ranged, throws, picture;
        const char* line;  // the expected line, or "" for none
    };
    const Case cases[] = {
        {"Wisp", true, true, false,
         "\"Enemies.dat\": enemy \"Wisp\" throws projectiles, but the picture \"Sprites/Enemies/WispProjectile.png\" is missing; "
         "its attacks throw nothing\n"},
        {"Ghost", true, true, true, ""},
        {"Archer", true, false, false, ""},  // its attack is a shot, not a projectile
        {"Biter", false, true, false, ""},   // a melee enemy throws nothing whatever its flag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        EnemyInfo& info = AddEnemy(c.name);
        info.ranged = c.ranged;
        info.projectileAttack = c.throws;
        WritePicture(std::string("Sprites/Enemies/") + c.name + "0.png");
        if (c.picture)
            WritePicture(std::string("Sprites/Enemies/") + c.name + "Projectile.png", 8, 8);
        for (int level = 0; level < 2; ++level) {
            info.UnloadAssets();  // a level change hands the assets back; the next level loads them again
            ASSERT_NE(CreateEnemy(*map, info.id, 0, 96, 160), nullptr);
            ASSERT_NE(CreateEnemy(*map, info.id, 0, 160, 160), nullptr);
        }
        const std::string log = LogText();
        const std::string line = c.line;
        if (line.empty()) {
            EXPECT_EQ(log.find("Projectile"), std::string::npos) << log;
        } else {
            const std::size_t at = log.find(line);
            EXPECT_NE(at, std::string::npos) << log;
            EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
        }
    }
}

// A later picture that is missing leaves its frames showing the one before it: the enemy is made,
// and one line per definition lists what is missing, by the names its maker wrote or would write.
// A lone first picture without a states file serves every frame and is named nowhere.
TEST_F(ObjectCreationTest, MissingLaterPicturesAreListedOnceADefinition)
{
    struct Case {
        const char* name;
        std::vector<std::string> stateImages;  // empty: no states file, pictures NAME0 to NAME12
        std::vector<std::string> written;
        const char* list;  // the expected list, or "" for no line
    };
    const Case cases[] = {
        {"Grunt", {}, {"Grunt0", "Grunt1", "Grunt2", "Grunt3", "Grunt4", "Grunt6", "Grunt7", "Grunt8", "Grunt9", "Grunt10",
                       "Grunt11"},
         "Grunt5.png, Grunt12.png"},
        {"Wisp", {"WispFloat", "WispBite", "WispFall"}, {"WispFloat", "WispFall"}, "WispBite.png"},
        {"Ghost", {"GhostA", "GhostB"}, {"GhostA", "GhostB"}, ""},
        {"Statue", {}, {"Statue0"}, ""},  // one picture serving every frame is no gap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLog();
        EnemyInfo& info = AddEnemy(c.name);
        info.statesFileFound = !c.stateImages.empty();
        info.imageNames = c.stateImages;
        for (const std::string& picture : c.written)
            WritePicture("Sprites/Enemies/" + picture + ".png");
        for (int level = 0; level < 2; ++level) {
            info.UnloadAssets();
            ASSERT_NE(CreateEnemy(*map, info.id, 0, 96, 160), nullptr);
            ASSERT_NE(CreateEnemy(*map, info.id, 0, 160, 160), nullptr);
        }
        const std::string log = LogText();
        if (std::string(c.list).empty()) {
            EXPECT_EQ(log.find("missing"), std::string::npos) << log;
            continue;
        }
        const std::string line = "\"Enemies.dat\": enemy \"" + std::string(c.name)
                                 + "\": pictures missing under \"Sprites/Enemies/\": " + c.list
                                 + "; each frame of them shows the picture before it\n";
        const std::size_t at = log.find(line);
        EXPECT_NE(at, std::string::npos) << log;
        EXPECT_EQ(log.find(line, at + 1), std::string::npos) << log;
    }
}

TEST_F(ObjectCreationTest, EnemiesOfADefinitionShareItsAssetsButNotTheirStateSounds)
{
    EnemyInfo& wisp = AddEnemy("Wisp");
    wisp.statesFileFound = true;
    wisp.imageNames = {"WispFloat"};
    wisp.soundNames = {"Hum"};
    for (const char* name : {"IDLE", "DRIFT"}) {
        EntityState state;
        state.name = name;
        state.frames.emplace_back();
        wisp.states.emplace(name, state);
    }
    wisp.health = 30;
    wisp.speed = 64;
    wisp.radius = 14;
    wisp.dropType = 3;
    WritePicture("Sprites/Enemies/WispFloat.png", 70, 200);
    WriteTone("Sounds/Hum.wav", TestTone{});
    WriteTone("Sounds/WispAct.wav", TestTone{});

    auto* first = dynamic_cast<Enemy*>(CreateMapObject(*map, 1, wisp.id, 96, 160));
    ASSERT_NE(first, nullptr);
    const Texture* image = wisp.frameTextures.at(0).get();
    Enemy* second = CreateEnemy(*map, wisp.id, 4, 32, 32);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(wisp.frameTextures.at(0).get(), image);  // nothing loaded again

    EXPECT_EQ(first->position, sf::Vector3f(96, 0, -160));
    EXPECT_EQ(first->spawnType, 1);
    EXPECT_EQ(first->mapCode, -1);
    EXPECT_EQ(second->mapCode, 4);
    for (Enemy* enemy : {first, second}) {
        EXPECT_EQ(enemy->spriteTextures, &wisp.frameTextures);
        EXPECT_EQ(enemy->actSound, wisp.sightSound);
        ASSERT_EQ(enemy->sounds.size(), 1u);
        EXPECT_NE(enemy->sounds[0], nullptr);
        EXPECT_NE(enemy->sounds[0], wisp.stateSounds.at(0));
        ASSERT_NE(enemy->currentState, nullptr);
        EXPECT_EQ(enemy->currentState->name, "IDLE");
        EXPECT_EQ(enemy->states.front().name, "DRIFT");
    }
    EXPECT_NE(wisp.sightSound, nullptr);
    EXPECT_NE(first->sounds[0], second->sounds[0]);

    EXPECT_EQ(first->health, 30);
    EXPECT_EQ(first->walkSpeed, 64.0f);
    EXPECT_EQ(first->dropType, 3);
    EXPECT_FLOAT_EQ(first->width, 70 * 0.428571f);
    EXPECT_FLOAT_EQ(first->height, 200 * 0.4f);
    EXPECT_TRUE(first->flatViewDistance);  // taller than 58
    auto* circle = dynamic_cast<Collision::CollisionCircle*>(first->shape);
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->radius, 14.0f);
    EXPECT_EQ(circle->position, sf::Vector3f(96, 0, 160));
    EXPECT_EQ(circle->group, 1);
    EXPECT_EQ(circle->owner, first);
    // A sprite enemy keeps the billboard and drops the model controller.
    EXPECT_NE(first->GetController("ENEMYFACEBILLBOARD"), nullptr);
    EXPECT_EQ(first->GetController("ENEMYMODEL"), nullptr);
}

TEST_F(ObjectCreationTest, EnemyModelEntriesDecideModelHeightYawAndShadow)
{
    settings.drawshadows = true;
    settings.shadowstype = 0;
    WriteModel("orb");
    struct Case {
        const char* name;
        const char* file;  // null: no entry
        bool model;
        float yaw;
        bool shadow;
    };
    const Case cases[] = {
        {"Plain", nullptr, false, 0.0f, false},
        {"NoModel", "none", false, 0.0f, false},
        {"Broken", "missing", false, 90.0f, false},
        {"Orb", "orb", true, 90.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnemyInfo& info = AddEnemy(c.name);
        WritePicture(std::string("Sprites/Enemies/") + c.name + "0.png", 20, 40);
        if (c.file)
            AddModel(store->enemyModels, c.name, c.file).scale = 2.0f;
        draws = {0, 0, 25};  // the AI's first attack wait and look delay, then the yaw
        Enemy* enemy = CreateEnemy(*map, info.id, 0, 96, 160);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->model != nullptr, c.model);
        EXPECT_FLOAT_EQ(enemy->rotation.y, c.yaw);
        EXPECT_EQ(enemy->GetController("BLOBSHADOW") != nullptr, c.shadow);
        EXPECT_EQ(enemy->shadow != nullptr, c.shadow);
        EXPECT_EQ(enemy->GetController("ENEMYFACEBILLBOARD") != nullptr, !c.model);
        EXPECT_EQ(enemy->GetController("ENEMYMODEL") != nullptr, c.model);
        const bool entry = c.file && std::string(c.file) != "none";
        EXPECT_EQ(enemy->states.front().firstFrameAtStateRate, entry);
        if (!entry)
            EXPECT_FLOAT_EQ(enemy->height, 40 * 0.4f);  // the sprite's
        else if (!c.model)
            EXPECT_EQ(enemy->height, 32.0f);
        else
            EXPECT_FLOAT_EQ(enemy->height, 2.0f * enemy->model->GetHeight());
        EXPECT_EQ(enemy->shape->height, enemy->height);
    }
}

TEST_F(ObjectCreationTest, TheShadowKindFollowsShadowsType)
{
    WriteModel("orb");
    EnemyInfo& info = AddEnemy("Orb");
    WritePicture("Sprites/Enemies/Orb0.png");
    ModelInfo& entry = AddModel(store->enemyModels, "Orb", "orb");
    entry.shadowDistance = 48.6f;
    entry.shadowScale = 2.0f;
    struct Case {
        bool draw;
        int type;
        bool simple;
        const char* name;  // null: no shadow
        int32_t kind;
        bool entityFormZ;
    };
    const Case cases[] = {
        {true, 0, false, "BLOBSHADOW", 1, false},  {true, 1, false, "FLATSHADOW", 2, true},
        {true, 2, false, "TOWELSHADOW", 3, false}, {true, 2, true, "BLOBSHADOW", 1, false},
        {true, 3, false, nullptr, 0, false},       {false, 0, false, nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.draw << " " << c.type << " " << c.simple);
        settings.drawshadows = c.draw;
        settings.shadowstype = c.type;
        settings.simpleenemiesshadows = c.simple;
        Enemy* enemy = CreateEnemy(*map, info.id, 0, 96, 160);
        ASSERT_NE(enemy, nullptr);
        auto* shadow = dynamic_cast<ShadowController*>(enemy->shadow);
        if (c.name == nullptr) {
            EXPECT_EQ(enemy->shadow, nullptr);
            continue;
        }
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->name, c.name);
        EXPECT_EQ(shadow->kindCode, c.kind);
        EXPECT_EQ(shadow->entityFormZ, c.entityFormZ);
        EXPECT_EQ(enemy->controllers.back(), enemy->shadow);
        if (auto* towel = dynamic_cast<TowelShadowController*>(shadow)) {
            EXPECT_EQ(towel->viewDistance, -48.0f);
            EXPECT_EQ(towel->sizeFactor, 6.0f);
            EXPECT_EQ(towel->model, enemy->model);
        }
        if (auto* flat = dynamic_cast<FlatShadowController*>(shadow)) {
            EXPECT_EQ(flat->model, enemy->model);
        }
    }
}

TEST_F(ObjectCreationTest, SpawnedObjectsStayAtTheHeightGivenWithTheirShape)
{
    EnemyInfo& wisp = AddEnemy("Wisp");
    WritePicture("Sprites/Enemies/Wisp0.png");
    Entity* enemy = SpawnMapObject(*map, 1, wisp.id, 96, 64, 160);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->position, sf::Vector3f(96, 64, -160));
    EXPECT_FALSE(enemy->snapToLayer);
    EXPECT_EQ(enemy->spawnType, 1);
    ASSERT_NE(enemy->shape, nullptr);
    EXPECT_EQ(enemy->shape->position, sf::Vector3f(96, 64, 160));
}

}  // namespace
