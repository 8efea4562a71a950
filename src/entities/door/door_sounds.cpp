/*
 * Picks a door sound and plays it. PlayDoorSound first looks among the running level's own sounds,
 * at the index LevelSlot gives, and turns to BuiltIn when there is no level, no definition or a
 * null entry.
 */
#include "entities/door/door_sounds.h"

#include <cstddef>

#include "definitions/records/map_info.h"
#include "definitions/store/game_resources.h"
#include "entities/object_sound.h"
#include "entities/running_level.h"
#include "world/map.h"

namespace {

// Where the level's door sounds sit among its own sounds (after the footstep).
std::size_t LevelSlot(DoorSound which)
{
    switch (which) {
        case DoorSound::Open:
            return 1;
        case DoorSound::Close:
            return 2;
        case DoorSound::Locked:
            // Locked is served by the return after the switch, which also gives the function a
            // value on every path.
            break;
    }
    return 3;
}

Sound* BuiltIn(DoorSound which)
{
    if (!gGameResources)
        return nullptr;
    switch (which) {
        case DoorSound::Open:
            return gGameResources->doorOpenSound;
        case DoorSound::Close:
            return gGameResources->doorCloseSound;
        case DoorSound::Locked:
            break;
    }
    return gGameResources->doorLockedSound;
}

}  // namespace

void PlayDoorSound(DoorSound which, const sf::Vector3f& position)
{
    const Map* map = RunningLevel();
    Sound* sound = map && map->mapInfo ? map->mapInfo->levelSoundHandles[LevelSlot(which)] : nullptr;
    PlayObjectSound(sound ? sound : BuiltIn(which), position);
}
