// Preparing a just-made level and choosing how it begins: with its scene script, with its title
// picture, or by reading its map file at once.
#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "definitions/records/map_info.h"
#include "definitions/store/game_resources.h"
#include "frontend/game_state_vn.h"
#include "media/assets/loaders.h"
#include "media/sound/sound_manager.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/level_assets.h"
#include "world/loading_screen.h"
#include "world/map.h"

namespace {

MapInfo* LevelDefinition(int32_t level)
{
    if (!gGameResources || level < 0 || static_cast<std::size_t>(level) >= gGameResources->levels.size())
        return nullptr;
    return &gGameResources->levels[static_cast<std::size_t>(level)];
}

void LoadSky(Map& map, const MapInfo& info)
{
    if (info.skybox == "None")
        return;
    const std::string relative = "Skyboxes/" + info.skybox;
    map.skyTexturePath = DataFolder + relative;
    std::unique_ptr<Texture> sky = LoadTexture(map.skyTexturePath);
    map.skyTexture = sky.get();
    if (sky)
        map.levelTextures[relative] = std::move(sky);
}

// The map file's name, whatever folders the data folder has.
std::string MapFileName(const std::string& path)
{
    const std::string prefix = DataFolder + "Maps/";
    if (path.compare(0, prefix.size(), prefix) == 0)
        return path.substr(prefix.size());
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool StartSceneScript(const std::string& scene)
{
    if (!gScriptEngine || !gScriptEngine->HasScript(scene))
        return false;
    // Scenes load their pictures as they run: the first one of a run warns that this takes a while.
    if (gGameResources && !gGameResources->cachingPictureShown) {
        DrawLoadingScreen(DataFolder + "System/Caching.png");
        gGameResources->cachingPictureShown = true;
    }
    CurrentGameState = VNState;
    VNState->Start(false, scene);
    return true;
}

bool ShowTitle(Map& map, const MapInfo& info)
{
    if (info.titlePicture == "None")
        return false;
    map.titleTexture = LoadTexture(DataFolder + "Titles/" + info.titlePicture);
    if (!map.titleTexture)
        return false;
    CurrentGameState = VNState;
    VNState->titleShown = true;
    return true;
}

// Half the ambient colour, as the light of a sun standing high in the level's sky.
SunLight SunLightFromAmbient(const sf::Color& ambient)
{
    constexpr float kHalfOfByte = 0.0019607844f;
    return {{ambient.r * kHalfOfByte, ambient.g * kHalfOfByte, ambient.b * kHalfOfByte, 1.0f},
            {0.75f, 1.0f, 1.0f, 0.0f}};
}

}  // namespace

void Map::Load(bool startScripts, const std::string& path)
{
    GameState3D& world = *WorldState;
    world.mapFilePath = path;
    aiAtLoad = gSettings ? gSettings->aiEnabled : true;
    loaded = false;
    world.music.Stop();
    StopAllSounds();
    UpdateSounds();
    if (gScriptEngine)
        gScriptEngine->RewindScripts();
    MapInfo* info = LevelDefinition(world.currentLevel);
    if (gGameResources) {
        ReleaseLevelAssets();
        if (info)
            LoadLevelSounds(*info);
    }
    firedTriggerIndex = -1;
    if (info)
        LoadSky(*this, *info);
    fileName = MapFileName(path);
    const std::string scene = fileName.substr(0, fileName.find('.'));

    const bool shownFirst = startScripts && (StartSceneScript(scene) || (info && ShowTitle(*this, *info)));
    if (!shownFirst)
        ReadMapFile(true);
    if (info)
        info->sunLight = SunLightFromAmbient(info->ambientColor);
}
