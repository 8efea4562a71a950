/*
 * Loads sound files into masters, hands out copies of them and decides when each copy is
 * destroyed. InitSound publishes the engine pointers and SoundReady, which most calls test first.
 * Every copy lives in the copies map, while OwnedSounds, playing, released and PausedSounds hold
 * bare pointers into it. ReleaseSound only queues a copy; UpdateSounds frees the queued and the
 * finished ones, so it has to run regularly.
 */
#include "media/sound/sound_manager.h"

#include <cstdio>
#include <cstring>
#include <future>
#include <memory>

#include "core/pack/data_files.h"
#include "core/text/text.h"
#include "media/sound/sound_containers.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_libraries.h"
#include "platform/audio/audio_resource_manager.h"

bool SoundReady = false;
AudioEngine* EffectsEngine = nullptr;
AudioEngine* MusicEngine = nullptr;
AudioResourceManager* SoundResources = nullptr;
std::unordered_set<Sound*> OwnedSounds;
std::vector<Sound*> PausedSounds;
// Starts at 1 because 0 means no sound.
SoundId NextSoundId = 1;

namespace {

struct SoundSystem {
    std::unique_ptr<AudioResourceManager> resources;
    std::unique_ptr<AudioEngine> effects;
    std::unique_ptr<AudioEngine> music;
};

SoundSystem& System()
{
    static SoundSystem system;
    return system;
}

struct Engines {
    std::unique_ptr<AudioEngine> effects;
    std::unique_ptr<AudioEngine> music;
};

Engines OpenEngines(const AudioOutput& output)
{
    Engines engines;
    engines.effects = AudioEngine::Create(output);
    // The music engine is built on the effects engine, so it is not tried without one. The caller
    // must check both pointers.
    if (engines.effects)
        engines.music = AudioEngine::CreateSharing(*engines.effects);
    return engines;
}

// Valid only between OpenSoundEnginesAhead and the InitSound that collects the result.
std::future<Engines>& EnginesOpenedAhead()
{
    static std::future<Engines> engines;
    return engines;
}

// Why a sound that was found did not load, or what was wrong with one that did.
void ReportSoundProblem(const std::string& path, bool loaded)
{
    std::string problem = SoundResources->LastProblem();
    // A sound that loaded can still have a problem to report; a failed one without a stated reason
    // gets a general text.
    if (loaded && problem.empty())
        return;
    if (problem.empty())
        problem = "could not be made playable";
    LogOnce("Sound \"" + EscapedForLog(path) + "\" " + problem + (loaded ? "\n" : "; it stays silent\n"));
}

// The master of a path, from wherever the data-file interface finds it; null when it does not load.
std::unique_ptr<Sound> LoadMaster(const std::string& path)
{
    std::unique_ptr<Sound> master;
    bool found = false;
    LoadDataFile(path,
                 {.fromBytes =
                      [&](PackBuffer& file) {
                          // Set by both callbacks, to tell a file that is missing from one that
                          // was found but did not load.
                          found = true;
                          const auto size = static_cast<std::size_t>(file.size);
                          // Decoding goes on from these bytes after loading, so they are copied
                          // into a block of our own before the pack buffer is released.
                          auto block = std::make_unique<std::uint8_t[]>(size);
                          std::memcpy(block.get(), file.data.get(), size);
                          file.Release();
                          SoundResources->RegisterEncodedData(path, block.get(), size);
                          master = Sound::Load(*EffectsEngine, *SoundResources, path);
                          // The name is registered only for the load; the block itself stays in
                          // packBytes until ShutdownSound.
                          SoundResources->UnregisterEncodedData(path);
                          Sounds().packBytes.push_back(std::move(block));
                          return master != nullptr;
                      },
                  .fromDiskFile =
                      [&](const std::string& diskPath) {
                          found = true;
                          master = Sound::Load(*EffectsEngine, *SoundResources, diskPath);
                          return master != nullptr;
                      }},
                 {.diskCheck = DiskCheck::FileExistsFirst});
    // A missing sound is the designer's choice (the built-in one or silence); a damaged one is not.
    if (found)
        ReportSoundProblem(path, master != nullptr);
    return master;
}

// A copy without a data source is reported but still handed out, so the caller gets a handle to
// release as usual.
Sound* OwnedCopy(const Sound& source, const char* failure)
{
    std::unique_ptr<Sound> copy = source.Copy();
    if (!copy->HasDataSource())
        std::fputs(failure, stdout);
    return AddOwnedSound(std::move(copy));
}

}  // namespace

SoundContainers& Sounds()
{
    static SoundContainers containers;
    return containers;
}

Sound* KeepCopy(std::unique_ptr<Sound> copy)
{
    // Taken before the move, which leaves the unique_ptr null.
    Sound* handle = copy.get();
    if (handle)
        Sounds().copies[handle] = std::move(copy);
    return handle;
}

// Destroys the copy, so the pointer is dead afterwards. OwnedSounds, playing, released and
// PausedSounds are not touched here: the caller must drop the pointer from those that hold it.
void FreeSound(Sound* sound)
{
    sound->Stop();
    SoundContainers& sounds = Sounds();
    const auto id = sounds.idOf.find(sound);
    if (id != sounds.idOf.end()) {
        sounds.ids.erase(id->second);
        sounds.idOf.erase(id);
    }
    sounds.copies.erase(sound);
}

void InitSound(const AudioOutput& output)
{
    if (SoundReady)
        return;
    SoundSystem& system = System();
    system.resources = std::make_unique<AudioResourceManager>();
    std::future<Engines>& ahead = EnginesOpenedAhead();
    // Engines opened ahead are used as they are, and the output given here is then ignored. Taking
    // them empties the future, so a later InitSound opens its own.
    Engines engines = ahead.valid() ? ahead.get() : OpenEngines(output);
    system.effects = std::move(engines.effects);
    system.music = std::move(engines.music);
    // Both engines or none: a single one is closed again.
    if (!system.effects || !system.music) {
        system = SoundSystem{};
        const std::string problem = AudioLibrariesProblem();
        if (!problem.empty())
            Log(problem + "; the game runs without sound\n");
        return;
    }
    SoundResources = system.resources.get();
    EffectsEngine = system.effects.get();
    MusicEngine = system.music.get();
    // Set last, when all the pointers it vouches for are in place.
    SoundReady = true;
}

void OpenSoundEnginesAhead(const AudioOutput& output)
{
    std::future<Engines>& ahead = EnginesOpenedAhead();
    if (SoundReady || ahead.valid())
        return;
    // The output is captured by value because the caller's object may be gone before the thread
    // reads it.
    ahead = std::async(std::launch::async, [output] {
        Engines engines = OpenEngines(output);
        AudioEngine::ReleaseThreadContext();
        return engines;
    });
}

// Each copy is taken out of released before it is freed, so that the last loop cannot free it a
// second time. The pack bytes go last because sounds decode from them.
void ShutdownSound()
{
    if (!SoundReady)
        return;
    SoundContainers& sounds = Sounds();
    sounds.masters.clear();
    for (Sound* sound : OwnedSounds) {
        sounds.released.erase(sound);
        FreeSound(sound);
    }
    OwnedSounds.clear();
    for (Sound* sound : sounds.playing) {
        sounds.released.erase(sound);
        FreeSound(sound);
    }
    sounds.playing.clear();
    for (Sound* sound : sounds.released)
        FreeSound(sound);
    sounds.released.clear();
    sounds.ids.clear();
    sounds.idOf.clear();
    PausedSounds.clear();
    sounds.packBytes.clear();
}

void CloseSound()
{
    // Must come while SoundReady is still set, or it would return at once and leave the sounds
    // alive as their engines close.
    ShutdownSound();
    SoundReady = false;
    EffectsEngine = nullptr;
    MusicEngine = nullptr;
    SoundResources = nullptr;
    System() = SoundSystem{};
}

Sound* LoadSound(const std::string& rawPath)
{
    if (!SoundReady)
        return nullptr;
    const std::string path = StripGarbage(rawPath);
    SoundContainers& sounds = Sounds();
    const auto known = sounds.masters.find(path);
    // A null master records an earlier failure, so a bad path is not read again until
    // ShutdownSound clears the table.
    if (known != sounds.masters.end()) {
        if (!known->second)
            return nullptr;
        return OwnedCopy(*known->second, "LoadSound: Failed to init copy from pre-loaded file!\n");
    }
    const Sound* master = (sounds.masters[path] = LoadMaster(path)).get();
    if (!master)
        return nullptr;
    return OwnedCopy(*master, "LoadSound: Failed to init copy from newly-loaded file!\n");
}

Sound* DuplicateSound(Sound* source)
{
    if (!SoundReady || !source)
        return nullptr;
    return OwnedCopy(*source, "DuplicateSound: Failed to init copy!\n");
}

Sound* AddOwnedSound(std::unique_ptr<Sound> sound)
{
    if (!SoundReady || !sound)
        return nullptr;
    Sound* handle = KeepCopy(std::move(sound));
    OwnedSounds.insert(handle);
    return handle;
}

// The copy stays in OwnedSounds until the next UpdateSounds. Handing it back twice before then is
// harmless, as released is a set.
void ReleaseSound(Sound* sound)
{
    // Only copies still handed out can come back: a pointer freed by ShutdownSound (owners are
    // deleted after it at exit) or never handed out must not be freed a second time.
    if (SoundReady && sound && OwnedSounds.count(sound))
        Sounds().released.insert(sound);
}

void PauseSounds()
{
    if (!SoundReady)
        return;
    SoundContainers& sounds = Sounds();
    for (Sound* sound : sounds.playing) {
        // Only what is really sounding is recorded, so the resume does not start copies that were
        // already stopped, finished or handed back. Owned sounds are not paused.
        if (!sound->AtEnd() && sound->IsPlaying() && !sounds.released.count(sound)) {
            sound->Stop();
            PausedSounds.push_back(sound);
        }
    }
}

void ResumePausedSounds()
{
    if (!SoundReady)
        return;
    for (Sound* sound : PausedSounds)
        sound->Start();
    PausedSounds.clear();
}

void StopAllSounds()
{
    if (!SoundReady)
        return;
    for (Sound* sound : OwnedSounds)
        sound->Stop();
    for (Sound* sound : Sounds().playing)
        sound->Stop();
    // Otherwise a later resume would start sounds that were meant to stay stopped.
    PausedSounds.clear();
}

void UpdateSounds()
{
    if (!SoundReady)
        return;
    SoundContainers& sounds = Sounds();
    // Runs backwards because a freed slot is filled with the last element, which has then been
    // checked already. If B ends in [A, B, C], C moves to slot 1 and the loop goes on with A. An
    // empty list never enters the loop.
    for (std::size_t i = sounds.playing.size(); i-- > 0;) {
        Sound* sound = sounds.playing[i];
        // A copy stopped midway is not at its end, so it is kept and can be started again.
        if (!sound->AtEnd() || sound->IsPlaying())
            continue;
        // Keeps the loop below from freeing the same copy again.
        sounds.released.erase(sound);
        FreeSound(sound);
        sounds.playing[i] = sounds.playing.back();
        sounds.playing.pop_back();
    }
    for (Sound* sound : sounds.released) {
        OwnedSounds.erase(sound);
        FreeSound(sound);
    }
    sounds.released.clear();
}

// Tests each engine instead of SoundReady. A setting of 75 becomes 0.75; nothing is clamped.
void ApplyMasterVolumes(float musicPercent, float soundsPercent)
{
    if (MusicEngine)
        MusicEngine->SetMasterVolume(musicPercent * 0.01f);
    if (EffectsEngine)
        EffectsEngine->SetMasterVolume(soundsPercent * 0.01f);
}

void SetOwnedSoundsPitch(float timeScale)
{
    // Written as a negation so that NaN is refused along with 0 and negative scales.
    if (!SoundReady || !(timeScale > 0.0f))
        return;
    for (Sound* sound : OwnedSounds)
        sound->SetPitch(timeScale);
}
