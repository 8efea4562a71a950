#pragma once
// One playable sound of an engine: either a whole decoded buffer (shared with its copies) or a
// stream. Stopping keeps the position; starting a sound that has played to its end rewinds it.
// A sound whose data could not be made ("no data source") accepts every call and plays nothing.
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
    // A new sound over the same decoded data, with default settings. A streamed or empty source, or a
    // mixer that refuses another voice, gives a sound without data source.
    std::unique_ptr<Sound> Copy() const;
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    bool HasDataSource() const { return source_ != 0; }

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
    explicit Sound(AudioEngine* engine);
    void ApplySpatialisation();
    void SetSourceFloat(int parameter, float value);

    AudioEngine* engine_;
    unsigned source_ = 0;
    std::shared_ptr<AudioBuffer> buffer_;
    std::unique_ptr<SoundStream> stream_;
    std::uint64_t pendingFrame_ = 0;  // a seek the mixer applies when the sound next starts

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
