#include "world/map_stub.h"

#include "entities/player_stub.h"
#include "media/lights/light.h"
#include "states/game_state.h"

// Player and Light are only declared in the header.
Map::Map() = default;
Map::~Map() = default;

void Map::GoToLevel(int32_t level)
{
    WorldState->currentLevel = level;
    requestedLevel = level;
}

void StartVNScene(const std::string&) {}
