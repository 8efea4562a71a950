// Ogg Vorbis through libvorbisfile, from memory or from a file.
#include <vorbis/vorbisfile.h>

#include <algorithm>

#include "platform/audio/audio_decoder.h"
#include "platform/audio/audio_libraries.h"
#include "platform/audio/memory_cursor.h"

namespace {

// Follows fread: the result counts whole items, not bytes. The zero check also keeps the division
// valid.
std::size_t ReadCallback(void* out, std::size_t size, std::size_t count, void* source)
{
    if (size == 0)
        return 0;
    return static_cast<MemoryCursor*>(source)->Read(out, size * count) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence)
{
    return static_cast<MemoryCursor*>(source)->Seek(offset, whence) ? 0 : -1;
}

long TellCallback(void* source)
{
    return static_cast<long>(static_cast<MemoryCursor*>(source)->pos);
}

// Holds the library's file state and, for memory sources, the cursor its callbacks read through.
// The library keeps a pointer to cursor_, so the object must stay at one address while open.
class VorbisDecoder final : public AudioDecoder {
public:
    ~VorbisDecoder() override
    {
        if (open_)
            AudioLib().ov_clear(&file_);
    }

    bool Open(const EncodedSource& source)
    {
        int result = 0;
        if (source.data) {
            cursor_ = MemoryCursor{source.data, source.size, 0};
            // No close callback is given, so ov_clear leaves the encoded bytes alone.
            const ov_callbacks callbacks{ReadCallback, SeekCallback, nullptr, TellCallback};
            result = AudioLib().ov_open_callbacks(&cursor_, &file_, nullptr, 0, callbacks);
        } else {
            result = AudioLib().ov_fopen(source.path.c_str(), &file_);
        }
        if (result != 0)
            return false;
        // Set before the format check, so that the destructor also clears a file that opened but
        // has an unplayable format.
        open_ = true;
        const vorbis_info* info = AudioLib().ov_info(&file_, -1);
        if (!info || !IsPlayableFormat(info->channels, info->rate))
            return false;
        sourceChannels_ = info->channels;
        sampleRate_ = static_cast<int>(info->rate);
        return true;
    }

    bool Seek(std::uint64_t frame) override
    {
        return AudioLib().ov_pcm_seek(&file_, static_cast<ogg_int64_t>(frame)) == 0;
    }

protected:
    // Reads until the request is met, because ov_read may return less than asked. A short count
    // means the stream ended, was damaged or changed its layout.
    std::size_t ReadSourceFrames(std::int16_t* out, std::size_t frames) override
    {
        const std::size_t frameBytes = static_cast<std::size_t>(sourceChannels_) * sizeof(std::int16_t);
        std::size_t done = 0;
        while (done < frames) {
            // Counted in bytes and capped at 65536 per call; 4096 stereo frames need 4096 * 4 =
            // 16384.
            const std::size_t wanted = std::min<std::size_t>((frames - done) * frameBytes, 1 << 16);
            int section = 0;
            // The arguments 0, 2, 1 ask for little-endian, 16-bit, signed samples, matching the
            // int16_t output on a little-endian machine.
            const long got = AudioLib().ov_read(&file_, reinterpret_cast<char*>(out + done * sourceChannels_),
                                                static_cast<int>(wanted), 0, 2, 1, &section);
            if (got == OV_HOLE)
                continue;  // a gap in the stream: skip it
            if (got <= 0)
                break;  // end or a damaged stream
            // A chained stream may change its layout; the mixer cannot follow, so it ends there.
            const vorbis_info* info = AudioLib().ov_info(&file_, section);
            // The break comes before done is advanced, so samples of the other layout already
            // written to out are not counted.
            if (!info || info->channels != sourceChannels_ || info->rate != sampleRate_)
                break;
            done += static_cast<std::size_t>(got) / frameBytes;
        }
        return done;
    }

private:
    OggVorbis_File file_{};
    MemoryCursor cursor_;
    bool open_ = false;
};

}  // namespace

std::unique_ptr<AudioDecoder> OpenVorbisDecoder(const EncodedSource& source)
{
    // Must succeed before the decoder is used, since its calls go through AudioLib().
    if (!LoadAudioLibraries())
        return nullptr;
    auto decoder = std::make_unique<VorbisDecoder>();
    if (!decoder->Open(source))
        return nullptr;
    return decoder;
}
