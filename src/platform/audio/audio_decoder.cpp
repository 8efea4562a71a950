#include "platform/audio/audio_decoder.h"

#include <algorithm>
#include <cstring>

std::size_t AudioDecoder::Read(std::int16_t* out, std::size_t frames) {
  if (sourceChannels_ <= 2) return ReadSourceFrames(out, frames);
  if (wideFrames_ < frames) {
    wide_ = std::make_unique<std::int16_t[]>(frames * static_cast<std::size_t>(sourceChannels_));
    wideFrames_ = frames;
  }
  const std::size_t got = ReadSourceFrames(wide_.get(), frames);
  for (std::size_t f = 0; f < got; ++f) {
    std::memcpy(out + f * 2, wide_.get() + f * static_cast<std::size_t>(sourceChannels_), 2 * sizeof(std::int16_t));
  }
  return got;
}

bool IsPlayableFormat(int channels, long long sampleRate) {
  return channels >= 1 && channels <= 64 && sampleRate >= 1000 && sampleRate <= 384000;
}

std::unique_ptr<AudioDecoder> OpenAudioDecoder(const EncodedSource& source) {
  if (auto vorbis = OpenVorbisDecoder(source)) return vorbis;
  return OpenSndfileDecoder(source);
}
