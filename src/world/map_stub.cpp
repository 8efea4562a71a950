#include "world/map_stub.h"

#include "entities/player_stub.h"
#include "media/lights/light.h"
#include "states/game_state.h"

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
