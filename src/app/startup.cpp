#include "app/startup.h"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Err.hpp>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>

#include "app/application.h"
#include "app/frame_loop.h"
#include "core/pack/data_pack.h"
#include "core/runtime/globals.h"
#include "core/runtime/stop_signals.h"
#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "core/steam/steam.h"
#include "core/pack/file_exists.h"
#include "core/text/log.h"
#include "definitions/readers/definition_readers.h"
#include "definitions/weapons/weapon_image_loops.h"
#include "definitions/store/game_resources.h"
#include "entities/enemy/state_handler_registration.h"
#include "entities/player_carry_over.h"
#include "frontend/game_state_vn_stub.h"
#include "frontend/menu_stub.h"
#include "media/assets/loaders.h"
#include "media/renderer/occlusion_probe.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"
#include "platform/display/x_display.h"
#include "platform/gl/startup_gl_context.h"
#include "script/script_engine_stub.h"
#include "states/game_state.h"
#include "world/collision/collision_world.h"
#include "world/map.h"

namespace {
// The window library's messages go into the log for the whole run. The stream writes
// through at once so its lines keep their place among the lines written by Log.
class ErrorStreamToLog {
public:
    ErrorStreamToLog()
    {
        file_.rdbuf()->pubsetbuf(nullptr, 0);
        file_.open(kLogFileName, std::ios::app);
        previous_ = sf::err().rdbuf(file_.rdbuf());
    }
    ~ErrorStreamToLog() { sf::err().rdbuf(previous_); }

private:
    std::ofstream file_;
    std::streambuf* previous_ = nullptr;
};

void RunDefinitionReaders()
{
    LoadGameInfo();
    LoadTextureDefinitions();
    LoadEnemyInfos();
    LoadWeaponInfos();
    LoadMapInfos();
    LoadHpInfo();
    LoadArmourInfo();
    LoadDecorationInfos();
    LoadModelInfos();
    LoadHudSettings();
    LoadCustomTiles();
}

void OpenDataPack()
{
    std::ifstream pack("Data.pak", std::ios::binary);
    if (!pack.is_open()) {
        UsePack = false;
        return;
    }
    pack.close();
    if (UsePack)
        gDataPack.LoadIndex("Data.pak");
}

WindowSettings WindowSettingsFromConfig()
{
    WindowSettings settings;
    settings.vsync = gSettings->vsync;
    settings.frameLimit = gSettings->framelimit;
    settings.fullscreen = gSettings->fullscreen;
    settings.renderScale = gSettings->scale;
    settings.perPixelLighting = gSettings->perpixellighting;
    return settings;
}

void ProbeOcclusion()
{
    if (ProbeOcclusionQueries()) {
        gSettings->occlusionSupported = true;
        return;
    }
    gSettings->occlusionSupported = false;
    gSettings->occlusiontest = false;
}
}  // namespace

void ApplyDataOption(const CommandLine& line)
{
    if (line.dataWithoutFolder)
        Log("\"-data\" needs a folder after it; the option is ignored\n");
    if (!line.dataFolder)
        return;
    DataFolder = *line.dataFolder;
    UsePack = false;
}

void ApplyMapOptions(const CommandLine& line)
{
    for (int i = 0; i < line.mapsWithoutLevel; ++i)
        Log("\"-map\" needs a level number after it; the option is ignored\n");
    for (const std::string& text : line.mapTexts) {
        std::optional<int> level = ParseLevelNumber(text);
        if (!level)
            Log("\"-map " + text + "\" is not a level number; starting in level 0\n");
        WorldState->pendingLevel = level.value_or(0);
        MenuState->music.Stop();
        CurrentGameState = WorldState;
        MenuState->menu->titlesShown = true;
    }
}

// Start-up asks once; refresh so that no earlier question about the name can answer it.
bool ProbeCheatMode()
{
    return FileExists("cheatmode", FileLookup::DataSource, ExistsMode::Refresh);
}

void LoadGlobalResources(Application& app, const std::string&)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    std::error_code ignored;
    std::filesystem::create_directory("Saves", ignored);
    Settings& settings = app.settings.Make("Config.ini");
    settings.cheatKeys = ProbeCheatMode();
    OpenDataPack();
    InitSound();
    ApplyMasterVolumes(settings.music, settings.sounds);
    app.resources.Make();
    RegisterEntityStateHandlers();
    RunDefinitionReaders();
    Log("Global game resources were loaded successfully\n");
    LoadPlayerFile();
    ApplyStartWeapon(PlayerCarryOver, gGameResources->gameInfo.startWeapon, StartMagazines(*gGameResources));
}

void CreateGameStates(Application& app)
{
    app.scriptEngine.Make().LoadAllScripts();
    app.menuState.Make(std::make_unique<Menu>()).menu->Init();
    if (gRenderer)
        gRenderer->input.blockTimer = 0.0f;
    app.vnState.Make();
    auto collisionWorld = std::make_unique<CollisionWorld>();
    collisionWorld->Clear();
    app.worldState.Make(std::move(collisionWorld));
    SetLevelZoomSource(&RunningLevelZoom);
    CurrentGameState = MenuState;
}

void ShutDown(Application& app)
{
    SteamShutdown();
    ShutdownSound();
    app.DeleteInShutdownOrder();
}

int RunStorey(const std::vector<std::string>& args)
{
    ClearLog();
    InstallStopSignals();
    SteamInit();
    CommandLine line = ParseCommandLine(args);
    ApplyDataOption(line);
    ConsoleAllowed = line.console;
    ErrorStreamToLog errorStream;
    // Reading the display modes and opening the window both need the X display, and the window
    // library aborts the process when it is missing.
    if (!DisplayAvailable()) {
        Log("No display to open the game window on; the game ends\n");
        SteamShutdown();
        return 1;
    }
    if (!DisplayHasGl()) {
        Log("The display offers no OpenGL for the game window; the game ends\n");
        SteamShutdown();
        return 1;
    }

    Application app;
    SizeImageLoopTeamsByLoad();
    // The mixers take a while to set up and need nothing that comes before the sound step.
    OpenSoundEnginesAhead();
    // From the first display fact to the window, one context serves every texture and shader.
    std::optional<StartupGlContext> loaderContext(std::in_place);
    LoadGlobalResources(app, args.empty() ? std::string() : args[0]);
    sf::Clock frameClock;
    WindowSettings windowSettings = WindowSettingsFromConfig();
    gSettings->pendingWidth = gSettings->width;
    gSettings->pendingHeight = gSettings->height;
    const Renderer& renderer = app.renderer.Make(static_cast<int32_t>(gSettings->width),
                                                 static_cast<int32_t>(gSettings->height), windowSettings);
    loaderContext.reset();
    if (!renderer.IsUsable()) {
        Log("The game window could not be opened; the game ends\n");
        ShutDown(app);
        return 1;
    }
    CreateGameStates(app);
    if (gGameResources->currentShader)
        LoadShader(*gGameResources->currentShader, false, DataFolder + "Shaders/PixelLighting");
    ApplyMapOptions(line);
    ProbeOcclusion();
    MenuState->Update(FrameTime);

    RunFrameLoop(frameClock);
    if (StopSignalReceived())
        Log("Stop signal received; shutting down\n");
    ShutDown(app);
    return 0;
}
