/*
 * Runs sound output through a Mixer that several engines can share: one device, one context, the
 * voices in use and the streams to refill. A real device has its streams refilled by a background
 * thread, a loopback device by Render on the caller's thread. CreateSharing adds an engine with
 * its own volume on the same Mixer, which is torn down when its last owner lets go. The context is
 * set per thread, so methods that touch voices or the listener call MakeCurrent first. Refills run
 * with streamLock held.
 */
#include "platform/audio/audio_engine.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/audio/audio_libraries.h"
#include "platform/audio/sound.h"
#include "platform/audio/sound_stream.h"

namespace {

// The mixer makes 256 voices whatever it is asked for and grows by doubling when more sources play,
// so the sources asked for stay at what it has made: no growth in the middle of a level.
constexpr int kStereoSources = 32;
constexpr int kMonoSources = AudioEngine::kVoices - kStereoSources;
// Render refills streams once per chunk, so a stream needs this much queued to play without a gap:
// about 21 ms at 48000 Hz.
constexpr std::size_t kRenderChunkFrames = 1024;
constexpr auto kStreamPeriod = std::chrono::milliseconds(10);

}  // namespace

// One device with its mixing context, its voices and the thread that refills its streams.
struct AudioEngine::Mixer {
    ~Mixer();
    void ServiceStreams();
    void StreamThread();

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int outputRate = 0;
    // The pointers are not owned. A sound must release its voice before it dies, because
    // SetMasterVolume and TakeBackFinishedVoices follow them.
    std::unordered_map<unsigned, const Sound*> voiceHolders;  // main thread only

    // Guards the stream set and quit, which the stream thread shares with its callers.
    std::mutex streamLock;
    std::unordered_set<SoundStream*> streams;
    std::condition_variable wake;
    bool quit = false;
    std::thread thread;
};

AudioEngine::Mixer::~Mixer()
{
    // The thread must end before the context goes, since its refills use it. A loopback mixer, or
    // one whose set-up failed, has no thread to join.
    if (thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(streamLock);
            quit = true;
        }
        wake.notify_all();
        thread.join();
    }
    if (context) {
        // A context should not be current when it is destroyed, so both this thread's setting and
        // the process-wide one are cleared.
        if (AudioLib().alcGetThreadContext() == context)
            AudioLib().alcSetThreadContext(nullptr);
        if (AudioLib().alcGetCurrentContext() == context)
            AudioLib().alcMakeContextCurrent(nullptr);
        AudioLib().alcDestroyContext(context);
    }
    if (device)
        AudioLib().alcCloseDevice(device);
}

void AudioEngine::Mixer::ServiceStreams()
{
    std::lock_guard<std::mutex> lock(streamLock);
    for (SoundStream* stream : streams)
        stream->ServiceLocked();
}

void AudioEngine::Mixer::StreamThread()
{
    // The setting holds for one thread only, so the one made in Create does not reach this thread.
    AudioLib().alcSetThreadContext(context);
    std::unique_lock<std::mutex> lock(streamLock);
    while (!quit) {
        // The wait gives up streamLock while it sleeps, which lets AddStream and RemoveStream in.
        // An early wake-up only refills sooner.
        wake.wait_for(lock, kStreamPeriod);
        if (quit)
            break;
        // Calling ServiceStreams here would lock streamLock a second time on the same thread, so
        // its loop is repeated.
        for (SoundStream* stream : streams)
            stream->ServiceLocked();
    }
    // Lets go of the context before the thread ends, as the destructor destroys it right after the
    // join.
    AudioLib().alcSetThreadContext(nullptr);
}

AudioEngine::AudioEngine(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

AudioEngine::~AudioEngine() = default;

std::unique_ptr<AudioEngine> AudioEngine::Create(const AudioOutput& output)
{
    if (!LoadAudioLibraries())
        return nullptr;
    // The Mixer owns the device and context as they are made, so an early return below closes
    // whatever was opened.
    auto mixer = std::make_shared<Mixer>();
    // A null name asks for the default device.
    const char* name = output.deviceName.empty() ? nullptr : output.deviceName.c_str();
    // No effect sends: the game uses no effect slots, and each send costs every voice some memory.
    std::vector<ALCint> attributes{
        ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources, ALC_MAX_AUXILIARY_SENDS, 0};
    if (output.loopback) {
        if (!AudioLib().alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return nullptr;
        mixer->device = AudioLib().alcLoopbackOpenDeviceSOFT(name);
        if (!mixer->device)
            return nullptr;
        mixer->loopback = true;
        if (!AudioLib().alcIsRenderFormatSupportedSOFT(mixer->device, output.loopbackRate, ALC_STEREO_SOFT,
                                                       ALC_SHORT_SOFT)) {
            return nullptr;
        }
        // Plain stereo panning, so what is heard does not depend on the machine's HRTF setup.
        attributes.insert(attributes.end(),
                          {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                           ALC_FREQUENCY, output.loopbackRate, ALC_HRTF_SOFT, ALC_FALSE});
    } else {
        mixer->device = AudioLib().alcOpenDevice(name);
        if (!mixer->device)
            return nullptr;
    }
    // Zero ends the attribute list, so it must follow the optional loopback pairs.
    attributes.push_back(0);
    mixer->context = AudioLib().alcCreateContext(mixer->device, attributes.data());
    if (!mixer->context)
        return nullptr;
    ALCint rate = 0;
    AudioLib().alcGetIntegerv(mixer->device, ALC_FREQUENCY, 1, &rate);
    mixer->outputRate = rate;
    std::unique_ptr<AudioEngine> engine(new AudioEngine(mixer));
    engine->MakeCurrent();
    AudioLib().alDopplerFactor(0.0f);
    // Started last, when the context exists. A loopback device gets no thread, so its refills keep
    // step with the samples rendered and not with the clock.
    if (!mixer->loopback)
        mixer->thread = std::thread(&Mixer::StreamThread, mixer.get());
    return engine;
}

std::unique_ptr<AudioEngine> AudioEngine::CreateSharing(const AudioEngine& other)
{
    return std::unique_ptr<AudioEngine>(new AudioEngine(other.mixer_));
}

void AudioEngine::MakeCurrent() const
{
    if (AudioLib().alcGetThreadContext() != mixer_->context)
        AudioLib().alcSetThreadContext(mixer_->context);
}

void AudioEngine::ReleaseThreadContext()
{
    if (!AudioLibrariesLoaded())
        return;
    if (AudioLib().alcGetThreadContext())
        AudioLib().alcSetThreadContext(nullptr);
}

// The listener's gain stays 1 for every engine on the mixer; each sound carries its engine's volume.
void AudioEngine::SetMasterVolume(float volume)
{
    // A negative volume counts as 0.
    masterVolume_ = std::max(volume, 0.0f);
    for (const auto& [voice, holder] : mixer_->voiceHolders) {
        // The map holds the voices of all engines on this mixer, so the others' sounds are passed
        // over.
        if (holder->engine_ == this)
            holder->ApplyGain();
    }
}

void AudioEngine::SetListenerPosition(float x, float y, float z)
{
    MakeCurrent();
    AudioLib().alListener3f(AL_POSITION, x, y, z);
}

void AudioEngine::SetListenerDirection(float x, float y, float z)
{
    MakeCurrent();
    // The first three values are the forward direction, the last three the up direction, fixed to
    // the y axis.
    const ALfloat orientation[6] = {x, y, z, 0.0f, 1.0f, 0.0f};
    AudioLib().alListenerfv(AL_ORIENTATION, orientation);
}

std::vector<std::int16_t> AudioEngine::Render(std::size_t frames)
{
    // Two samples per frame, all zero at first, so an engine on a real device returns silence.
    std::vector<std::int16_t> out(frames * 2);
    if (!mixer_->loopback)
        return out;
    MakeCurrent();
    for (std::size_t done = 0; done < frames;) {
        mixer_->ServiceStreams();
        // A request for 2500 frames runs as 1024, 1024 and 452, with a refill before each.
        const std::size_t chunk = std::min(kRenderChunkFrames, frames - done);
        AudioLib().alcRenderSamplesSOFT(mixer_->device, out.data() + done * 2, static_cast<ALCsizei>(chunk));
        done += chunk;
    }
    return out;
}

int AudioEngine::OutputRate() const
{
    return mixer_->outputRate;
}

unsigned AudioEngine::AcquireVoice(const Sound* holder)
{
    MakeCurrent();
    // Clears any older error, so the test below sees only the result of alGenSources.
    AudioLib().alGetError();
    ALuint voice = 0;
    AudioLib().alGenSources(1, &voice);
    if (AudioLib().alGetError() != AL_NO_ERROR) {
        // No voice was to be had: ended sounds are asked to notice their end, then one more try is
        // made. A second failure returns 0, and no holder is recorded.
        TakeBackFinishedVoices();
        AudioLib().alGetError();
        AudioLib().alGenSources(1, &voice);
        if (AudioLib().alGetError() != AL_NO_ERROR)
            return 0;
    }
    mixer_->voiceHolders[voice] = holder;
    return voice;
}

void AudioEngine::ReleaseVoice(unsigned voice)
{
    MakeCurrent();
    mixer_->voiceHolders.erase(voice);
    ALuint id = voice;
    AudioLib().alDeleteSources(1, &id);
}

// Sounds nobody has asked about since they ended still hold their voices, whichever engine they are of.
void AudioEngine::TakeBackFinishedVoices()
{
    // The holders are copied first because NoticeEnd may lead to ReleaseVoice, which erases from
    // the map and would break a loop running over it.
    std::vector<const Sound*> holders;
    holders.reserve(mixer_->voiceHolders.size());
    for (const auto& [voice, holder] : mixer_->voiceHolders)
        holders.push_back(holder);
    for (const Sound* holder : holders)
        holder->NoticeEnd();
}

void AudioEngine::AddStream(SoundStream* stream)
{
    std::lock_guard<std::mutex> lock(mixer_->streamLock);
    mixer_->streams.insert(stream);
}

void AudioEngine::RemoveStream(SoundStream* stream)
{
    // Waits for a refill pass in progress. Once this returns, the stream thread no longer reaches
    // the stream, so its owner may destroy it.
    std::lock_guard<std::mutex> lock(mixer_->streamLock);
    mixer_->streams.erase(stream);
}

std::mutex& AudioEngine::StreamLock()
{
    // The mutex is not recursive: a thread holding it must not call AddStream, RemoveStream or, on
    // a loopback engine, Render.
    return mixer_->streamLock;
}
