/*
 * Turns the sound names in one level record into loaded handles kept in the same record. Names and
 * handles are paired by position, and a name of "None" leaves its handle untouched, so an earlier
 * value survives a repeated load.
 */
#include "definitions/store/map_sounds.h"

#include "core/pack/data_file_asker.h"
#include "core/pack/data_pack.h"
#include "core/text/text.h"
#include "definitions/records/map_info.h"
#include "media/assets/loaders.h"

void LoadMapSound(Sound*& handle, const std::string& name)
{
    if (name == "None")
        return;
    handle = LoadSound(DataFolder + "Sounds/" + RemoveCR(name));
}

void LoadMapSounds(MapInfo& level)
{
    const DataFileAsker asker(DataFolder + "Maps.dat");  // where the level's sound names come from
    // The order is the index order of levelSoundHandles: slot 3 gets doorLockedSound. Swapping two
    // entries swaps the sounds.
    const std::string* names[8] = {&level.stepSound,       &level.doorOpenSound, &level.doorCloseSound,
                                   &level.doorLockedSound, &level.deathSound,    &level.hurtSound,
                                   &level.jumpSound,       &level.landSound};
    for (int i = 0; i < 8; ++i)
        LoadMapSound(level.levelSoundHandles[i], *names[i]);
}

void LoadMapVoices(MapInfo& level)
{
    const DataFileAsker asker(DataFolder + "Maps.dat");
    for (int i = 0; i < 10; ++i) {
        if (level.cellTriggerNames[i] != "None")
            level.cellTriggerVoices[i] = LoadSound(DataFolder + "Voices/" + level.cellTriggerNames[i]);
    }
}
