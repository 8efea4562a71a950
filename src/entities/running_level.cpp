/*
 * Each call walks the globals afresh and hands out a borrowed pointer, so callers must neither
 * delete it nor keep it past the level.
 */
#include "entities/running_level.h"

#include "media/renderer/renderer.h"
#include "states/game_state.h"
#include "world/map.h"

Map* RunningLevel()
{
    return WorldState ? WorldState->map.get() : nullptr;
}

Player* RunningPlayer()
{
    return WorldState && WorldState->map ? WorldState->map->player.get() : nullptr;
}

CollisionWorld* RunningCollisionWorld()
{
    return WorldState ? WorldState->collisionWorld.get() : nullptr;
}

float FarPlaneDistance()
{
    return gRenderer ? gRenderer->farPlane : 10000.0f;
}
