#pragma once
// One playable sound of an engine: either a whole decoded buffer (shared with its copies) or a
// stream. Stopping keeps the position; starting a sound that has played to its end rewinds it.
// A sound whose data could not be made ("no data source") accepts every call and plays nothing.
// A decoded sound holds one of the engine's mixer voices only while it plays, so masters and idle
// copies cost none; when every voice is busy a start is dropped and the sound counts as played to
// its end. A stream holds its voice for its whole life.
#include <cstdint>
#include <memory>
#include <string>

class AudioBuffer;
class AudioEngine;
class AudioResourceManager;
class SoundStream;

class Sound {
public:
    // Decoded whole. Null when the name does not load or decode.
    static std::unique_ptr<Sound> Load(AudioEngine& engine, AudioResourceManager& resources, const std::string& name);
    // Decoded while it plays. Null when the name does not load or decode.
    static std::unique_ptr<Sound> Stream(AudioEngine& engine, AudioResourceManager& resources, const std::string& name);
    // A new sound over the same decoded data, with default settings. A streamed or empty source gives a
    // sound without data source.
    std::unique_ptr<Sound> Copy() const;
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool HasDataSource() const { return buffer_ || stream_; }

    void Start();
    void Stop();
    bool IsPlaying() const;
    bool AtEnd() const;

    void SetLooping(bool looping);
    bool IsLooping() const { return looping_; }
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }

    // Placement. Relative positions move with the listener (x is right of it).
    void SetPosition(float x, float y, float z);
    float X() const { return x_; }
    float Y() const { return y_; }
    float Z() const { return z_; }
    void SetRelativeToListener(bool relative);
    bool RelativeToListener() const { return relative_; }
    void SetMinDistance(float distance);
    float MinDistance() const { return minDistance_; }
    void SetMaxDistance(float distance);
    float MaxDistance() const { return maxDistance_; }
    void SetRolloff(float rolloff);
    float Rolloff() const { return rolloff_; }
    // Scales the loss outside a sound's cone. The engine's sounds have no cone, so only the value
    // is kept; it travels with saved games.
    void SetDirectionalAttenuation(float factor) { directionalAttenuation_ = factor; }
    float DirectionalAttenuation() const { return directionalAttenuation_; }

    // Positions in PCM frames of the sound's own rate. A seek past the end of a decoded sound is ignored.
    void SeekToFrame(std::uint64_t frame);
    std::uint64_t Cursor() const;
    std::uint64_t LengthInFrames() const;  // 0 for a stream

private:
    // takes back the voices of sounds that have played to their end, and applies its master volume
    friend class AudioEngine;

    explicit Sound(AudioEngine* engine);
    bool TakeVoice();
    void GiveBackVoice() const;
    // A voice that has played to its end goes back to the engine; the sound remembers the end.
    void NoticeEnd() const;
    void ApplyGain() const;
    void ApplySpatialisation();
    void SetSourceFloat(int parameter, float value);

    AudioEngine* engine_;
    // The voice while the sound plays (a stream's for good); queries give back a finished one.
    mutable unsigned source_ = 0;
    std::shared_ptr<AudioBuffer> buffer_;
    std::unique_ptr<SoundStream> stream_;
    mutable std::uint64_t pendingFrame_ = 0;  // where the sound starts or goes on when it next plays
    mutable bool ended_ = false;              // played to its end (or dropped for want of a voice)

    bool looping_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float x_ = 0.0f, y_ = 0.0f, z_ = 0.0f;
    bool relative_ = false;
    float minDistance_ = 1.0f;
    float maxDistance_;
    float rolloff_ = 1.0f;
    float directionalAttenuation_ = 1.0f;
};
