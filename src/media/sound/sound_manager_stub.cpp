/*
 * Gives the sound calls empty bodies, so callers run silently.
 */
#include "media/sound/sound_manager_stub.h"

void ReleaseSound(Sound*) {}
void InitSound() {}
void ShutdownSound() {}
void ApplyMasterVolumes(float, float) {}
void PauseSounds() {}
void ResumePausedSounds() {}
