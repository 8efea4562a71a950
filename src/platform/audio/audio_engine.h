#pragma once
// A master volume over an output device's mixer. Sounds belong to exactly one engine. Engines may
// share one mixer (CreateSharing): each mixer costs some megabytes for the voices it keeps ready,
// so the game's effects and music share one and keep their own master volumes; they share its
// listener, its voices and its output. Streamed sounds are refilled by the mixer: on a device by
// its own thread, on a loopback device by Render, which keeps tests deterministic.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_output.h"

class Sound;
class SoundStream;

class AudioEngine {
public:
    // Null when the device or its context cannot be opened.
    static std::unique_ptr<AudioEngine> Create(const AudioOutput& output);
    // An engine on the mixer of `other`, which stays open while either engine exists.
    static std::unique_ptr<AudioEngine> CreateSharing(const AudioEngine& other);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Makes this engine's mixer the one the calling thread's mixer calls go to.
    void MakeCurrent() const;
    // Leaves the calling thread with no engine's context, as a thread that used engines must before it ends.
    static void ReleaseThreadContext();

    // Scales this engine's sounds only; negative values count as 0.
    void SetMasterVolume(float volume);
    float MasterVolume() const { return masterVolume_; }
    // The mixer's one listener, shared by the engines on it.
    void SetListenerPosition(float x, float y, float z);
    void SetListenerDirection(float x, float y, float z);

    // Loopback engines only: mixes `frames` stereo frames of every engine on the mixer and returns
    // them interleaved (left, right).
    std::vector<std::int16_t> Render(std::size_t frames);
    int OutputRate() const;

    // The mixer's voices: as many as it keeps ready, far more than a level plays at once.
    static constexpr int kVoices = 256;
    // A voice of the mixer for a sound about to play; 0 when all are busy, after the voices of
    // sounds that have played to their end were taken back (a stream's never is).
    unsigned AcquireVoice(const Sound* holder);
    void ReleaseVoice(unsigned voice);

    // Streams register themselves; the lock guards every stream's queue.
    void AddStream(SoundStream* stream);
    void RemoveStream(SoundStream* stream);
    std::mutex& StreamLock();

private:
    struct Mixer;
    explicit AudioEngine(std::shared_ptr<Mixer> mixer);
    void TakeBackFinishedVoices();

    std::shared_ptr<Mixer> mixer_;
    float masterVolume_ = 1.0f;
};
