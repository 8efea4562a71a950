#include "platform/audio/sound.h"

#include <algorithm>
#include <limits>

#include "platform/audio/al_headers.h"
#include "platform/audio/audio_buffer.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_resource_manager.h"
#include "platform/audio/sound_stream.h"

namespace {

// Lets volumes above 1 amplify, as far as the mixer allows.
constexpr float kMaxGain = 16.0f;

ALint SourceState(unsigned source)
{
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

Sound::Sound(AudioEngine* engine) : engine_(engine), maxDistance_(std::numeric_limits<float>::max())
{
    if (!engine_)
        return;
    engine_->MakeCurrent();
    alGetError();
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR)
        return;
    source_ = id;
    alSourcef(source_, AL_MAX_GAIN, kMaxGain);
}

Sound::~Sound()
{
    if (!source_)
        return;
    engine_->MakeCurrent();
    stream_.reset();  // detaches its blocks from the voice first
    ALuint id = source_;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
    // buffer_ goes after the voice that played it
}

std::unique_ptr<Sound> Sound::Load(AudioEngine& engine, AudioResourceManager& resources, const std::string& name)
{
    auto buffer = resources.LoadBuffer(engine, name);
    if (!buffer)
        return nullptr;
    std::unique_ptr<Sound> sound(new Sound(&engine));
    if (!sound->source_)
        return nullptr;
    sound->buffer_ = std::move(buffer);
    alSourcei(sound->source_, AL_BUFFER, static_cast<ALint>(sound->buffer_->Id()));
    return sound;
}

std::unique_ptr<Sound> Sound::Stream(AudioEngine& engine, AudioResourceManager& resources, const std::string& name)
{
    auto decoder = resources.OpenStream(name);
    if (!decoder)
        return nullptr;
    std::unique_ptr<Sound> sound(new Sound(&engine));
    if (!sound->source_)
        return nullptr;
    sound->stream_ = SoundStream::Create(engine, sound->source_, std::move(decoder));
    if (!sound->stream_)
        return nullptr;
    return sound;
}

std::unique_ptr<Sound> Sound::Copy() const
{
    if (!buffer_)
        return std::unique_ptr<Sound>(new Sound(nullptr));
    std::unique_ptr<Sound> copy(new Sound(engine_));
    if (!copy->source_)
        return copy;
    copy->buffer_ = buffer_;
    alSourcei(copy->source_, AL_BUFFER, static_cast<ALint>(buffer_->Id()));
    return copy;
}

void Sound::Start()
{
    if (!source_)
        return;
    if (stream_)
        return stream_->Start();
    engine_->MakeCurrent();
    if (SourceState(source_) == AL_PLAYING)
        return;
    alSourcePlay(source_);  // a sound at its end starts over; one waiting with a seek starts there
    pendingFrame_ = 0;
}

void Sound::Stop()
{
    if (!source_)
        return;
    if (stream_)
        return stream_->Stop();
    engine_->MakeCurrent();
    if (SourceState(source_) == AL_PLAYING)
        alSourcePause(source_);
}

bool Sound::IsPlaying() const
{
    if (!source_)
        return false;
    if (stream_)
        return stream_->IsPlaying();
    engine_->MakeCurrent();
    return SourceState(source_) == AL_PLAYING;
}

bool Sound::AtEnd() const
{
    if (!source_)
        return false;
    if (stream_)
        return stream_->AtEnd();
    engine_->MakeCurrent();
    return SourceState(source_) == AL_STOPPED;
}

void Sound::SetLooping(bool looping)
{
    looping_ = looping;
    if (!source_)
        return;
    if (stream_)
        return stream_->SetLooping(looping);
    engine_->MakeCurrent();
    alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

// The mixer refuses negative gains, pitches and distances; they count as 0.
void Sound::SetSourceFloat(int parameter, float value)
{
    if (!source_)
        return;
    engine_->MakeCurrent();
    alSourcef(source_, parameter, std::max(value, 0.0f));
}

void Sound::SetVolume(float volume)
{
    volume_ = volume;
    SetSourceFloat(AL_GAIN, volume);
}

void Sound::SetPitch(float pitch)
{
    pitch_ = pitch;
    SetSourceFloat(AL_PITCH, pitch);
}

void Sound::SetPosition(float x, float y, float z)
{
    x_ = x;
    y_ = y;
    z_ = z;
    if (!source_)
        return;
    engine_->MakeCurrent();
    alSource3f(source_, AL_POSITION, x, y, z);
    ApplySpatialisation();
}

void Sound::SetRelativeToListener(bool relative)
{
    relative_ = relative;
    if (!source_)
        return;
    engine_->MakeCurrent();
    alSourcei(source_, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
}

// A stereo sound keeps both channels while it sits on the listener; placed anywhere else it is
// folded to mono and panned like any other sound.
void Sound::ApplySpatialisation()
{
    const bool centred = x_ == 0.0f && y_ == 0.0f && z_ == 0.0f;
    alSourcei(source_, AL_SOURCE_SPATIALIZE_SOFT, centred ? AL_AUTO_SOFT : AL_TRUE);
}

void Sound::SetMinDistance(float distance)
{
    minDistance_ = distance;
    SetSourceFloat(AL_REFERENCE_DISTANCE, distance);
}

void Sound::SetMaxDistance(float distance)
{
    maxDistance_ = distance;
    SetSourceFloat(AL_MAX_DISTANCE, distance);
}

void Sound::SetRolloff(float rolloff)
{
    rolloff_ = rolloff;
    SetSourceFloat(AL_ROLLOFF_FACTOR, rolloff);
}

void Sound::SeekToFrame(std::uint64_t frame)
{
    if (!source_)
        return;
    if (stream_)
        return stream_->Seek(frame);
    if (frame >= buffer_->Frames())
        return;
    engine_->MakeCurrent();
    const ALint state = SourceState(source_);
    if (state == AL_STOPPED)
        alSourceRewind(source_);  // no longer at its end
    alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    if (state == AL_STOPPED || state == AL_INITIAL)
        pendingFrame_ = frame;
}

std::uint64_t Sound::Cursor() const
{
    if (!source_)
        return 0;
    if (stream_)
        return stream_->Cursor();
    engine_->MakeCurrent();
    const ALint state = SourceState(source_);
    if (state == AL_INITIAL)
        return pendingFrame_;
    if (state == AL_STOPPED)
        return buffer_->Frames();
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    return offset > 0 ? static_cast<std::uint64_t>(offset) : 0;
}

std::uint64_t Sound::LengthInFrames() const
{
    return buffer_ ? buffer_->Frames() : 0;
}
