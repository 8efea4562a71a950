#pragma once
// A whole decoded sound uploaded to one engine's device; the sounds that play it share it.
#include <cstdint>

class AudioEngine;

class AudioBuffer {
public:
    AudioBuffer(AudioEngine& engine, unsigned id, std::uint64_t frames) : engine_(engine), id_(id), frames_(frames) {}
    ~AudioBuffer();
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;

    AudioEngine& Engine() const { return engine_; }
    unsigned Id() const { return id_; }
    std::uint64_t Frames() const { return frames_; }

private:
    AudioEngine& engine_;
    unsigned id_;
    std::uint64_t frames_;
};
