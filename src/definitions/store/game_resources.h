#pragma once
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Vector3.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/pack/data_pack.h"
#include "core/text/bounded_font.h"
#include "definitions/records/custom_tile.h"
#include "definitions/records/definition_list.h"
#include "definitions/records/game_info.h"
#include "definitions/records/map_info.h"
#include "definitions/records/pickup_level_info.h"
#include "media/assets/hud_settings.h"
#include "media/assets/script_hud_records.h"
#include "media/models/model_info.h"
#include "media/sound/sound_manager.h"
#include "media/texture/texture.h"

class EnemyInfo;
class DecorationInfo;
class WeaponInfo;
class Mesh;
class Shader;

// The one store of what the game's content defines and of the engine's built-in assets.
// Built once at start-up (after Settings, the pack and the sound manager), deleted at exit.
// Fields are public: every subsystem reads and writes them directly.
class GameResources {
public:
    GameResources();
    ~GameResources();
    GameResources(const GameResources&) = delete;
    GameResources& operator=(const GameResources&) = delete;

    // Per-level release, called by the level loader at every level change.
    void UnloadMapTextures();
    void ReleaseMapSounds();
    void UnloadMapModels();

    // (Re)makes the "default" lighting shader from "Shaders/PixelLighting", makes it current
    // and gives it an empty uniform set.
    void MakeDefaultLightingShader();

    // A new game drops what scripts made: the HUD items, the uniform sets (an empty one stays
    // under the current name until the new "default" takes over) and every shader.
    void ResetScriptAssetsForNewGame();

    // Tile textures: parallel lists, one position per "Textures.dat" line.
    std::vector<std::unique_ptr<Texture>> tileTextures;  // filled per level, emptied at every change
    std::vector<bool> tileSeeThrough;
    std::vector<std::pair<std::unique_ptr<Texture>, bool>> tileNormalMaps;  // map and its flip
    std::vector<std::unique_ptr<Texture>> tileEmissiveMaps;
    std::vector<std::string> tileTexturePaths;
    std::vector<int32_t> tileTextureIds;
    std::vector<int32_t> tileKinds;
    std::vector<std::unique_ptr<Mesh>> tileMeshes;
    std::map<int32_t, uint32_t> tileIndexById;

    // Definitions. The enemy and decoration lists are indexed by id and one definition may
    // stand at several positions; the store deletes each distinct definition once.
    DefinitionList<EnemyInfo> enemies;
    DefinitionList<DecorationInfo> decorations;
    WeaponList weapons;           // index = weapon slot
    std::vector<MapInfo> levels;  // index = level number
    std::vector<PickupLevelInfo> healthLevels;
    std::vector<PickupLevelInfo> armourLevels;
    std::map<std::string, ModelInfo> decorationModels;
    std::map<std::string, ModelInfo> enemyModels;
    std::map<std::string, ModelInfo> weaponModels;
    std::map<std::string, ModelInfo> itemModels;
    std::vector<CustomTile> customTiles;
    std::map<std::string, std::vector<std::unique_ptr<Texture>>> effectFrames;  // emptied per level
    GameInfo gameInfo;

    // Built-in textures: null when the file did not load.
    std::unique_ptr<Texture> inputPrompt;
    std::unique_ptr<Texture> numbers;  // the digit strip of the heads-up display
    std::unique_ptr<Texture> healthIcon;
    std::unique_ptr<Texture> armourIcon;
    std::unique_ptr<Texture> blood;
    std::unique_ptr<Texture> bloodFloor;
    std::unique_ptr<Texture> spark;
    std::unique_ptr<Texture> crosshair;
    std::unique_ptr<Texture> pick;
    std::vector<std::unique_ptr<Texture>> muzzleFlashFrames;  // 3 slots
    std::map<int32_t, std::unique_ptr<Texture>> customParticles;
    std::unique_ptr<Texture> bulletHole;
    std::unique_ptr<Texture> meleeBulletHole;
    std::unique_ptr<Texture> shadow;
    std::vector<std::unique_ptr<Texture>> explosionFrames;  // 6 slots
    std::unique_ptr<Mesh> shadowQuad;
    std::array<std::unique_ptr<Texture>, 3> keyIcons;
    std::array<Sound*, 3> keySounds{};
    Sound* explosionSound = nullptr;
    std::unique_ptr<Texture> outline;
    std::unique_ptr<Texture> cursor;
    Sound* doorOpenSound = nullptr;
    Sound* doorCloseSound = nullptr;
    Sound* doorLockedSound = nullptr;
    Sound* playerMeleeHitSound = nullptr;
    std::vector<sf::Vector3f> vertexNormals;  // the MDL normal table
    bool cachingPictureShown = false;

    // Fonts: empty when the file did not load. A font read from the pack keeps reading the
    // bytes, so each font has its buffer beside it.
    sf::Text hudText;
    std::unique_ptr<BoundedFont> hudFont;
    PackBuffer hudFontBytes{};
    sf::Text cutsceneText;
    std::unique_ptr<BoundedFont> cutsceneFont;
    PackBuffer cutsceneFontBytes{};

    // Lighting shaders. The current one is an entry of `shaders`.
    std::map<std::string, std::unique_ptr<Shader>> shaders;
    std::map<std::string, std::unique_ptr<Texture>> shaderTextures;
    Shader* currentShader = nullptr;
    std::string currentShaderName = "default";
    std::unique_ptr<Shader> vertexLitShader;

    HudSettings hud;

    // Made by the script commands "hud" and "shader"; saved in saved games.
    std::unordered_map<std::string, HudElement> hudImages;
    std::unordered_map<std::string, HudElement> hudMasks;
    std::unordered_map<std::string, HudText> hudTexts;
    std::map<std::string, ShaderUniforms> shaderUniforms;
};

extern GameResources* gGameResources;
