/*
 * Records the sounds that the level's objects are playing and starts them again after a load.
 * Capture walks each staying object's soundIds and keeps the slot, cursor and place of each valid
 * sound; restore groups those records by object id and replays them on the objects found. The
 * objects must therefore be back under their saved ids before RestoreObjectSounds runs.
 */
#include "frontend/save/object_sounds_restore.h"

#include <algorithm>
#include <map>

#include "frontend/save/saved_log.h"
#include "frontend/save/saved_presentation.h"
#include "media/sound/sound_manager.h"
#include "world/map.h"

namespace {

// The level's objects that are staying, by ascending id.
std::vector<Entity*> StayingObjects(const Map& map)
{
    std::vector<Entity*> objects;
    for (const std::unique_ptr<Entity>& entity : map.entities)
        if (entity && !entity->removed)
            objects.push_back(entity.get());
    // Sorting by id makes the order of the saved objects independent of their order in
    // map.entities.
    std::stable_sort(objects.begin(), objects.end(), [](const Entity* a, const Entity* b) { return a->id < b->id; });
    return objects;
}

void Replay(const SavedSound& s, Entity& object)
{
    // The slot comes from the save, so its sign, its upper bound and the sound itself are tested
    // before use.
    const bool hasSlot = s.slot >= 0 && static_cast<std::size_t>(s.slot) < object.sounds.size()
                         && object.sounds[static_cast<std::size_t>(s.slot)] != nullptr;
    if (!hasSlot) {
        LogLeftOut("a sound in slot " + std::to_string(s.slot) + " of object " + std::to_string(s.entityId)
                   + ", which has no sound there");
        return;
    }
    const SoundId id = PlaySounds(object.sounds[static_cast<std::size_t>(s.slot)], s.looping, 1.0f, 0.0f, s.x, s.y, s.z,
                                  s.minDistance, s.rolloff, s.cursor, s.directionalAttenuation);
    // The sound runs under a new id, which is filed in the old slot; an id of 0 is not recorded.
    if (id != 0)
        object.soundIds[s.slot].push_back(id);
}

}  // namespace

void CaptureObjectSounds(const Map& map, SavedPresentation& presentation)
{
    presentation.sounds.clear();
    for (const Entity* object : StayingObjects(map))
        for (const auto& [slot, ids] : object->soundIds)
            for (const SoundId id : ids) {
                if (!IsSoundIdValid(id))
                    continue;
                const SoundInfo info = GetSoundInfo(id);
                presentation.sounds.push_back({object->id, slot, info.time, info.x, info.y, info.z, info.minDistance,
                                               info.rolloff, info.directionalAttenuation, info.looping});
            }
    // With NextSoundId at 41 this saves 42, and the restore raises the counter to 43.
    presentation.nextSoundId = NextSoundId + 1;
}

void RestoreObjectSounds(const SavedPresentation& presentation, Map& map)
{
    // Without a saved number the sounds are not replayed either.
    if (!presentation.nextSoundId)
        return;
    // Numbers in use when the game was saved are never handed out again.
    RaiseNextSoundId(*presentation.nextSoundId + 1);
    // Holds pointers into presentation.sounds, which stays unchanged while they are used. Records
    // whose object is no longer there are passed over.
    std::map<uint64_t, std::vector<const SavedSound*>> byObject;
    for (const SavedSound& sound : presentation.sounds)
        byObject[sound.entityId].push_back(&sound);
    for (Entity* object : StayingObjects(map)) {
        const auto found = byObject.find(object->id);
        if (found == byObject.end())
            continue;
        for (const SavedSound* sound : found->second)
            Replay(*sound, *object);
    }
}
