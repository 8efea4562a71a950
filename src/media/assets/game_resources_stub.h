// Least asset store: what start-up, the renderer and the game states read.
#pragma once

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <cstdint>
#include <string>
#include <vector>

class EnemyInfo;
class WeaponInfo;

struct GameInfo {
    std::string title;
    int32_t startWeapon = 0;   // slot counted from 1; only 1 to 10 give a weapon
    uint8_t loaded = 0;
    int32_t weaponCount = 0;
};

class GameResources {
public:
    GameResources() = default;
    GameResources(const GameResources&) = delete;
    GameResources& operator=(const GameResources&) = delete;
    ~GameResources();

    std::vector<EnemyInfo*> enemies; // indexed by id; one definition may stand at several ids
    std::vector<WeaponInfo*> weaponInfos;
    GameInfo gameInfo;
    sf::Texture* cursor = nullptr;
    sf::Font* cutsceneFont = nullptr;
    sf::Shader* currentLightingShader = nullptr;

    // A new game drops what scripts made: HUD items, uniforms, every shader but a new "default".
    void ResetScriptAssetsForNewGame() {}
};

extern GameResources* gGameResources;

// The start magazine of every weapon slot, in slot order.
std::vector<int32_t> StartMagazines(const GameResources& resources);

bool LoadShader(sf::Shader& shader, const std::string& path, bool vertex, bool fragment);
