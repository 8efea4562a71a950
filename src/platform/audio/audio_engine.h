#pragma once
// One output device with its own mixing context, master volume and listener. Sounds belong to
// exactly one engine. Streamed sounds are refilled by the engine: on a device by its own thread,
// on a loopback device by Render, which keeps tests deterministic.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/audio/audio_output.h"

struct ALCdevice_struct;
struct ALCcontext_struct;
class Sound;
class SoundStream;

class AudioEngine {
public:
    // Null when the device or its context cannot be opened.
    static std::unique_ptr<AudioEngine> Create(const AudioOutput& output);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Makes this engine's context the one the calling thread's mixer calls go to.
    void MakeCurrent() const;
    // Leaves the calling thread with no engine's context, as a thread that used engines must before it ends.
    static void ReleaseThreadContext();

    void SetMasterVolume(float volume);  // negative values count as 0
    float MasterVolume() const { return masterVolume_; }
    void SetListenerPosition(float x, float y, float z);
    void SetListenerDirection(float x, float y, float z);

    // Loopback engines only: mixes `frames` stereo frames and returns them interleaved (left, right).
    std::vector<std::int16_t> Render(std::size_t frames);
    int OutputRate() const { return outputRate_; }

    // The mixer's voices: as many as it keeps ready, far more than a level plays at once.
    static constexpr int kVoices = 256;
    // A voice for a sound about to play; 0 when all are busy, after the voices of sounds that have
    // played to their end were taken back. A holder's voice may be taken back that way, a stream's
    // (null holder) never.
    unsigned AcquireVoice(const Sound* holder);
    void ReleaseVoice(unsigned voice);

    // Streams register themselves; the lock guards every stream's queue.
    void AddStream(SoundStream* stream);
    void RemoveStream(SoundStream* stream);
    std::mutex& StreamLock() { return streamLock_; }

private:
    AudioEngine() = default;
    void ServiceStreams();
    void StreamThread();
    void TakeBackFinishedVoices();

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool loopback_ = false;
    int outputRate_ = 0;
    float masterVolume_ = 1.0f;
    std::unordered_map<unsigned, const Sound*> voiceHolders_;  // main thread only

    std::mutex streamLock_;
    std::unordered_set<SoundStream*> streams_;
    std::condition_variable wake_;
    bool quit_ = false;
    std::thread thread_;
};
