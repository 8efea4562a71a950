#pragma once
// Decoders turn encoded sound files (WAV, FLAC, MP3, Ogg Vorbis) into 16-bit PCM frames.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// Where encoded bytes come from: a block in memory (which must outlive the decoder) or a file.
struct EncodedSource {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::string path;  // used when data is null
};

class AudioDecoder {
public:
    virtual ~AudioDecoder() = default;
    // Channels handed out by Read: the file's own, but at most two (extra channels are dropped,
    // because the mixer takes mono and stereo only).
    int Channels() const { return sourceChannels_ < 2 ? sourceChannels_ : 2; }
    int SampleRate() const { return sampleRate_; }
    // Reads up to `frames` frames of Channels() interleaved samples; fewer only at the end.
    std::size_t Read(std::int16_t* out, std::size_t frames);
    virtual bool Seek(std::uint64_t frame) = 0;
    // What the decoder found wrong in the file's header while it still reads the file (a data
    // size beyond the file's end, say); empty when nothing was.
    const std::string& HeaderProblem() const { return headerProblem_; }

protected:
    // Reads frames of the file's own channel count.
    virtual std::size_t ReadSourceFrames(std::int16_t* out, std::size_t frames) = 0;
    int sourceChannels_ = 0;
    int sampleRate_ = 0;
    std::string headerProblem_;

private:
    std::unique_ptr<std::int16_t[]> wide_;  // scratch for files with more than two channels
    std::size_t wideFrames_ = 0;
};

// Tries the Ogg Vorbis decoder first, then the one for WAV, FLAC and MP3. Null when none accepts
// the data or its format is out of range.
std::unique_ptr<AudioDecoder> OpenAudioDecoder(const EncodedSource& source);

// The two concrete decoders, each null when it does not accept the source.
std::unique_ptr<AudioDecoder> OpenVorbisDecoder(const EncodedSource& source);
std::unique_ptr<AudioDecoder> OpenSndfileDecoder(const EncodedSource& source);

// Sample rates and channel counts a decoder accepts from a file header.
bool IsPlayableFormat(int channels, long long sampleRate);
