#pragma once
// The engine's one sound state: a shared resource manager and two engines (effects, music) on one mixer.
// Each sound file is loaded once as a master; callers only ever get copies, which they own until
// they hand them back with ReleaseSound. PlaySounds starts fire-and-forget copies and names each
// with a SoundId; UpdateSounds frees the ones that have finished and the ones handed back.
// Main thread only. While the sound system is not running every call does nothing (returning
// null or 0), except IsSoundIdValid, GetSoundInfo and RaiseNextSoundId.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_output.h"
#include "platform/audio/sound.h"

class AudioEngine;
class AudioResourceManager;

using SoundId = std::uint64_t;  // 0: no sound

struct SoundInfo {
    std::int32_t tag = 0;                // 0 from GetSoundInfo; the save writer puts its own number here
    std::uint64_t time = 0;              // playback cursor in PCM frames
    float x = 0.0f, y = 0.0f, z = 0.0f;  // game coordinates (z as given to PlaySounds)
    float minDistance = 0.0f;
    float rolloff = 0.0f;
    float directionalAttenuation = 0.0f;
    bool looping = false;
};

extern bool SoundReady;
// Both null while the sound system is not running.
extern AudioEngine* EffectsEngine;
extern AudioEngine* MusicEngine;
extern AudioResourceManager* SoundResources;
// Copies handed out by LoadSound and DuplicateSound.
extern std::unordered_set<Sound*> OwnedSounds;
// Fire-and-forget sounds stopped by PauseSounds; the menu's resume starts them again and empties it.
extern std::vector<Sound*> PausedSounds;
extern SoundId NextSoundId;

// Opens both engines on the default output (tests pass a loopback output). When any part fails
// nothing stays open and SoundReady stays false: the game runs on silently.
void InitSound(const AudioOutput& output = AudioOutput{});
// Starts opening both engines on a thread of their own, so that start-up goes on with other work
// meanwhile (the mixers take a while to set up); the next InitSound takes them, waiting for them
// if need be, instead of opening its own.
void OpenSoundEnginesAhead(const AudioOutput& output = AudioOutput{});
// Frees every sound and pack byte block; the engines keep running and SoundReady stays set.
void ShutdownSound();
// ShutdownSound, then closes the engines: SoundReady becomes false (for tests and tools that start
// the sound system more than once).
void CloseSound();

Sound* LoadSound(const std::string& path);
Sound* DuplicateSound(Sound* source);
// Takes a copy into the manager's keeping and hands it out; null (the copy dropped) while the sound
// system is not running.
Sound* AddOwnedSound(std::unique_ptr<Sound> sound);
// Hands back a copy from LoadSound or DuplicateSound; freed by the next UpdateSounds. Anything else
// (null, a sound already freed, a master) is ignored.
void ReleaseSound(Sound* sound);

SoundId PlaySounds(Sound* source, bool loop, float volume, float pan, float x, float y, float z, float minDistance,
                   float rolloff, std::uint64_t startFrame, float directionalAttenuation);
void StopSoundById(SoundId id);
void PauseSounds();
// Starts again what PauseSounds stopped and forgets it (the menu's resume).
void ResumePausedSounds();
void StopAllSounds();
void UpdateSounds();
// The engines' master volumes from the "music" and "sounds" settings (percentages, not below 0).
void ApplyMasterVolumes(float musicPercent, float soundsPercent);
// Every owned copy takes the time scale as its pitch when it is above 0.
void SetOwnedSoundsPitch(float timeScale);

bool IsSoundIdValid(SoundId id);
SoundInfo GetSoundInfo(SoundId id);
void RaiseNextSoundId(SoundId id);
