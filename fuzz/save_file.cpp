// Fuzzes the saved-game reader: the bytes are a save file, checked whole and, when accepted,
// loaded onto a small built level ("Keep.map", 4 x 4 cells with the player's start) under a scene
// script "Intro", then saved again. The game has one weapon and one enemy kind ("Imp", with its
// picture), so that saved weapons and enemies are made. The window, the states and the store are made once; each input
// loads anew. Needs a display: the level's meshes and the window want a GL context (run under Xvfb).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/pack/data_pack.h"
#include "frontend/menu/menu.h"
#include "quiet_log.h"
#include "scratch_folder.h"
#include "definitions/records/entity_info.h"
#include "support/image_bytes.h"
#include "support/level_game_states.h"
#include "support/map_file_writer.h"
#include "support/script_lines.h"
#include "support/test_definitions.h"
#include "world/load_level.h"
#include "world/map.h"

namespace {

struct Stage : LevelGameStates {
    Stage()
    {
        OpenLevelStates();
        MenuState = &menu;
        MapInfo& level = store->levels.emplace_back();
        level.mapFile = "Keep.map";
        level.music = "None";
        level.titlePicture = "None";
        level.skybox = "None";
        level.cellTriggerNames.fill("None");
        auto pistol = std::make_unique<WeaponInfo>();
        pistol->name = "Pistol";
        pistol->fireRate = 5;
        store->weapons.push_back(std::move(pistol));
        AddEnemyDefinition(*store, "Imp");
    }
    using LevelGameStates::engine;
    using LevelGameStates::vn;
    using LevelGameStates::world;
    GameStateMenu menu{std::make_unique<Menu>()};
};

Stage* stage = nullptr;  // made once and never freed: the level's objects hold the world's shapes

}  // namespace

extern "C" void FuzzTargetSetUp()
{
    EnterScratchFolder("save_file");
    SendLogToDevNull();
    std::filesystem::create_directories("Data/Maps");
    std::filesystem::create_directories("Saves");
    MapFileWriter map(1, 4, 4);
    map.Set(0, 0, 0, 0, 1).Set(1, 0, 0, 0, 9);   // the player's start
    map.Set(0, 0, 1, 2, 1).Set(1, 0, 1, 2, 25);  // a cell trigger
    WriteScratchFile("Data/Maps/Keep.map", map.Text());
    WriteScratchFile("Data/Sprites/Enemies/Imp0.png", PngBytes(8, 8));
    stage = new Stage;
    CurrentGameState = &stage->world;
    LoadLevel(0, false);
    if (!stage->world.map || !stage->world.map->built)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (!stage)
        return 0;
    ScriptEngine& engine = stage->engine;
    engine.scripts.clear();
    engine.scripts["Intro"] = ScriptOfLines({"__DUMMY__", "bg Hall", "text \"Hello there\"", "halt"});
    engine.currentScript = "Intro";
    engine.runningLocals = &engine.scripts["Intro"].localVariables;
    stage->vn.Reset();
    CurrentGameState = &stage->world;

    WriteScratchFile("Saves/Fuzz.save", std::string_view(reinterpret_cast<const char*>(data), size));
    if (stage->menu.menu->LoadGame("Saves/Fuzz.save")) {
        stage->menu.returnTo = CurrentGameState;
        stage->menu.menu->SaveGame("Saves/Again.save");
    }
    // Loads that named no known level leave the level as it was; one that did rebuilt it.
    if (!stage->world.map || !stage->world.map->built)
        LoadLevel(0, false);
    return 0;
}
