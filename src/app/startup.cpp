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
#include <vector>

#include "app/application.h"
#include "app/frame_loop.h"
#include "app/startup_steps.h"
#include "core/pack/data_pack.h"
#include "core/runtime/globals.h"
#include "core/runtime/stop_signals.h"
#include "core/settings/player_file.h"
#include "core/settings/settings.h"
#include "core/steam/steam.h"
#include "core/pack/file_exists.h"
#include "core/text/log.h"
#include "core/vars/save_database.h"
#include "definitions/readers/definition_readers.h"
#include "definitions/weapons/weapon_image_loops.h"
#include "definitions/store/game_resources.h"
#include "entities/enemy/state_handler_registration.h"
#include "entities/player_carry_over.h"
#include "frontend/game_state_vn.h"
#include "frontend/menu/menu.h"
#include "media/assets/loaders.h"
#include "media/lights/lighting_environment.h"
#include "media/renderer/occlusion_probe.h"
#include "media/renderer/renderer.h"
#include "media/sound/sound_manager.h"
#include "platform/display/x_display.h"
#include "platform/gl/startup_gl_context.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/collision/collision_world.h"
#include "world/light_binding.h"
#include "world/map.h"

namespace {
// The window library's messages go into the log for the whole run, line by line, so they keep
// their place among the lines written by Log; the file names they echo are escaped like ours.
class ErrorStreamToLog {
public:
    ErrorStreamToLog() { previous_ = sf::err().rdbuf(&lines_); }
    ~ErrorStreamToLog() { sf::err().rdbuf(previous_); }

private:
    LogLineBuffer lines_;
    std::streambuf* previous_ = nullptr;
};

// The definition readers in their order; each is a step of its own, so that a stop signal
// during start-up waits for one reader at most.
const std::vector<StartupStep> kDefinitionReaders = {
    [] { LoadGameInfo(); },    [] { LoadTextureDefinitions(); }, [] { LoadEnemyInfos(); },
    [] { LoadWeaponInfos(); }, [] { LoadMapInfos(); },           [] { LoadHpInfo(); },
    [] { LoadArmourInfo(); },  [] { LoadDecorationInfos(); },    [] { LoadModelInfos(); },
    [] { LoadHudSettings(); }, [] { LoadCustomTiles(); },
};

// A slot beyond the weapons "Weapons.dat" defines is still given: the player holds nothing.
void ReportStartWeaponWithoutDefinition(const GameResources& resources)
{
    const int32_t slot = resources.gameInfo.startWeapon;
    if (slot >= 1 && slot <= 10 && slot > resources.gameInfo.weaponCount)
        Log("\"Game.dat\" line 3, start weapon: slot " + std::to_string(slot) + " has no weapon in \"Weapons.dat\" ("
            + std::to_string(resources.gameInfo.weaponCount) + " defined); the player starts with an empty hand\n");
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
    // As given: with the "/" the option adds, a file would only look missing.
    std::string given = DataFolder;
    while (given.size() > 1 && given.back() == '/')
        given.pop_back();
    std::error_code error;
    const std::filesystem::file_status folder = std::filesystem::status(given, error);
    if (!std::filesystem::exists(folder))
        Log("\"-data\": the folder \"" + EscapedForLog(given)
            + "\" does not exist; the game starts without its data files\n");
    else if (!std::filesystem::is_directory(folder))
        Log("\"-data\": \"" + EscapedForLog(given) + "\" is not a folder; the game starts without its data files\n");
}

void ApplyMapOptions(const CommandLine& line)
{
    for (int i = 0; i < line.mapsWithoutLevel; ++i)
        Log("\"-map\" needs a level number after it; the option is ignored\n");
    for (const std::string& text : line.mapTexts) {
        std::optional<int> level = ParseLevelNumber(text);
        if (!level)
            Log("\"-map " + EscapedForLog(text) + "\" is not a level number; starting in level 0\n");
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

bool LoadGlobalResources(Application& app, const std::string&)
{
    const std::vector<StartupStep> before = {
        [&app] {
            std::srand(static_cast<unsigned>(std::time(nullptr)));
            std::error_code ignored;
            std::filesystem::create_directory("Saves", ignored);
            app.settings.Make("Config.ini").cheatKeys = ProbeCheatMode();
            OpenDataPack();
        },
        [&app] {
            InitSound();
            ApplyMasterVolumes(gSettings->music, gSettings->sounds);
            app.resources.Make();
            RegisterEntityStateHandlers();
        },
    };
    if (!RunStepsUntilStopped(before) || !RunStepsUntilStopped(kDefinitionReaders))
        return false;
    Log("Global game resources were loaded successfully\n");
    return RunStepsUntilStopped({[] {
        LoadPlayerFile();
        ReportStartWeaponWithoutDefinition(*gGameResources);
        ApplyStartWeapon(PlayerCarryOver, gGameResources->gameInfo.startWeapon, StartMagazines(*gGameResources));
    }});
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
    SetLevelLightingFiller(&FillRunningLevelLighting);
    CurrentGameState = MenuState;
}

void ShutDown(Application& app)
{
    FlushDatabase();
    SteamShutdown();
    ShutdownSound();
    app.DeleteInShutdownOrder();
}

namespace {
// Start-up after the display checks, then the frame loop. 1 when the window could not be
// opened; 0 after the frame loop or when a stop signal ended start-up early.
int StartUpAndPlay(Application& app, const CommandLine& line, const std::string& programPath)
{
    // From the first display fact to the window, one context serves every texture and shader.
    std::optional<StartupGlContext> loaderContext(std::in_place);
    if (!LoadGlobalResources(app, programPath))
        return 0;
    sf::Clock frameClock;
    WindowSettings windowSettings = WindowSettingsFromConfig();
    gSettings->pendingWidth = gSettings->width;
    gSettings->pendingHeight = gSettings->height;
    const Renderer& renderer = app.renderer.Make(static_cast<int32_t>(gSettings->width),
                                                 static_cast<int32_t>(gSettings->height), windowSettings);
    loaderContext.reset();
    if (!renderer.IsUsable()) {
        Log("The game window could not be opened; the game ends\n");
        return 1;
    }
    const bool started = RunStepsUntilStopped({
        [&app] { CreateGameStates(app); },
        [] {
            if (gGameResources->currentShader)
                LoadShader(*gGameResources->currentShader, false, DataFolder + "Shaders/PixelLighting");
        },
        [&line] {
            ApplyMapOptions(line);
            ProbeOcclusion();
            MenuState->Update(FrameTime);
        },
    });
    if (started)
        RunFrameLoop(frameClock);
    return 0;
}
}  // namespace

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
    const int status = StartUpAndPlay(app, line, args.empty() ? std::string() : args[0]);
    if (StopSignalReceived())
        Log("Stop signal received; shutting down\n");
    ShutDown(app);
    return status;
}
