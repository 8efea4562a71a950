#pragma once
// The one way objects start their sounds, so that every object sound shares the same placement
// rules.
#include <SFML/System/Vector3.hpp>

#include "media/sound/sound_manager.h"

struct ObjectSoundOptions {
    bool loop = false;
    float minDistance = 256.0f;
    float rolloff = 0.5f;
    float directionalAttenuation = 0.9f;
};

// Plays a copy of `sound` at volume 1.0, pan 0, at `position` as the object stores it; (0, 0, 0)
// plays it at the listener. 0 for a null sound or while the sound system is off.
SoundId PlayObjectSound(Sound* sound, const sf::Vector3f& position, const ObjectSoundOptions& options = {});
