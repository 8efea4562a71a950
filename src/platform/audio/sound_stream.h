#pragma once
// The queue of a streamed sound: a few short blocks decoded ahead of the mixer and refilled as
// they are played. Looping is done by the decoder, so the cursor wraps at the sound's end.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/audio/audio_decoder.h"

class AudioEngine;

class SoundStream {
public:
    // Null when the queue's blocks cannot be made.
    static std::unique_ptr<SoundStream> Create(AudioEngine& engine, unsigned source,
                                               std::unique_ptr<AudioDecoder> decoder);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    void Start();  // from the start again when it had ended, else where it stood
    void Stop();   // keeps the position
    bool IsPlaying();
    bool AtEnd();
    void SetLooping(bool looping);
    void Seek(std::uint64_t frame);
    std::uint64_t Cursor();

    // Called by the engine with its stream lock held: takes back played blocks and decodes new ones.
    void ServiceLocked();

private:
    enum class State { Stopped, Playing, Ended };
    struct Block {
        unsigned buffer;
        std::uint64_t startFrame;
        std::uint64_t frames;
    };

    SoundStream(AudioEngine& engine, unsigned source, std::unique_ptr<AudioDecoder> decoder)
        : engine_(engine), source_(source), decoder_(std::move(decoder))
    {
    }
    void Refill();
    void Restart(std::uint64_t frame);
    bool SourcePlaying() const;

    AudioEngine& engine_;
    unsigned source_;
    std::unique_ptr<AudioDecoder> decoder_;
    std::vector<unsigned> allBuffers_;
    std::vector<unsigned> freeBuffers_;
    std::deque<Block> queue_;
    std::vector<std::int16_t> scratch_;
    std::uint64_t decodeFrame_ = 0;
    bool decoderDone_ = false;
    bool looping_ = false;
    State state_ = State::Stopped;
};
