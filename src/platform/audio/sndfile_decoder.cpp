// WAV, FLAC and MP3 through libsndfile, from memory or from a file.
#include <sndfile.h>

#include <sstream>
#include <string>

#include "platform/audio/audio_decoder.h"
#include "platform/audio/audio_libraries.h"
#include "platform/audio/memory_cursor.h"
#include "platform/audio/riff_list_guard.h"

namespace {

// The source pointer in these callbacks is the decoder's cursor_, passed to sf_open_virtual.
sf_count_t LengthCallback(void* source)
{
    return static_cast<sf_count_t>(static_cast<MemoryCursor*>(source)->size);
}

sf_count_t SeekCallback(sf_count_t offset, int whence, void* source)
{
    auto* cursor = static_cast<MemoryCursor*>(source);
    if (!cursor->Seek(offset, whence))
        return -1;
    return static_cast<sf_count_t>(cursor->pos);
}

sf_count_t ReadCallback(void* out, sf_count_t bytes, void* source)
{
    // A negative count would turn into a huge size_t in the cast below.
    if (bytes <= 0)
        return 0;
    return static_cast<sf_count_t>(static_cast<MemoryCursor*>(source)->Read(out, static_cast<std::size_t>(bytes)));
}

// The callback table has a slot for writing, but files are opened with SFM_READ, so this accepts
// nothing.
sf_count_t WriteCallback(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t TellCallback(void* source)
{
    return static_cast<sf_count_t>(static_cast<MemoryCursor*>(source)->pos);
}

// libsndfile reads many more containers; only the ones the engine promises are accepted.
bool IsAcceptedContainer(int format)
{
    // The mask drops the sample encoding and byte order, so a 16-bit and a 24-bit WAV both match
    // SF_FORMAT_WAV.
    switch (format & SF_FORMAT_TYPEMASK) {
        case SF_FORMAT_WAV:
        case SF_FORMAT_WAVEX:
        case SF_FORMAT_RF64:
        case SF_FORMAT_FLAC:
        case SF_FORMAT_MPEG:
            return true;
        default:
            return false;
    }
}

// libsndfile mends a header that disagrees with the file (a data size past its end) and notes
// each mend in its parse log as "<field> : <value> (should be <value>)".
std::string HeaderCorrections(SNDFILE* file)
{
    // Zeroed so that the text is empty if nothing is written. Corrections beyond the buffer's size
    // are not reported.
    char log[4096] = {};
    AudioLib().sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    std::string corrections;
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.find("(should be") == std::string::npos)
            continue;
        corrections += (corrections.empty() ? "" : "; ") + line;
    }
    return corrections;
}

class SndfileDecoder final : public AudioDecoder {
public:
    ~SndfileDecoder() override
    {
        // Also closes a file that Open rejected after opening it. cursor_ is still alive here,
        // since members are destroyed after this body.
        if (file_)
            AudioLib().sf_close(file_);
    }

    bool Open(const EncodedSource& source)
    {
        // Has to run before either open call, because libsndfile walks the chunks while opening.
        if (HasListEntryThatStepsBack(source))
            return false;
        SF_INFO info{};
        if (source.data) {
            // libsndfile keeps the cursor's address until sf_close, so the cursor is a member and
            // the decoder must not move once open. The callback table is copied, so it can be
            // local.
            cursor_ = MemoryCursor{source.data, source.size, 0};
            SF_VIRTUAL_IO io{LengthCallback, SeekCallback, ReadCallback, WriteCallback, TellCallback};
            file_ = AudioLib().sf_open_virtual(&io, SFM_READ, &info, &cursor_);
        } else {
            file_ = AudioLib().sf_open(source.path.c_str(), SFM_READ, &info);
        }
        // A file refused here stays in file_ for the destructor to close.
        if (!file_ || !IsAcceptedContainer(info.format) || !IsPlayableFormat(info.channels, info.samplerate)) {
            return false;
        }
        sourceChannels_ = info.channels;
        sampleRate_ = info.samplerate;
        headerProblem_ = HeaderCorrections(file_);
        return true;
    }

    bool Seek(std::uint64_t frame) override
    {
        return AudioLib().sf_seek(file_, static_cast<sf_count_t>(frame), SEEK_SET) >= 0;
    }

protected:
    // A frame is one sample per channel, so out needs room for frames * channels values. End of
    // sound and a read error both give 0.
    std::size_t ReadSourceFrames(std::int16_t* out, std::size_t frames) override
    {
        const sf_count_t got = AudioLib().sf_readf_short(file_, out, static_cast<sf_count_t>(frames));
        return got > 0 ? static_cast<std::size_t>(got) : 0;
    }

private:
    SNDFILE* file_ = nullptr;
    MemoryCursor cursor_;
};

}  // namespace

std::unique_ptr<AudioDecoder> OpenSndfileDecoder(const EncodedSource& source)
{
    // Comes first because the function table is valid only after a successful load. Without the
    // libraries the caller gets null, just as for a sound that cannot be decoded.
    if (!LoadAudioLibraries())
        return nullptr;
    auto decoder = std::make_unique<SndfileDecoder>();
    if (!decoder->Open(source))
        return nullptr;
    return decoder;
}
