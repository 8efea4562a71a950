#include <SFML/Graphics/Font.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/settings/settings.h"
#include "core/text/wrap_text.h"
#include "frontend/game_state_vn.h"
#include "media/mesh/mesh.h"
#include "media/renderer/renderer.h"
#include "states/game_state.h"
#include "support/script_lines.h"
#include "support/files.h"
#include "support/level_game_states.h"
#include "world/map.h"

namespace {

// What the recording objects did, in order.
std::vector<std::string> Steps;

template <typename Base>
class Recording : public Base {
public:
    template <typename... Args>
    explicit Recording(std::string name, Args&&... args) : Base(std::forward<Args>(args)...), name_(std::move(name))
    {
    }
    void Update(float) override { Steps.push_back(name_); }

private:
    std::string name_;
};

class RecordingPlayer : public Player {
public:
    void Update(float) override { Steps.push_back("player"); }
    void UpdateCamera(float dt) override
    {
        Steps.push_back("camera");
        Player::UpdateCamera(dt);
    }
};

class RecordingAction : public SequenceAction {
public:
    bool Update(float dt) override
    {
        Steps.push_back("sequence");
        return SequenceAction::Update(dt);
    }
};

// A camera action of a sequence: it takes the camera while it runs.
class CameraAction : public SequenceAction {
public:
    bool Update(float dt) override
    {
        gRenderer->sequenceCamera = 1;
        return SequenceAction::Update(dt);
    }
};

// A running level with the states and the asset store around it; its player records its updates.
class MapUpdateTest : public ::testing::Test, protected LevelGameStates {
protected:
    void SetUp() override
    {
        Steps.clear();
        OpenLevelStates();
        world.map = std::make_unique<Map>(*world.collisionWorld, 0, Map::VariableTable{});
        map = world.map.get();
        auto player = std::make_unique<RecordingPlayer>();
        player->shape = map->player->shape;
        map->player = std::move(player);
    }
    void TearDown() override { CloseLevelStates(); }

    template <typename Object, typename... Args>
    Object& Add(std::vector<std::unique_ptr<Object>>& list, const std::string& name, Args&&... args)
    {
        list.push_back(std::make_unique<Recording<Object>>(name, std::forward<Args>(args)...));
        return *list.back();
    }
    void StartSequence(std::unique_ptr<SequenceAction> action)
    {
        map->sequence.actions.push_back(std::move(action));
        map->sequence.Start();
    }

    ScopedWorkDir dir;
    Map* map = nullptr;  // the world's level

    // A key bound to a scene went down this frame: the level's update starts the scene.
    void PressBoundKey()
    {
        engine.keyBindings[7] = "Scene";
        engine.scripts["Scene"] = SceneScript();
        gRenderer->input.keyPressed[7] = true;
        CurrentGameState = &world;
    }
};

TEST_F(MapUpdateTest, OneFrameRunsInItsFixedOrder)
{
    StartSequence(std::make_unique<RecordingAction>());
    Add(map->entities, "near").viewDepth = 10.0f;
    Add(map->entities, "removed").removed = true;
    Add(map->entities, "far").viewDepth = 50.0f;
    Add(map->pickups, "pickup taken").taken = true;
    Add(map->pickups, "pickup");
    Add(map->doors, "door 1", nullptr, 0);
    Add(map->doors, "door 2", nullptr, 0);
    Add(map->projectiles, "projectile removed", nullptr, 8.0f, 0.0f, 0.0f).removed = true;
    Add(map->projectiles, "projectile", nullptr, 8.0f, 0.0f, 0.0f);
    Add(map->explosions, "explosion");
    const sf::Texture* texture = map->placeholderTexture.get();
    map->particles[1] =
        std::make_unique<Recording<Particle>>("particle", texture, sf::Vector3f(), 1.0f, 1.0f, 1.0f, 1.0f);
    map->particles[1]->dead = false;
    map->particles[2] =
        std::make_unique<Recording<Particle>>("dead particle", texture, sf::Vector3f(), 1.0f, 1.0f, 1.0f, 1.0f);
    map->particlesSecond[0] =
        std::make_unique<Recording<Particle>>("second ring", texture, sf::Vector3f(), 1.0f, 1.0f, 1.0f, 1.0f);
    map->particlesSecond[0]->dead = false;
    map->bloodDecals[0] = std::make_unique<Recording<Blood>>("blood", texture, 5.0f);
    map->bloodDecals[0]->hidden = false;
    map->bulletHoles[3] = std::make_unique<Recording<BulletHole>>("hidden hole", texture);
    map->bulletHoles[4] = std::make_unique<Recording<BulletHole>>("hole", texture);
    map->bulletHoles[4]->hidden = false;
    map->player->position = {100.0f, 64.0f, 200.0f};
    map->player->height = 42.0f;
    map->player->rotation.y = 30.0f;
    PressBoundKey();

    map->Update(0.1f);
    const std::vector<std::string> expected{"sequence",     "player",    "far",    "near",       "pickup",
                                            "pickup taken", "door 2",    "door 1", "projectile", "particle",
                                            "second ring",  "explosion", "blood",  "hole",       "camera"};
    EXPECT_EQ(Steps, expected);
    EXPECT_EQ(vn.currentScene, "Scene");  // the key bindings ran
    // Removed and taken objects are gone; the camera sits at the player's eye, facing its way.
    EXPECT_EQ(map->entities.size(), 2u);
    EXPECT_EQ(map->pickups.size(), 1u);
    EXPECT_EQ(map->projectiles.size(), 1u);
    EXPECT_EQ(gRenderer->cameraPosition, (Vector3{100.0f, 96.0f, 200.0f}));  // 10 below the top
    EXPECT_FLOAT_EQ(gRenderer->yaw, 30.0f);
}

// Objects update deepest along the view first; the straight-line view distance does not decide.
TEST_F(MapUpdateTest, ObjectsUpdateByViewDepthLargestFirst)
{
    Entity& a = Add(map->entities, "A");
    a.viewDepth = 500.0f;
    a.viewDistance = 10.0f;
    Entity& b = Add(map->entities, "B");
    b.viewDepth = 5.0f;
    b.viewDistance = 900.0f;
    std::swap(map->entities[0], map->entities[1]);
    map->Update(0.1f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"player", "A", "B", "camera"}));
}

// The drawing reads last frame's visible lists before it fills them again: what the update deleted
// must be gone from them (the sanitizer build catches a read through a deleted object).
TEST_F(MapUpdateTest, DeletedObjectsLeaveLastFramesVisibleLists)
{
    Entity& kept = Add(map->entities, "kept");
    Entity& removed = Add(map->entities, "removed");
    removed.removed = true;
    Pickup& taken = Add(map->pickups, "taken");
    taken.taken = true;
    Projectile& gone = Add(map->projectiles, "gone", nullptr, 8.0f, 0.0f, 0.0f);
    gone.removed = true;
    Explosion& over = Add(map->explosions, "over");
    over.removed = true;
    Explosion& burning = Add(map->explosions, "burning");
    map->visibleModels = {&removed, &kept, &taken};
    map->visibleSprites = {&gone, &burning, &over};

    map->Update(0.1f);
    EXPECT_EQ(map->visibleModels, std::vector<Entity*>{&kept});
    EXPECT_EQ(map->visibleSprites, std::vector<Entity*>{&burning});
    for (const std::vector<Entity*>* list : {&map->visibleModels, &map->visibleSprites})
        for (const Entity* object : *list)
            EXPECT_FALSE(object->removed);
}

// A saved game has just been loaded: the sounds, the sequence, the key bindings and the input
// block go on, the rest waits a frame. A bound key starts no scene during the block: the scene
// could not run, and its state would stay current over a level that no longer counts the block
// down.
TEST_F(MapUpdateTest, FrameAfterALoadedSaveRunsOnlyUpToTheInputBlock)
{
    StartSequence(std::make_unique<RecordingAction>());
    map->sequence.actions[0]->speed = 0.1f;
    engine.skipLevelUpdate = true;
    map->inputBlockTimer = 0.5f;
    map->cellTriggers = {{1, 0, 1, 0}};
    map->firedTriggerIndex = 0;
    map->ShowMessage("Saved", 1.0f);
    PressBoundKey();

    map->Update(0.25f);
    EXPECT_EQ(Steps, std::vector<std::string>{"sequence"});
    EXPECT_EQ(CurrentGameState, &world);  // a bound key starts no scene while the level holds scripts
    EXPECT_FLOAT_EQ(map->inputBlockTimer, 0.25f);
    EXPECT_FALSE(engine.skipLevelUpdate);
    EXPECT_EQ(map->firedTriggerIndex, 0);
    EXPECT_FLOAT_EQ(map->statusTime, 1.0f);
    EXPECT_FALSE(map->loaded);

    map->Update(0.25f);
    EXPECT_EQ(Steps, (std::vector<std::string>{"sequence", "sequence", "player", "camera"}));
    EXPECT_TRUE(map->cellTriggers.empty());
    EXPECT_FLOAT_EQ(map->statusTime, 0.75f);
    EXPECT_TRUE(map->loaded);
}

// A trigger that fired goes to the fired list, its followers moving up, unless its scene ran
// "keeptrigger"; either way the keep request and the fired index are used up.
TEST_F(MapUpdateTest, FiredCellTriggerFiresOnceUnlessItsSceneKeepsIt)
{
    const MapTrigger first{1, 0, 1, 0}, fired{2, 0, 1, 1}, last{3, 0, 1, 2};
    for (bool keep : {false, true}) {
        map->cellTriggers = {first, fired, last};
        map->firedCellTriggers.clear();
        map->firedTriggerIndex = 1;
        vn.keepTrigger = keep;

        map->Update(0.1f);
        map->Update(0.1f);
        const std::vector<MapTrigger> left =
            keep ? std::vector<MapTrigger>{first, fired, last} : std::vector<MapTrigger>{first, last};
        const std::vector<MapTrigger> gone = keep ? std::vector<MapTrigger>{} : std::vector<MapTrigger>{fired};
        EXPECT_EQ(map->cellTriggers, left) << keep;
        EXPECT_EQ(map->firedCellTriggers, gone) << keep;
        EXPECT_FALSE(vn.keepTrigger) << keep;
        EXPECT_EQ(map->firedTriggerIndex, -1) << keep;
    }
}

TEST_F(MapUpdateTest, StatusMessageRunsOutAndTheSameTextRestartsIt)
{
    map->ShowMessage("Door locked", 0.5f);
    map->Update(0.2f);
    map->Update(0.2f);
    EXPECT_EQ(map->statusText, "Door locked");
    map->Update(0.2f);
    EXPECT_EQ(map->statusText, "");
    EXPECT_FLOAT_EQ(map->statusTime, 0.0f);
    EXPECT_EQ(map->lastStatusText, "Door locked");

    map->ShowMessage("Door locked", 0.5f);  // after it ran out: shown again
    EXPECT_EQ(map->statusText, "Door locked");
    map->Update(0.2f);
    map->ShowMessage("Door locked", 0.5f);  // while shown: only the time starts again
    EXPECT_FLOAT_EQ(map->statusTime, 0.5f);
    EXPECT_EQ(map->statusText, "Door locked");
}

// A new text is wrapped to four fifths of the window with the heads-up font and size.
TEST_F(MapUpdateTest, NewStatusMessageIsWrappedToTheWindow)
{
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile(STOREY_TEST_FONT));
    store->hudText.setFont(font);
    store->hudText.setCharacterSize(20);
    gSettings->width = 200.0f;
    const sf::String text = "The north gate opens only with the red key";
    sf::String expected = text;
    WrapText(expected, 160, font, 20);
    sf::String wholeWidth = text;
    WrapText(wholeWidth, 200, font, 20);
    ASSERT_NE(expected, wholeWidth);

    map->ShowMessage(text, 2.0f);
    EXPECT_EQ(map->statusText, expected);
    EXPECT_EQ(map->lastStatusText, expected);
    map->ShowMessage(text, 2.0f);
    EXPECT_EQ(map->statusText, expected);
}

TEST_F(MapUpdateTest, ForegroundAndTileAnimationsWrapToZero)
{
    store->hud.foregroundSpeed = 4.0f;
    struct Tile {
        std::vector<std::uint32_t> frames;
        float speed;
        std::vector<float> positions;  // after each update of 0.25 s
    };
    const Tile tiles[] = {
        {{3, 4, 5}, 6.0f, {1.5f, 0.0f, 1.5f, 0.0f}},  // the demo's lava
        {{0, 1}, 4.0f, {1.0f, 0.0f, 1.0f, 0.0f}},     // two frames: both are shown
        {{2}, 6.0f, {0.0f, 0.0f, 0.0f, 0.0f}},        // a still tile
    };
    for (const Tile& tile : tiles) {
        auto mesh = std::make_unique<Mesh>();
        mesh->animationFrames = tile.frames;
        mesh->animationSpeed = tile.speed;
        store->tileMeshes.push_back(std::move(mesh));
    }
    const float foreground[] = {1.0f, 2.0f, 3.0f, 0.0f};
    for (int step = 0; step < 4; ++step) {
        map->Update(0.25f);
        EXPECT_FLOAT_EQ(map->foregroundFrame, foreground[step]) << step;
        for (std::size_t t = 0; t < std::size(tiles); ++t)
            EXPECT_FLOAT_EQ(store->tileMeshes[t]->animationTime, tiles[t].positions[step]) << t << " " << step;
    }
}

// While a camera action runs the player takes no input and mouse look stops; a sequence that
// blocks input also holds the triggers and scripts. The sequence's end gives all of it back.
TEST_F(MapUpdateTest, SequenceCameraTakesTheViewUntilTheSequenceEnds)
{
    for (bool blocksInput : {false, true}) {
        map->sequence.Clear();
        StartSequence(std::make_unique<CameraAction>());
        map->sequenceBlocksInput = blocksInput;
        map->inputBlockTimer = 0.0f;

        map->Update(0.05f);
        EXPECT_TRUE(map->player->inCutscene) << blocksInput;
        EXPECT_EQ(gRenderer->mouseLookSuspended, 1) << blocksInput;
        EXPECT_NEAR(map->inputBlockTimer, blocksInput ? 0.05f : 0.0f, 1e-6f) << blocksInput;

        map->Update(1.0f);  // the action ends and the sequence finishes
        EXPECT_TRUE(map->sequence.finished);
        map->Update(0.05f);
        EXPECT_FALSE(map->player->inCutscene) << blocksInput;
        EXPECT_EQ(gRenderer->mouseLookSuspended, 0) << blocksInput;
    }
}

TEST_F(MapUpdateTest, FirstUpdateSetsTheAiSwitchOfTheLoadAndMarksTheLevelLoaded)
{
    map->aiAtLoad = false;
    gSettings->aiEnabled = true;
    map->Update(0.1f);
    EXPECT_FALSE(gSettings->aiEnabled);
    EXPECT_TRUE(map->loaded);
    gSettings->aiEnabled = true;  // from now on the level leaves the switch to the console
    map->Update(0.1f);
    EXPECT_TRUE(gSettings->aiEnabled);
}

// An object that makes others while the level walks its list (an enemy leaving its drop).
class Spawner : public Entity {
public:
    Spawner(Map& map, int count) : map_(map), count_(count) {}
    void Update(float) override
    {
        Steps.push_back("spawner");
        for (int i = 0; i < count_; ++i)
            map_.entities.push_back(std::make_unique<Recording<Entity>>("made " + std::to_string(i)));
        count_ = 0;
    }

private:
    Map& map_;
    int count_;
};

// They join the end of the list and update in the same frame, also when adding them moves the
// list's storage while it is walked.
TEST_F(MapUpdateTest, ObjectsMadeDuringTheWalkUpdateInTheSameFrame)
{
    map->entities.reserve(2);
    map->entities.push_back(std::make_unique<Spawner>(*map, 40));
    Add(map->entities, "after").viewDepth = -1.0f;
    map->Update(0.1f);
    ASSERT_EQ(map->entities.size(), 42u);
    ASSERT_EQ(Steps.size(), 44u) << "the player, the spawner, the one after, 40 new ones, the camera";
    EXPECT_EQ(std::vector<std::string>(Steps.begin(), Steps.begin() + 3),
              (std::vector<std::string>{"player", "spawner", "after"}));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(Steps[3 + static_cast<std::size_t>(i)], "made " + std::to_string(i));
    EXPECT_EQ(Steps.back(), "camera");
}

}  // namespace
