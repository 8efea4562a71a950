/*
 * Chooses a decoder from the first four bytes of the source and cuts wide audio down to its first
 * two channels while reading.
 */
#include "platform/audio/audio_decoder.h"

#include <algorithm>
#include <cstring>
#include <fstream>

std::size_t AudioDecoder::Read(std::int16_t* out, std::size_t frames)
{
    if (sourceChannels_ <= 2)
        return ReadSourceFrames(out, frames);
    // The scratch buffer grows only for a larger request, so repeated reads of one size allocate
    // once. Six channels and 1024 frames need 6144 samples.
    if (wideFrames_ < frames) {
        wide_ = std::make_unique<std::int16_t[]>(frames * static_cast<std::size_t>(sourceChannels_));
        wideFrames_ = frames;
    }
    const std::size_t got = ReadSourceFrames(wide_.get(), frames);
    for (std::size_t f = 0; f < got; ++f) {
        // With six channels, frame 10 is copied from sample 60 to sample 20.
        std::memcpy(out + f * 2, wide_.get() + f * static_cast<std::size_t>(sourceChannels_), 2 * sizeof(std::int16_t));
    }
    return got;
}

bool IsPlayableFormat(int channels, long long sampleRate)
{
    return channels >= 1 && channels <= 64 && sampleRate >= 1000 && sampleRate <= 384000;
}

namespace {

bool IsOggContainer(const EncodedSource& source)
{
    char magic[4] = {};
    if (source.data) {
        // Too short to hold the mark, so the source goes to the other decoder.
        if (source.size < sizeof magic)
            return false;
        std::memcpy(magic, source.data, sizeof magic);
    } else {
        std::ifstream file(source.path, std::ios::binary);
        if (!file.read(magic, sizeof magic))
            return false;
    }
    return std::memcmp(magic, "OggS", sizeof magic) == 0;
}

}  // namespace

std::unique_ptr<AudioDecoder> OpenAudioDecoder(const EncodedSource& source)
{
    // Ogg data is the Vorbis decoder's alone: the other one does not play Ogg, and its Ogg reader
    // leaks memory on damaged streams.
    if (IsOggContainer(source))
        return OpenVorbisDecoder(source);
    return OpenSndfileDecoder(source);
}
