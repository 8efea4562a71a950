/*
 * Turns a sound's name into an open decoder or into a mixer buffer holding the whole sound as
 * 16-bit samples. Both ways look for registered bytes first and fall back to a file of that name.
 * A buffer load tries the cache, then decodes chunk by chunk, and turns to the mixer only once the
 * samples are complete. The cache holds weak pointers, so it keeps no buffer alive by itself.
 */
#include "platform/audio/audio_resource_manager.h"

#include <climits>
#include <string>
#include <vector>

#include "platform/audio/audio_buffer.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_libraries.h"

namespace {

constexpr std::size_t kDecodeChunkFrames = 16384;
// The mixer takes a buffer's size as a signed 32-bit byte count.
constexpr std::size_t kMaxBufferBytes = INT_MAX;

}  // namespace

void AudioResourceManager::RegisterEncodedData(const std::string& name, const std::uint8_t* data, std::size_t size)
{
    registered_[name] = EncodedSource{data, size, name};
}

void AudioResourceManager::UnregisterEncodedData(const std::string& name)
{
    registered_.erase(name);
}

EncodedSource AudioResourceManager::SourceFor(const std::string& name) const
{
    const auto it = registered_.find(name);
    if (it != registered_.end())
        return it->second;
    return EncodedSource{nullptr, 0, name};
}

std::unique_ptr<AudioDecoder> AudioResourceManager::OpenStream(const std::string& name) const
{
    return OpenAudioDecoder(SourceFor(name));
}

std::shared_ptr<AudioBuffer> AudioResourceManager::LoadBuffer(AudioEngine& engine, const std::string& name)
{
    lastProblem_.clear();
    // The engine is part of the key, so two engines sharing a mixer still decode the same name
    // separately.
    const auto key = std::make_pair(static_cast<const AudioEngine*>(&engine), name);
    // A new name gets an empty entry here, and a failed load leaves it empty, so the next call
    // tries again.
    if (auto cached = buffers_[key].lock())
        return cached;

    auto decoder = OpenStream(name);
    if (!decoder) {
        lastProblem_ = "is no sound file the game reads (WAV, FLAC, MP3 or Ogg Vorbis of a usable format)";
        return nullptr;
    }
    ++decodeCount_;
    const std::size_t channels = static_cast<std::size_t>(decoder->Channels());
    std::vector<std::int16_t> samples;
    for (;;) {
        const std::size_t have = samples.size() / channels;
        // Counts the full chunk about to be requested, before memory grows; in stereo that is
        // 16384 * 2 * 2 = 65536 bytes. The limit also keeps the later cast to ALsizei in range.
        if ((have + kDecodeChunkFrames) * channels * sizeof(std::int16_t) > kMaxBufferBytes) {
            lastProblem_ = "is longer than the largest sound the mixer takes";
            return nullptr;
        }
        samples.resize((have + kDecodeChunkFrames) * channels);
        const std::size_t got = decoder->Read(samples.data() + have * channels, kDecodeChunkFrames);
        // Cuts off the part the decoder did not fill. A short read ends the sound: 40000 frames
        // arrive as 16384, 16384 and 7232.
        samples.resize((have + got) * channels);
        if (got < kDecodeChunkFrames)
            break;
    }
    const std::uint64_t frames = samples.size() / channels;
    if (frames == 0) {
        lastProblem_ = "holds no sound frames";
        return nullptr;
    }
    // The load goes on, so a message can accompany a valid buffer; callers must test the pointer,
    // not the text.
    if (!decoder->HeaderProblem().empty())
        lastProblem_ = "has a header that disagrees with the file (" + decoder->HeaderProblem()
                       + "); the sound it holds is played";

    engine.MakeCurrent();
    // Clears an error left by earlier calls, which the check below would otherwise blame on
    // alGenBuffers.
    AudioLib().alGetError();
    ALuint id = 0;
    AudioLib().alGenBuffers(1, &id);
    if (AudioLib().alGetError() != AL_NO_ERROR) {
        lastProblem_ = "could not be given to the mixer";
        return nullptr;
    }
    AudioLib().alBufferData(id, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                            static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)), decoder->SampleRate());
    if (AudioLib().alGetError() != AL_NO_ERROR) {
        // No AudioBuffer has been given the id yet, so it has to be deleted here.
        AudioLib().alDeleteBuffers(1, &id);
        lastProblem_ = "could not be given to the mixer";
        return nullptr;
    }
    auto buffer = std::make_shared<AudioBuffer>(engine, id, frames);
    buffers_[key] = buffer;
    return buffer;
}
