#include "definitions/records/entity_info.h"
#include "definitions/records/release_assets.h"

WeaponInfo::~WeaponInfo()
{
    ReleaseSoundList(stateSounds);
    for (Sound** sound : {&fireSound, &cockSound, &ammoSound, &reloadSound, &missSound, &projectileSound, &pickupSound})
        ReleaseSoundSlot(*sound);
    // The frame lists and member textures free themselves after this body.
}
