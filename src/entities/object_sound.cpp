/*
 * Answers 0 for an absent sound, so callers need no check, and hands the rest to PlaySounds.
 */
#include "entities/object_sound.h"

SoundId PlayObjectSound(Sound* sound, const sf::Vector3f& position, const ObjectSoundOptions& options)
{
    if (!sound)
        return 0;
    return PlaySounds(sound, options.loop, 1.0f, 0.0f, position.x, position.y, position.z, options.minDistance,
                      options.rolloff, 0, options.directionalAttenuation);
}
