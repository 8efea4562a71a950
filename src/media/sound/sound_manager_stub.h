#pragma once
// Least interface the definition records, start-up and the game states need until the
// sound manager lands.
class Sound;
void ReleaseSound(Sound* sound);
void InitSound();
void ShutdownSound();
// Master volumes of the music and effects engines from the settings' percentages.
void ApplyMasterVolumes(float musicPercent, float soundsPercent);
void PauseSounds();
void ResumePausedSounds();
