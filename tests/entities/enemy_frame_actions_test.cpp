// The enemy's own frame actions, fired from its frames and run by its AI update on a small level:
// health, position and model actions, explosions, spawned objects and particles.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/pack/file_exists.h"
#include "definitions/records/entity_info.h"
#include "entities/projectile/explosion.h"
#include "entities/effects/particle.h"
#include "entities/enemy/enemy.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "media/mesh/mesh.h"
#include "media/models/md3.h"
#include "media/models/model_info.h"
#include "small_level.h"
#include "support/empty_game_resources.h"
#include "support/image_bytes.h"
#include "support/scoped_data_folder.h"

namespace {

// Drives frame actions through a real enemy and checks what they leave in the enemy, the map, the
// resource store and the log. Fire wraps one action in a throwaway state and Play runs a single
// update over it, so a test can read the result as soon as the call returns. The tests own their
// enemies, while explosions, spawned entities and particles stay in the fixture's map and outlive
// one pass of a case loop. Entity positions hold z as the negated distance along the rows, whereas
// the player and the collision shapes hold it positive. Random numbers come from the level's queue
// of draws, which the particle tests fill beforehand.
std::unique_ptr<Texture> SmallTexture()
{
    sf::Image image;
    image.create(4, 4, sf::Color::White);
    auto texture = std::make_unique<Texture>();
    texture->loadFromImage(image);
    return texture;
}

// GoogleTest builds a new instance for each test, so the level, the store and the state counter
// start afresh. The file lookup answers do not, which is why the data folder and AddFile take care
// of them.
class EnemyFrameActions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body, which relies on a loaded map, but TearDown
        // still runs.
        ASSERT_TRUE(level.Ready());
        store.Open(level.settings);
        level.settings.drawblood = false;
        // The player stands 100 units further along the rows than the enemies.
        level.player().position = {96.0f, 0.0f, 260.0f};
    }
    void TearDown() override { store.Close(); }

    // A sprite enemy at column 1.5, row 2.5 on the ground.
    std::unique_ptr<Enemy> MakeEnemy()
    {
        auto enemy = std::make_unique<Enemy>(nullptr, 1.0f);
        // A cell is 64 units wide: 1.5 * 64 = 96 along x and 2.5 * 64 = 160 along the rows,
        // negated for an entity. The player's z of 260 is in the positive form, which puts it 260
        // - 160 = 100 units away.
        enemy->position = {96.0f, 0.0f, -160.0f};
        return enemy;
    }

    // Enters a new looping state whose frames after a first plain one carry the given actions (10
    // frames a second) and runs one update of `seconds`, which fires that many frames' actions.
    void Play(Enemy& enemy, std::vector<StateFrame> frames, float seconds)
    {
        // Actions fire for the frames that the update advances into, so the plain frame takes the
        // starting place and the caller's first action sits on frame 1.
        frames.insert(frames.begin(), Frame(0, 10.0f));
        // A new name for each call keeps a second Play on the same enemy from meeting the frames
        // of the first.
        const std::string name = "ACT" + std::to_string(++states_);
        enemy.AddState(name, std::move(frames), "", false);
        enemy.SetState(name, true, false);
        enemy.Update(seconds);
    }
    void Fire(Enemy& enemy, ActionOpcode opcode, std::vector<std::string> params)
    {
        // At 10 frames a second each frame lasts 0.1 s, so 0.15 s enters frame 1 halfway and stops
        // short of 0.2 s, where the state would loop. The action therefore fires exactly once.
        Play(enemy, {Frame(1, 10.0f, opcode, std::move(params))}, 0.15f);
    }

    void AddFile(const std::string& relative)
    {
        WriteFileBytes(level.dir.Path() / "Data" / relative, PngBytes(4, 4));
        // An earlier lookup may have stored the answer that the file is absent. The refresh
        // replaces it, so a file added in the middle of a test is visible from here on.
        FileExists(DataFolder + relative, FileLookup::DataSource, ExistsMode::Refresh);
    }

    // The map's list also keeps particles that are dead, so its size says nothing about how many
    // are in flight. The pointers are borrowed from the map and must not be kept past a change to
    // that list.
    std::vector<const Particle*> LiveParticles()
    {
        std::vector<const Particle*> live;
        for (const auto& particle : level.worldState.map->particles)
            if (!particle->dead)
                live.push_back(particle.get());
        return live;
    }

    Map& map() { return *level.worldState.map; }

    // Must stay declared before the data folder, whose initializer reads this level's directory;
    // members are built in the order of declaration and destroyed in reverse.
    SmallLevel level;
    // By its absolute path: the file-existence cache keys on the path and outlives a test.
    ScopedDataFolder data{(level.dir.Path() / "Data").string() + "/"};
    EmptyGameResources store;
    // Raised before use, so the first state a test plays is "ACT1"; the test of the death check
    // relies on that name.
    int states_ = 0;
};

TEST_F(EnemyFrameActions, CheckPosStoresTheGridPositionWithSixDecimals)
{
    auto enemy = MakeEnemy();
    // The parameters name the variables to write, they are not values to read. With 64 units to a
    // cell, 96 gives 1.5 and the negated z of 160 gives 2.5.
    Fire(*enemy, ActionOpcode::CHECKPOS, {"col", "row", "storey"});
    EXPECT_EQ(enemy->variables["col"], "1.500000");
    EXPECT_EQ(enemy->variables["row"], "2.500000");
    EXPECT_EQ(enemy->variables["storey"], "0.000000");
}

TEST_F(EnemyFrameActions, HealthActionsEvaluateTruncateAndSaturate)
{
    struct Case {
        ActionOpcode opcode;
        std::string value;
        int32_t before;
        int32_t after;
    };
    // Values are cut toward zero and held to the 32-bit range before use: "7.9" sets 7, and "10.5"
    // heals 50 to 60. Health is capped at 100 from above, so 500 and 1e30 both end there, but not
    // from below, so -1e30 stays at INT32_MIN. With v at 40, HURT takes 50 down to 10.
    const std::vector<Case> cases = {
        {ActionOpcode::SETHP, "500", 50, 100},         {ActionOpcode::SETHP, "$v", 50, 40},
        {ActionOpcode::SETHP, "7.9", 50, 7},           {ActionOpcode::SETHP, "1e30", 50, 100},
        {ActionOpcode::SETHP, "-1e30", 50, INT32_MIN}, {ActionOpcode::HEAL, "10.5", 50, 60},
        {ActionOpcode::HEAL, "1e30", 50, 100},         {ActionOpcode::HURT, "$v", 50, 10},
    };
    for (const Case& c : cases) {
        auto enemy = MakeEnemy();
        enemy->health = c.before;
        enemy->variables["v"] = "40";
        Fire(*enemy, c.opcode, {c.value, "0", "0"});
        EXPECT_EQ(enemy->health, c.after) << static_cast<int>(c.opcode) << " " << c.value;
    }
}

TEST_F(EnemyFrameActions, SetHpZeroTurnsTheEnemyToDeathOnItsNextUpdate)
{
    auto enemy = MakeEnemy();
    Fire(*enemy, ActionOpcode::SETHP, {"0", "0", "0"});
    EXPECT_EQ(enemy->health, 0);
    EXPECT_EQ(enemy->currentState->name, "ACT1") << "the death check ran before the action";
    // So short an update enters no new frame (0.15 + 0.01 s is still within frame 1), so the turn
    // to "DEATH" comes from the health check alone.
    enemy->Update(0.01f);
    EXPECT_EQ(enemy->currentState->name, "DEATH");
}

TEST_F(EnemyFrameActions, HurtZeroStillHurtsAndAlertsTheEnemy)
{
    // The weapon in hand does 5 damage, so an action that fell back on it for a zero would leave
    // 95 health instead of 100.
    Player& player = level.player();
    player.currentWeapon = 2;
    player.weapons[2].damage = 5;
    auto enemy = MakeEnemy();
    Fire(*enemy, ActionOpcode::HURT, {"0", "0", "0"});
    EXPECT_EQ(enemy->health, 100);
    EXPECT_EQ(enemy->currentState->name, "HURT");
    EXPECT_TRUE(enemy->ai->alerted);
}

TEST_F(EnemyFrameActions, MoveGoesAlongTheYawAndTakesTheShapeAlong)
{
    auto enemy = MakeEnemy();
    enemy->rotation.y = 90.0f;
    enemy->variables["far"] = "10";
    // Enemy and circle point at each other, and the circle takes the same place with z positive.
    // The move has to update both, or the enemy would be drawn in one place and collide in
    // another.
    Collision::CollisionCircle* circle = level.world().AddCircle(16.0f, 32.0f);
    circle->owner = enemy.get();
    circle->SetPosition(96.0f, 0.0f, 160.0f, true);
    level.world().AddToGrid(circle, Collision::kGroupEnemies);
    enemy->shape = circle;
    // The order is side, up, forward: 4 along +x, 5 up and 10 from the variable along +z, which
    // takes z from -160 to -150 and the circle's from 160 to 150.
    Fire(*enemy, ActionOpcode::MOVE, {"4", "5", "$far"});
    // Forward turns to +z (entity form) at yaw 90; the side to +x.
    EXPECT_NEAR(enemy->position.x, 96.0f + 4.0f, 0.01f);
    EXPECT_NEAR(enemy->position.z, -160.0f + 10.0f, 0.01f);
    EXPECT_FLOAT_EQ(enemy->position.y, 5.0f);
    EXPECT_NEAR(circle->position.x, enemy->position.x, 0.01f);
    EXPECT_NEAR(circle->position.z, -enemy->position.z, 0.01f);
    EXPECT_FLOAT_EQ(circle->position.y, 5.0f);
    // The enemy goes while the circle it points to still exists; clearing the world first could
    // leave it with a dangling shape.
    enemy.reset();
    level.world().Clear();
}

TEST_F(EnemyFrameActions, ModelActionsTurnOnlyAModelAndAcceptModesZeroToThree)
{
    Model model;
    ModelInfo info;
    info.yawOffset = 90.0f;
    model.definition = &info;
    struct Case {
        std::string mode;
        int32_t after;
    };
    // Each case starts from mode 1. "3.9" is cut to 3 and accepted, while 4, -1 and 1e30 fall
    // outside 0 to 3 and leave the 1 in place rather than being clamped.
    for (const Case& c : std::vector<Case>{{"2", 2}, {"3.9", 3}, {"0", 0}, {"4", 1}, {"-1", 1}, {"1e30", 1}}) {
        auto enemy = MakeEnemy();
        enemy->model = &model;
        enemy->rotationMode = 1;
        Fire(*enemy, ActionOpcode::ROTMODE, {c.mode, "0", "0"});
        EXPECT_EQ(enemy->rotationMode, c.after) << c.mode;
    }

    auto enemy = MakeEnemy();
    enemy->model = &model;
    // The first turn starts from the model's offset: 90 + 10 = 100. The second adds only its own
    // 10, and SETYAW then replaces the sum without any offset.
    Fire(*enemy, ActionOpcode::ADDYAW, {"10", "0", "0"});
    EXPECT_FLOAT_EQ(enemy->fixedYaw, 100.0f) << "the model's own yaw, once";
    Fire(*enemy, ActionOpcode::ADDYAW, {"10", "0", "0"});
    EXPECT_FLOAT_EQ(enemy->fixedYaw, 110.0f);
    Fire(*enemy, ActionOpcode::SETYAW, {"5", "0", "0"});
    EXPECT_FLOAT_EQ(enemy->fixedYaw, 5.0f);
    EXPECT_TRUE(enemy->fixedYawSet);

    // Without a model both actions leave the enemy as it was made.
    auto sprite = MakeEnemy();
    Fire(*sprite, ActionOpcode::ROTMODE, {"2", "0", "0"});
    Fire(*sprite, ActionOpcode::SETYAW, {"5", "0", "0"});
    EXPECT_EQ(sprite->rotationMode, 0);
    EXPECT_FALSE(sprite->fixedYawSet);
}

TEST_F(EnemyFrameActions, ModelTextureTakesTheVariableIntoThePathAndItsFlaggedCompanions)
{
    // The emissive companion exists on disk too, so it is the flag of 0 and not a missing file
    // that keeps it from being used below.
    for (const char* file : {"Textures/Skin7.png", "Textures/Skin7_normal.png", "Textures/Skin7_emissive.png"})
        AddFile(file);
    const std::unique_ptr<Texture> loaded = SmallTexture();
    MD3 model;
    model.kind = 1;
    model.meshes.resize(2);
    for (ModelMesh& mesh : model.meshes)
        mesh.texture = mesh.savedTexture = mesh.savedEmissiveMap = loaded.get();
    auto enemy = MakeEnemy();
    enemy->model = &model;
    enemy->variables["skin"] = "7";

    Fire(*enemy, ActionOpcode::MODELTEXTURE, {"Textures/Skin8.png", "0", "1"});
    EXPECT_FALSE(enemy->customTexture) << "a texture that does not load changes nothing";
    ASSERT_EQ(model.namedTextures.count(DataFolder + "Textures/Skin8.png"), 1u) << "and is not looked for again";

    // The "$" in the path is replaced by the value of the variable "skin", giving Skin7. The two
    // flags after it ask for the normal map and the emissive map, in that order.
    Fire(*enemy, ActionOpcode::MODELTEXTURE, {"Textures/Skin$.png", "skin", "1", "0"});
    const std::string path = DataFolder + "Textures/Skin7.png";
    EXPECT_TRUE(enemy->customTexture);
    EXPECT_EQ(enemy->customTextureName, path);
    for (const ModelMesh& mesh : model.meshes) {
        // Indexing the texture map creates a null entry for an unknown key, so comparing pointers
        // alone would also pass with both null. The null checks here and on the normal map rule
        // that out.
        ASSERT_NE(mesh.texture, nullptr);
        EXPECT_EQ(mesh.texture, model.namedTextures[path].get());
        EXPECT_EQ(mesh.normalMap, model.namedTextures[DataFolder + "Textures/Skin7_normal"].get());
        EXPECT_NE(mesh.normalMap, nullptr);
        EXPECT_EQ(mesh.emissiveMap, loaded.get()) << "its flag is 0: the loaded map stays";
    }

    auto sprite = MakeEnemy();
    Fire(*sprite, ActionOpcode::MODELTEXTURE, {"Textures/Skin7.png", "0", "1"});
    EXPECT_FALSE(sprite->customTexture);
}

TEST_F(EnemyFrameActions, ExplosionIsMadeOnceTowardThePlayerAndLaterOnesOnlyLoadTheirFrames)
{
    for (int i = 0; i < 6; ++i)
        AddFile("Sprites/Effects/Boom" + std::to_string(i) + ".png");
    auto enemy = MakeEnemy();
    // The height makes the distance to the player about 100.5 instead of 100, so a 2-unit step
    // covers 1.990 units along z and ends at -161.990. A step measured on the flat would end at
    // -162, outside the tolerance.
    enemy->position.y = 10.0f;
    Fire(*enemy, ActionOpcode::EXPLOSION, {"Boom", "64", "0"});
    ASSERT_EQ(map().explosions.size(), 1u);
    const Explosion& explosion = *map().explosions[0];
    EXPECT_EQ(explosion.radius, 64.0f);
    EXPECT_EQ(explosion.customFrames, &store->effectFrames["Boom"]);
    EXPECT_FLOAT_EQ(explosion.position.x, 96.0f);
    // The player is 100 units ahead and 10 below: the unit step is measured over all three axes.
    EXPECT_NEAR(explosion.position.z, -160.0f - 2.0f * 100.0f / std::sqrt(100.0f * 100.0f + 100.0f), 1e-4f);
    EXPECT_FLOAT_EQ(explosion.position.y, 10.0f + 0.5f * std::max(enemy->height, explosion.height));
    EXPECT_TRUE(enemy->ai->explosionDone);

    // No Smoke image exists, yet the store gains an entry for the name, which shows that loading
    // is tried before the flag stops the second explosion.
    Fire(*enemy, ActionOpcode::EXPLOSION, {"Smoke", "64", "0"});
    EXPECT_EQ(map().explosions.size(), 1u);
    EXPECT_EQ(store->effectFrames.count("Smoke"), 1u) << "preloaded all the same";
}

// The action and the dead body's own explosion (radius 32) share one flag: whichever comes first
// is the only explosion, and the action still loads its frames.
TEST_F(EnemyFrameActions, ExplosionActionAndTheDeadBodyMakeOneExplosionBetweenThem)
{
    struct Case {
        bool actionFirst;
        float radius;  // of the one explosion
    };
    for (const Case& c : {Case{true, 64.0f}, Case{false, 32.0f}}) {
        // Both cases share the map and the store. Without clearing them, the second would count
        // the first one's explosion and find its frames already loaded.
        map().explosions.clear();
        store->effectFrames.clear();
        auto enemy = MakeEnemy();
        enemy->explosionRadius = 32;
        const auto action = [&] { Fire(*enemy, ActionOpcode::EXPLOSION, {"Smoke", "64", "0"}); };
        const auto deadBody = [&] {
            enemy->ChangeState("DEAD");
            enemy->Update(0.01f);
        };
        if (c.actionFirst) {
            action();
            deadBody();
        } else {
            deadBody();
            // The dead body's AI has stopped; started again, its frames' actions run once more.
            enemy->ai->enabled = true;
            action();
        }
        ASSERT_EQ(map().explosions.size(), 1u) << c.actionFirst;
        EXPECT_EQ(map().explosions[0]->radius, c.radius) << c.actionFirst;
        EXPECT_EQ(store->effectFrames.count("Smoke"), 1u) << "preloaded all the same";
    }
}

TEST_F(EnemyFrameActions, ExplosionWithoutItsFirstFrameOrAWholeRadiusStillGoesOff)
{
    auto enemy = MakeEnemy();
    // A radius that is not a number counts as 0 and is logged, and missing frames leave the
    // pointer null; neither stops the explosion.
    Fire(*enemy, ActionOpcode::EXPLOSION, {"Missing", "abc", "0"});
    ASSERT_EQ(map().explosions.size(), 1u);
    EXPECT_EQ(map().explosions[0]->customFrames, nullptr) << "the built-in frames";
    EXPECT_EQ(map().explosions[0]->radius, 0.0f);
    EXPECT_NE(LogText().find("Failed to convert 'abc' to a number\n"), std::string::npos);
}

TEST_F(EnemyFrameActions, SpawnThrowsTheObjectFromTheSpriteFacingAndMayAlertAnEnemy)
{
    auto imp = std::make_unique<EnemyInfo>();
    imp->name = "Imp";
    store->enemies.Add(std::move(imp));
    AddFile("Sprites/Enemies/Imp0.png");
    struct Case {
        std::string offsets;
        std::string launch;
        bool made;
        bool alerted;
        float speed;
        float vertical;
    };
    // The offsets are side, height and forward, and the launch is speed, rise and an alert flag.
    // With both speeds 0 the object is not thrown, and a launch of a single value does not alert
    // it either. Offsets with only two parts make nothing at all.
    const std::vector<Case> cases = {
        {"0,8,10", "100,50,1", true, true, 100.0f, 50.0f},
        {"0,8,10", "0,0,1", true, true, 0.0f, -999999.0f},
        {"0,8,10", "0", true, false, 0.0f, -999999.0f},
        {"0,8", "0,0,1", false, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // Drops what the previous case spawned, so that the count and the first entry belong to
        // this case.
        map().entities.clear();
        auto enemy = MakeEnemy();
        // The throw follows the quad's yaw and not the enemy's own rotation, so the quad is set to
        // a known angle.
        enemy->spriteQuad->rotation.y = 0.0f;
        Fire(*enemy, ActionOpcode::SPAWN, {"Imp", c.offsets, c.launch});
        ASSERT_EQ(map().entities.size(), c.made ? 1u : 0u) << c.offsets;
        if (!c.made)
            continue;
        auto& spawned = dynamic_cast<Enemy&>(*map().entities[0]);
        EXPECT_EQ(spawned.ai->alerted, c.alerted) << c.launch;
        EXPECT_FLOAT_EQ(spawned.knockbackSpeed, c.speed);
        EXPECT_FLOAT_EQ(spawned.verticalSpeed, c.vertical);
        // Facing a quarter turn from the quad's yaw: forward is toward the lower rows, then one
        // unit toward the player.
        EXPECT_NEAR(spawned.knockbackDirection.z, 1.0f, 1e-4f);
        EXPECT_NEAR(spawned.position.x, 96.0f, 0.01f);
        // Going 10 forward takes the row distance from 160 to 150, and one unit toward the player
        // at 260 makes it 151, so z is -151.
        EXPECT_NEAR(spawned.position.z, -(160.0f - 10.0f + 1.0f), 0.01f);
        EXPECT_FLOAT_EQ(spawned.position.y, 8.0f);
        EXPECT_FALSE(spawned.snapToLayer);
    }
    // The last case above made nothing, so the list is already empty and stays so only if an
    // unknown name spawns nothing.
    auto enemy = MakeEnemy();
    Fire(*enemy, ActionOpcode::SPAWN, {"Nobody", "0,0,0", "0"});
    EXPECT_TRUE(map().entities.empty());
}

TEST_F(EnemyFrameActions, ParticlesFlyStraightUpWithinTheirSpeedAndLifeRanges)
{
    std::vector<std::unique_ptr<Texture>> images;
    images.push_back(SmallTexture());
    auto enemy = MakeEnemy();
    enemy->spriteTextures = &images;
    // Each particle draws five times: speed, rise, spread, size, life.
    level.draws.clear();
    // Particle i gets the same value for all five of its draws, from 0 up to 99, so both ends of
    // each range are covered. For i = 2 the draw is 22: upward speed 33 + 0.64 * 22 = 47.08 and
    // life 0.5 + 0.005 * 22 = 0.61 s.
    for (int32_t i = 0; i < 10; ++i)
        level.draws.insert(level.draws.end(), 5, i * 11);
    Fire(*enemy, ActionOpcode::PARTICLES, {"0", "10,1,0,0,0", "0,1,0"});
    const std::vector<const Particle*> live = LiveParticles();
    ASSERT_EQ(live.size(), 10u);
    for (std::size_t i = 0; i < live.size(); ++i) {
        const float r = static_cast<float>(i * 11);
        EXPECT_NEAR(live[i]->velocity.x, 0.0f, 1e-5f);
        EXPECT_NEAR(live[i]->velocity.z, 0.0f, 1e-5f);
        EXPECT_NEAR(live[i]->velocity.y, 33.0f + 0.64f * r, 1e-4f);
        EXPECT_NEAR(live[i]->lifetime, 0.5f + 0.005f * r, 1e-5f);
        EXPECT_EQ(live[i]->texture, images[0].get());
    }
    EXPECT_NEAR(live.back()->velocity.y, 96.36f, 1e-4f);
    EXPECT_NEAR(live.back()->lifetime, 0.995f, 1e-5f);
}

TEST_F(EnemyFrameActions, ParticleBurstsStopAtTheRingSizeAndDrawNothingWhileParticlesAreOff)
{
    std::vector<std::unique_ptr<Texture>> images;
    images.push_back(SmallTexture());
    level.settings.particlesnumber = 4;
    struct Case {
        std::string count;
        bool drawing;
        std::size_t draws;
    };
    // At five draws a particle, the limit of 4 allows 20 draws however large the count, and 3
    // particles take 15. Counting draws shows how many were made, where a full ring would hide the
    // surplus.
    for (const Case& c : std::vector<Case>{{"1000", true, 20}, {"1e30", true, 20}, {"3", true, 15}, {"3", false, 0}}) {
        auto enemy = MakeEnemy();
        enemy->spriteTextures = &images;
        level.settings.drawparticles = c.drawing;
        // A queue of 100 would feed 20 particles, well past the limit of 4, so a burst that ran on
        // would show as more than 20 draws.
        level.draws.assign(100, 0);
        Fire(*enemy, ActionOpcode::PARTICLES, {"0", c.count + ",1,0,0,0", "0,1,0"});
        EXPECT_EQ(100 - level.draws.size(), c.draws) << c.count << " " << c.drawing;
    }
}

TEST_F(EnemyFrameActions, MalformedParticleFramesSayWhyInTheLogAndMakeNothing)
{
    std::vector<std::unique_ptr<Texture>> images;
    images.push_back(SmallTexture());
    struct Case {
        ActionOpcode opcode;
        std::vector<std::string> params;
        std::string line;
    };
    // PARTICLES needs three parameters, the second with exactly five parts and the third with
    // three; one part too many is refused just like one too few.
    const std::vector<Case> cases = {
        {ActionOpcode::PARTICLES, {"0", "1,1,0,0,0"}, "PARTICLES FSM action called without enough parameters!"},
        {ActionOpcode::PARTICLES, {"0", "1,1,0,0", "0,1,0"}, "PARTICLES FSM action called with invalid parameters!"},
        {ActionOpcode::PARTICLES,
         {"0", "1,1,0,0,0,0", "0,1,0"},
         "PARTICLES FSM action called with invalid parameters!"},
        {ActionOpcode::PARTICLES, {"0", "1,1,0,0,0", "0,1"}, "PARTICLES FSM action called with invalid parameters!"},
        {ActionOpcode::CUSTOMPARTICLE,
         {"0", "1", "0,0,0"},
         "CUSTOMPARTICLE FSM action called without enough parameters!"},
    };
    for (const Case& c : cases) {
        auto enemy = MakeEnemy();
        enemy->spriteTextures = &images;
        const std::size_t before = LogText().size();
        Fire(*enemy, c.opcode, c.params);
        // Compares all the text added since the call, so a second message or a line break would
        // fail as well.
        EXPECT_EQ(LogText().substr(before), c.line);
        EXPECT_TRUE(LiveParticles().empty());
    }
    EXPECT_TRUE(store->customParticles.empty()) << "nothing loaded for a frame that cannot be used";
}

TEST_F(EnemyFrameActions, CustomParticleLoadsItsImageOnceAndRemembersAMissingOne)
{
    AddFile("Sprites/Particles/Custom3.png");
    auto enemy = MakeEnemy();
    // The number is cut to 3, which selects Custom3.png and the store's key 3.
    enemy->variables["n"] = "3.7";
    const std::vector<std::string> params = {"$n", "0.5", "0,0,0", "1,2,3", "1", "0.5"};
    Fire(*enemy, ActionOpcode::CUSTOMPARTICLE, params);
    ASSERT_NE(store->customParticles[3], nullptr);
    const Texture* first = store->customParticles[3].get();
    std::vector<const Particle*> live = LiveParticles();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->texture, first);
    EXPECT_EQ(live[0]->velocity, sf::Vector3f(1.0f, 2.0f, 3.0f)) << "not turned";
    EXPECT_FLOAT_EQ(live[0]->lifetime, 0.5f);
    EXPECT_FLOAT_EQ(live[0]->gravity, 128.0f);
    Fire(*enemy, ActionOpcode::CUSTOMPARTICLE, params);
    // The same address after a second action shows that the stored image was used again and not
    // replaced.
    EXPECT_EQ(store->customParticles[3].get(), first) << "loaded once";
    EXPECT_EQ(LiveParticles().size(), 2u);

    enemy->variables["n"] = "4";
    Fire(*enemy, ActionOpcode::CUSTOMPARTICLE, params);
    // The count has to be checked before the next line, where indexing would itself create the
    // null entry.
    ASSERT_EQ(store->customParticles.count(4), 1u);
    EXPECT_EQ(store->customParticles[4], nullptr);
    // Adding the file also refreshes the lookup cache, so only the null kept in the store can stop
    // the image from loading now.
    AddFile("Sprites/Particles/Custom4.png");
    Fire(*enemy, ActionOpcode::CUSTOMPARTICLE, params);
    EXPECT_EQ(store->customParticles[4], nullptr) << "a missing file is not looked for again";
    EXPECT_EQ(LiveParticles().size(), 2u);
}

}  // namespace
