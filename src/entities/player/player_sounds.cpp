/*
 * Looks up the level's handle by the enum's value as array index; without a running level, its
 * info or that handle, the caller's sound plays.
 */
#include "entities/player/player_sounds.h"

#include "definitions/records/map_info.h"
#include "entities/object_sound.h"
#include "entities/running_level.h"
#include "world/map.h"

SoundId PlayPlayerSound(LevelPlayerSound which, Sound* own)
{
    const Map* map = RunningLevel();
    Sound* level = map && map->mapInfo ? map->mapInfo->levelSoundHandles[static_cast<std::size_t>(which)] : nullptr;
    // (0, 0, 0): at the listener, wherever the player stands.
    return PlayObjectSound(level ? level : own, {0.0f, 0.0f, 0.0f});
}
