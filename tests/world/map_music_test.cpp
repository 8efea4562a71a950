/*
 * Checks that destroying a level also ends the music held by the world state. The fixture points
 * the global settings and world state at its own members, and clears both pointers before those
 * members go.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/settings/settings.h"
#include "platform/gl/gl_scope.h"
#include "states/game_state.h"
#include "support/fake_display.h"
#include "support/sound_system_fixture.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {
class MapMusicTest : public SoundSystemTest {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        ASSERT_TRUE(gl.Ready());
        gSettings = &settings;
        WorldState = &worldState;
    }
    void TearDown() override
    {
        WorldState = nullptr;
        gSettings = nullptr;
        worldState.music.Release();  // before the engines close
        SoundSystemTest::TearDown();
    }

    ScopedDisplayFacts display;
    GlScope gl;
    Settings settings{"Config.ini"};
    GameState3D worldState{std::make_unique<CollisionWorld>()};
};

TEST_F(MapMusicTest, DeletingALevelLeavesTheWorldWithoutMusic)
{
    worldState.map = std::make_unique<Map>();
    worldState.music.Play(WriteTone("Music/level.wav", TestTone{}));
    ASSERT_TRUE(worldState.music.Exists());
    worldState.music.Start(1.0f, 0.5f);

    // Nothing else touches the music between the two Exists() checks, so its end has to come from
    // the level's destruction.
    worldState.map.reset();
    EXPECT_FALSE(worldState.music.Exists());
}
}  // namespace
