#include "world/load_level.h"

#include "core/vars/save_database.h"
#include "definitions/store/game_resources.h"
#include "frontend/menu/menu.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/map.h"
#include "world/map_file_read.h"

void LoadLevel(int32_t level, bool startScripts)
{
    // What the old level's scripts kept is on disk before the new level takes its time to load.
    FlushDatabase();
    GameState3D& world = *WorldState;
    const std::size_t levelCount = gGameResources ? gGameResources->levels.size() : 0;
    if (level < 0 || static_cast<std::size_t>(level) >= levelCount) {
        world.map.reset();
        MenuState->music.Start(1.0f, 0.5f);
        MenuState->ChangeState(0, "");
        world.currentLevel = 0;
        MenuState->menu->page = 0;
        return;
    }
    if (gScriptEngine) {
        gScriptEngine->levelScriptFinished = false;
        gScriptEngine->ClearLocalVariables();
    }
    world.currentLevel = level;
    // The old level goes first: the new one clears the collision world its objects still use. Its
    // chunk buffers stay for the new one to fill.
    VertexBufferStock spareBuffers;
    if (world.map)
        world.map->HandOverChunkBuffers(spareBuffers);
    world.map.reset();
    world.map = std::make_unique<Map>();
    Map& map = *world.map;
    map.spareChunkBuffers = std::move(spareBuffers);
    MapInfo& info = gGameResources->levels[static_cast<std::size_t>(level)];
    map.mapInfo = &info;
    map.Load(startScripts, LevelMapFilePath(info));
    map.player->rotation.y = static_cast<float>(info.startYaw);
    map.fileName = info.mapFile;
}
