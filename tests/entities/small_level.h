#pragma once
// A small running level for object tests: settings, a world state with its collision world and a
// level with its player, over a GL context (the level makes textures) but no game window. The
// random draws are scripted through `draws`, which a test fills; an empty list draws 0.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/math/random_percent.h"
#include "core/settings/settings.h"
#include "definitions/states/entity_state.h"
#include "entities/entity.h"
#include "entities/player/player.h"
#include "platform/gl/gl_scope.h"
#include "states/game_state.h"
#include "support/fake_display.h"
#include "support/files.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

class SmallLevel {
public:
    SmallLevel()
    {
        gSettings = &settings;
        WorldState = &worldState;
        if (gl.Ready())
            worldState.map = std::make_unique<Map>(*worldState.collisionWorld, 0, Map::VariableTable{});
        SetRandomPercentSource([this]() {
            if (draws.empty())
                return 0;
            const int32_t draw = draws.front();
            draws.pop_front();
            return draw;
        });
    }
    ~SmallLevel()
    {
        SetRandomPercentSource({});
        worldState.map.reset();
        WorldState = nullptr;
        gSettings = nullptr;
    }
    SmallLevel(const SmallLevel&) = delete;
    SmallLevel& operator=(const SmallLevel&) = delete;

    bool Ready() const { return worldState.map != nullptr; }
    Player& player() { return *worldState.map->player; }
    CollisionWorld& world() { return *worldState.collisionWorld; }

    std::deque<int32_t> draws;
    ScopedWorkDir dir;
    ScopedDisplayFacts display;
    GlScope gl;
    Settings settings{"Config.ini"};
    GameState3D worldState{std::make_unique<CollisionWorld>()};
};

// A frame showing `image` at `rate` with an action and its parameter texts.
inline StateFrame Frame(int32_t image, float rate, ActionOpcode opcode = ActionOpcode::NONE,
                        std::vector<std::string> params = {"0", "0", "0"})
{
    StateFrame frame;
    frame.image = image;
    frame.rate = rate;
    frame.opcode = opcode;
    frame.params = std::move(params);
    return frame;
}

// Enters the frame carrying the action; a third frame counts in "after" whether the call went on.
// Returns the state the object is in afterwards.
inline std::string RunAction(Entity& entity, ActionOpcode opcode, std::vector<std::string> params)
{
    entity.ReplaceStates({});
    entity.AddState("ACT",
                    {Frame(0, 10.0f), Frame(1, 10.0f, opcode, std::move(params)),
                     Frame(2, 10.0f, ActionOpcode::INCREMENT, {"after", "__DEFAULT__", "0"})},
                    "", false);
    entity.AddState("TARGET", {Frame(7, 10.0f)}, "", false);
    entity.SetState("ACT", true, false);
    entity.variables.erase("after");
    entity.Update(0.25f);
    return entity.currentState->name;
}
