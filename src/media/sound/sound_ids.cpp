// Fire-and-forget playback and the ids by which objects, scripts and saved games find it again.
#include <cstdio>

#include "media/renderer/renderer.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "platform/audio/audio_engine.h"

namespace {

constexpr float kMaxHearingDistance = 16384.0f;

// The effects listener follows the camera and faces where it looks.
void ListenAtCamera()
{
    // Without a renderer the listener keeps its last place.
    if (!gRenderer)
        return;
    const Vector3& position = gRenderer->cameraPosition;
    const Vector3& forward = gRenderer->forward;
    EffectsEngine->SetListenerPosition(position[0], position[1], position[2]);
    // Before the first camera update the vector is still zero, which gives the mixer no direction.
    if (forward[0] != 0.0f || forward[1] != 0.0f || forward[2] != 0.0f) {
        EffectsEngine->SetListenerDirection(-forward[0], -forward[1], -forward[2]);
    }
}

}  // namespace

// Plays a copy, so one source can sound several times at once. The copy is placed, configured and
// moved to startFrame before it starts, and is then entered under a new id. Returns 0 when there
// is nothing to play.
SoundId PlaySounds(Sound* source, bool loop, float volume, float pan, float x, float y, float z, float minDistance,
                   float rolloff, std::uint64_t startFrame, float directionalAttenuation)
{
    if (!SoundReady || !source || !source->HasDataSource())
        return 0;
    Sound* copy = KeepCopy(source->Copy());
    if (!copy->HasDataSource())
        std::fputs("PlaySounds: Failed to init copy!\n", stdout);
    SoundContainers& sounds = Sounds();
    sounds.playing.push_back(copy);

    // An all-zero position selects a sound without a place in the world: it is attached to the
    // listener and only shifted sideways by pan, so pan 0.5 puts it at (0.5, 0, 0).
    if (x == 0.0f && y == 0.0f && z == 0.0f) {
        copy->SetRelativeToListener(true);
        copy->SetPosition(pan, 0.0f, 0.0f);
    } else {
        ListenAtCamera();
        // The mixer's z runs opposite to the game's: z 20 is stored as -20, and GetSoundInfo
        // negates it back to 20.
        copy->SetPosition(x, y, -z);
        copy->SetMinDistance(minDistance);
        copy->SetRolloff(rolloff);
        copy->SetMaxDistance(kMaxHearingDistance);
        copy->SetDirectionalAttenuation(directionalAttenuation);
    }
    copy->SetLooping(loop);
    copy->SetVolume(volume);
    copy->SeekToFrame(startFrame);
    copy->Start();

    const SoundId id = NextSoundId++;
    // Both maps change together: FreeSound finds the id through idOf and then erases it from ids.
    sounds.ids[id] = copy;
    sounds.idOf[copy] = id;
    return id;
}

// Unknown ids are ignored. Stopping does not free the copy, so its id stays valid until that
// happens.
void StopSoundById(SoundId id)
{
    if (id == 0 || !SoundReady)
        return;
    const auto found = Sounds().ids.find(id);
    if (found != Sounds().ids.end())
        found->second->Stop();
}

bool IsSoundIdValid(SoundId id)
{
    return Sounds().ids.count(id) != 0;
}

SoundInfo GetSoundInfo(SoundId id)
{
    SoundInfo info;
    const auto found = Sounds().ids.find(id);
    // An unknown id gives the default record, with zeros and no looping.
    if (found == Sounds().ids.end())
        return info;
    const Sound& sound = *found->second;
    info.time = sound.Cursor();
    info.x = sound.X();
    info.y = sound.Y();
    info.z = -sound.Z();
    info.minDistance = sound.MinDistance();
    info.rolloff = sound.Rolloff();
    info.directionalAttenuation = sound.DirectionalAttenuation();
    info.looping = sound.IsLooping();
    return info;
}

// Only ever moves the counter up, so ids already in use are not handed out again. With the counter
// at 5, raising to 9 makes the next sound 9 itself, while raising to 3 changes nothing.
void RaiseNextSoundId(SoundId id)
{
    if (id > NextSoundId)
        NextSoundId = id;
}
