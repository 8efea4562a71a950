#include "platform/audio/sound.h"

#include <algorithm>
#include <limits>

#include "platform/audio/audio_buffer.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_libraries.h"
#include "platform/audio/audio_resource_manager.h"
#include "platform/audio/sound_stream.h"

namespace {

// Lets volumes above 1 amplify, as far as the mixer allows.
constexpr float kMaxGain = 16.0f;

ALint SourceState(unsigned source)
{
    ALint state = AL_INITIAL;
    AudioLib().alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

}  // namespace

Sound::Sound(AudioEngine* engine) : engine_(engine), maxDistance_(std::numeric_limits<float>::max()) {}

Sound::~Sound()
{
    if (stream_) {
        engine_->MakeCurrent();
        stream_.reset();  // detaches its blocks from the voice first
    }
    GiveBackVoice();
    // buffer_ goes after the voice that played it
}

// A decoded sound's voice starts from the sound's own settings: a voice given back keeps none of them.
bool Sound::TakeVoice()
{
    source_ = engine_->AcquireVoice(this);
    if (!source_)
        return false;
    AudioLib().alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_->Id()));
    AudioLib().alSourcei(source_, AL_LOOPING, looping_ ? AL_TRUE : AL_FALSE);
    ApplyGain();
    SetSourceFloat(AL_PITCH, pitch_);
    SetSourceFloat(AL_REFERENCE_DISTANCE, minDistance_);
    SetSourceFloat(AL_MAX_DISTANCE, maxDistance_);
    SetSourceFloat(AL_ROLLOFF_FACTOR, rolloff_);
    AudioLib().alSource3f(source_, AL_POSITION, x_, y_, z_);
    AudioLib().alSourcei(source_, AL_SOURCE_RELATIVE, relative_ ? AL_TRUE : AL_FALSE);
    ApplySpatialisation();
    return true;
}

void Sound::GiveBackVoice() const
{
    if (!source_)
        return;
    engine_->MakeCurrent();
    AudioLib().alSourceStop(source_);
    AudioLib().alSourcei(source_, AL_BUFFER, 0);
    engine_->ReleaseVoice(source_);
    source_ = 0;
}

void Sound::NoticeEnd() const
{
    if (!source_ || stream_)
        return;
    engine_->MakeCurrent();
    if (SourceState(source_) != AL_STOPPED)
        return;
    ended_ = true;
    pendingFrame_ = 0;
    GiveBackVoice();
}

std::unique_ptr<Sound> Sound::Load(AudioEngine& engine, AudioResourceManager& resources, const std::string& name)
{
    auto buffer = resources.LoadBuffer(engine, name);
    if (!buffer)
        return nullptr;
    std::unique_ptr<Sound> sound(new Sound(&engine));
    sound->buffer_ = std::move(buffer);
    return sound;
}

std::unique_ptr<Sound> Sound::Stream(AudioEngine& engine, AudioResourceManager& resources, const std::string& name)
{
    auto decoder = resources.OpenStream(name);
    if (!decoder)
        return nullptr;
    std::unique_ptr<Sound> sound(new Sound(&engine));
    sound->source_ = engine.AcquireVoice(sound.get());  // a stream's queue lives on its voice
    if (!sound->source_)
        return nullptr;
    sound->ApplyGain();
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
    copy->buffer_ = buffer_;
    return copy;
}

void Sound::Start()
{
    if (stream_)
        return stream_->Start();
    if (!buffer_)
        return;
    NoticeEnd();
    if (source_)
        return;  // playing
    if (!TakeVoice()) {
        ended_ = true;  // dropped: as if it had played through at once
        pendingFrame_ = 0;
        return;
    }
    if (pendingFrame_ > 0)
        AudioLib().alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(pendingFrame_));
    AudioLib().alSourcePlay(source_);
    ended_ = false;
    pendingFrame_ = 0;
}

void Sound::Stop()
{
    if (stream_)
        return stream_->Stop();
    NoticeEnd();
    if (!source_)
        return;
    // The voice goes back; the sound goes on from here when it starts again.
    engine_->MakeCurrent();
    ALint offset = 0;
    AudioLib().alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    pendingFrame_ = offset > 0 ? static_cast<std::uint64_t>(offset) : 0;
    GiveBackVoice();
}

bool Sound::IsPlaying() const
{
    if (stream_)
        return stream_->IsPlaying();
    NoticeEnd();
    return source_ != 0;
}

bool Sound::AtEnd() const
{
    if (stream_)
        return stream_->AtEnd();
    NoticeEnd();
    return ended_;
}

void Sound::SetLooping(bool looping)
{
    looping_ = looping;
    if (stream_)
        return stream_->SetLooping(looping);
    if (!source_)
        return;
    engine_->MakeCurrent();
    AudioLib().alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

// The mixer refuses negative gains, pitches and distances; they count as 0.
void Sound::SetSourceFloat(int parameter, float value)
{
    if (!source_)
        return;
    engine_->MakeCurrent();
    AudioLib().alSourcef(source_, parameter, std::max(value, 0.0f));
}

void Sound::SetVolume(float volume)
{
    volume_ = volume;
    ApplyGain();
}

// The engine's master volume scales the sound's gain and its ceiling alike, which mixes as the
// listener's gain would, had the engine a mixer of its own.
void Sound::ApplyGain() const
{
    if (!source_)
        return;
    engine_->MakeCurrent();
    const float master = engine_->MasterVolume();
    AudioLib().alSourcef(source_, AL_MAX_GAIN, kMaxGain * master);
    AudioLib().alSourcef(source_, AL_GAIN, std::max(volume_, 0.0f) * master);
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
    AudioLib().alSource3f(source_, AL_POSITION, x, y, z);
    ApplySpatialisation();
}

void Sound::SetRelativeToListener(bool relative)
{
    relative_ = relative;
    if (!source_)
        return;
    engine_->MakeCurrent();
    AudioLib().alSourcei(source_, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
}

// A stereo sound keeps both channels while it sits on the listener; placed anywhere else it is
// folded to mono and panned like any other sound.
void Sound::ApplySpatialisation()
{
    const bool centred = x_ == 0.0f && y_ == 0.0f && z_ == 0.0f;
    AudioLib().alSourcei(source_, AL_SOURCE_SPATIALIZE_SOFT, centred ? AL_AUTO_SOFT : AL_TRUE);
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
    if (stream_)
        return stream_->Seek(frame);
    if (!buffer_ || frame >= buffer_->Frames())
        return;
    NoticeEnd();
    if (source_) {
        engine_->MakeCurrent();
        AudioLib().alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
        return;
    }
    pendingFrame_ = frame;
    ended_ = false;  // no longer at its end
}

std::uint64_t Sound::Cursor() const
{
    if (stream_)
        return stream_->Cursor();
    if (!buffer_)
        return 0;
    NoticeEnd();
    if (!source_)
        return ended_ ? buffer_->Frames() : pendingFrame_;
    engine_->MakeCurrent();
    ALint offset = 0;
    AudioLib().alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    return offset > 0 ? static_cast<std::uint64_t>(offset) : 0;
}

std::uint64_t Sound::LengthInFrames() const
{
    return buffer_ ? buffer_->Frames() : 0;
}
