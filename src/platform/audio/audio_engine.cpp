#include "platform/audio/audio_engine.h"

#include <algorithm>
#include <chrono>

#include "platform/audio/audio_libraries.h"
#include "platform/audio/sound.h"
#include "platform/audio/sound_stream.h"

namespace {

// The mixer makes 256 voices whatever it is asked for and grows by doubling when more sources play,
// so the sources asked for stay at what it has made: no growth in the middle of a level.
constexpr int kStereoSources = 32;
constexpr int kMonoSources = AudioEngine::kVoices - kStereoSources;
constexpr std::size_t kRenderChunkFrames = 1024;
constexpr auto kStreamPeriod = std::chrono::milliseconds(10);

}  // namespace

std::unique_ptr<AudioEngine> AudioEngine::Create(const AudioOutput& output)
{
    if (!LoadAudioLibraries())
        return nullptr;
    std::unique_ptr<AudioEngine> engine(new AudioEngine());
    const char* name = output.deviceName.empty() ? nullptr : output.deviceName.c_str();
    std::vector<ALCint> attributes{ALC_MONO_SOURCES, kMonoSources, ALC_STEREO_SOURCES, kStereoSources};
    if (output.loopback) {
        if (!AudioLib().alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
            return nullptr;
        engine->device_ = AudioLib().alcLoopbackOpenDeviceSOFT(name);
        if (!engine->device_)
            return nullptr;
        engine->loopback_ = true;
        if (!AudioLib().alcIsRenderFormatSupportedSOFT(engine->device_, output.loopbackRate, ALC_STEREO_SOFT,
                                                       ALC_SHORT_SOFT)) {
            return nullptr;
        }
        // Plain stereo panning, so what is heard does not depend on the machine's HRTF setup.
        attributes.insert(attributes.end(),
                          {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT,
                           ALC_FREQUENCY, output.loopbackRate, ALC_HRTF_SOFT, ALC_FALSE});
    } else {
        engine->device_ = AudioLib().alcOpenDevice(name);
        if (!engine->device_)
            return nullptr;
    }
    attributes.push_back(0);
    engine->context_ = AudioLib().alcCreateContext(engine->device_, attributes.data());
    if (!engine->context_)
        return nullptr;
    ALCint rate = 0;
    AudioLib().alcGetIntegerv(engine->device_, ALC_FREQUENCY, 1, &rate);
    engine->outputRate_ = rate;
    engine->MakeCurrent();
    AudioLib().alDopplerFactor(0.0f);
    if (!engine->loopback_)
        engine->thread_ = std::thread(&AudioEngine::StreamThread, engine.get());
    return engine;
}

AudioEngine::~AudioEngine()
{
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(streamLock_);
            quit_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    if (context_) {
        if (AudioLib().alcGetThreadContext() == context_)
            AudioLib().alcSetThreadContext(nullptr);
        if (AudioLib().alcGetCurrentContext() == context_)
            AudioLib().alcMakeContextCurrent(nullptr);
        AudioLib().alcDestroyContext(context_);
    }
    if (device_)
        AudioLib().alcCloseDevice(device_);
}

void AudioEngine::MakeCurrent() const
{
    if (AudioLib().alcGetThreadContext() != context_)
        AudioLib().alcSetThreadContext(context_);
}

void AudioEngine::ReleaseThreadContext()
{
    if (!AudioLibrariesLoaded())
        return;
    if (AudioLib().alcGetThreadContext())
        AudioLib().alcSetThreadContext(nullptr);
}

void AudioEngine::SetMasterVolume(float volume)
{
    masterVolume_ = std::max(volume, 0.0f);
    MakeCurrent();
    AudioLib().alListenerf(AL_GAIN, masterVolume_);
}

void AudioEngine::SetListenerPosition(float x, float y, float z)
{
    MakeCurrent();
    AudioLib().alListener3f(AL_POSITION, x, y, z);
}

void AudioEngine::SetListenerDirection(float x, float y, float z)
{
    MakeCurrent();
    const ALfloat orientation[6] = {x, y, z, 0.0f, 1.0f, 0.0f};
    AudioLib().alListenerfv(AL_ORIENTATION, orientation);
}

std::vector<std::int16_t> AudioEngine::Render(std::size_t frames)
{
    std::vector<std::int16_t> out(frames * 2);
    if (!loopback_)
        return out;
    MakeCurrent();
    for (std::size_t done = 0; done < frames;) {
        ServiceStreams();
        const std::size_t chunk = std::min(kRenderChunkFrames, frames - done);
        AudioLib().alcRenderSamplesSOFT(device_, out.data() + done * 2, static_cast<ALCsizei>(chunk));
        done += chunk;
    }
    return out;
}

unsigned AudioEngine::AcquireVoice(const Sound* holder)
{
    MakeCurrent();
    AudioLib().alGetError();
    ALuint voice = 0;
    AudioLib().alGenSources(1, &voice);
    if (AudioLib().alGetError() != AL_NO_ERROR) {
        TakeBackFinishedVoices();
        AudioLib().alGetError();
        AudioLib().alGenSources(1, &voice);
        if (AudioLib().alGetError() != AL_NO_ERROR)
            return 0;
    }
    if (holder)
        voiceHolders_[voice] = holder;
    return voice;
}

void AudioEngine::ReleaseVoice(unsigned voice)
{
    MakeCurrent();
    voiceHolders_.erase(voice);
    ALuint id = voice;
    AudioLib().alDeleteSources(1, &id);
}

// Sounds nobody has asked about since they ended still hold their voices.
void AudioEngine::TakeBackFinishedVoices()
{
    std::vector<const Sound*> holders;
    holders.reserve(voiceHolders_.size());
    for (const auto& [voice, holder] : voiceHolders_)
        holders.push_back(holder);
    for (const Sound* holder : holders)
        holder->NoticeEnd();
}

void AudioEngine::AddStream(SoundStream* stream)
{
    std::lock_guard<std::mutex> lock(streamLock_);
    streams_.insert(stream);
}

void AudioEngine::RemoveStream(SoundStream* stream)
{
    std::lock_guard<std::mutex> lock(streamLock_);
    streams_.erase(stream);
}

void AudioEngine::ServiceStreams()
{
    std::lock_guard<std::mutex> lock(streamLock_);
    for (SoundStream* stream : streams_)
        stream->ServiceLocked();
}

void AudioEngine::StreamThread()
{
    AudioLib().alcSetThreadContext(context_);
    std::unique_lock<std::mutex> lock(streamLock_);
    while (!quit_) {
        wake_.wait_for(lock, kStreamPeriod);
        if (quit_)
            break;
        for (SoundStream* stream : streams_)
            stream->ServiceLocked();
    }
    AudioLib().alcSetThreadContext(nullptr);
}
