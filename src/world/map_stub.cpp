#include "world/map_stub.h"

#include "core/states/game_state.h"
#include "entities/player_stub.h"
#include "world/light_stub.h"

Map::~Map()
{
    for (Light* light : lights)
        delete light;
    delete player;
}

void Map::GoToLevel(int32_t level)
{
    WorldState->currentLevel = level;
    requestedLevel = level;
}

void StartVNScene(const std::string&) {}
