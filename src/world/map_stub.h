// Least level and collision world: what start-up and the world state call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "world/collision/collision_world.h"

class Light;
class Player;

class Map {
public:
    Map();
    ~Map();
    Map(const Map&) = delete;
    Map& operator=(const Map&) = delete;

    std::unique_ptr<Player> player;
    int32_t requestedLevel = -1;  // -1 none, -2 the game has ended
    std::vector<int32_t> exitSpots;
    std::unordered_map<std::string, std::string> globalsAtStart;
    std::unordered_map<std::string, std::string> mapVariables;
    std::vector<std::unique_ptr<Light>> lights;

    void Update(float) {}
    void Draw() {}
    void DrawHUD() {}
    void GoToLevel(int32_t level);
};

void StartVNScene(const std::string& scriptName);
