/*
 * Picks what the level state's music becomes when "map" runs: the level's own track or the
 * scene's, with true returned only when the level's own was loaded anew. CmdMap has to call this
 * before it releases the scene's music, whose path, volume and balance are read here.
 */
#include "core/pack/data_pack.h"
#include "frontend/game_state_vn.h"
#include "script/commands/map_command.h"
#include "states/game_state.h"
#include "definitions/records/map_info.h"
#include "world/map.h"

MapMusicChoice ReadMapMusicChoice(const std::string& word)
{
    if (word == "1")
        return {true, false};
    if (word == "2")
        return {true, true};
    if (word == "3")
        return {false, true};
    return {};
}

namespace {
bool LoadLevelMusicUnlessPlaying(StateMusic& world, const std::string& levelPath)
{
    if (world.path == levelPath)
        return false;
    world.Release();
    world.Play(levelPath);
    return true;
}
}  // namespace

bool HandOverMapMusic(bool handOver)
{
    const Map& level = *WorldState->map;
    const std::string levelPath = DataFolder + "Music/" + (level.mapInfo ? level.mapInfo->music : std::string());
    StateMusic& world = WorldState->music;
    const StateMusic& scene = VNState->music;
    if (!handOver)
        return LoadLevelMusicUnlessPlaying(world, levelPath);
    // The frame is kept only while the world plays the level's own track; after an earlier
    // hand-over it would be a position in a scene's track.
    if (scene.Exists()) {
        // The level's music gives way to the scene's: its place is kept for the way back.
        if (world.Exists() && world.path == levelPath)
            world.resumeFrame = world.Cursor();
        world.Play(scene.path);
        world.Start(scene.Volume(), scene.Balance());
        if (world.Exists())
            SeekWorldMusic(world.Cursor());
        return false;
    }
    // A scene path whose music does not exist leaves the world's music alone.
    if (scene.path.empty())
        return LoadLevelMusicUnlessPlaying(world, levelPath);
    return false;
}
