#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/audio_decoder.h"
#include "support/files.h"
#include "support/test_sounds.h"

namespace {

std::uint64_t DecodeAll(AudioDecoder& decoder)
{
    std::vector<std::int16_t> block(1024 * 2);
    std::uint64_t total = 0;
    while (std::size_t got = decoder.Read(block.data(), 1024))
        total += got;
    return total;
}

struct FormatCase {
    TestSoundFormat format;
    const char* name;
};

class DecoderFormats : public ::testing::TestWithParam<FormatCase> {};

// Every container the engine promises decodes from memory and from disk with its layout intact.
TEST_P(DecoderFormats, DecodesFromMemoryAndDisk)
{
    TestTone tone;
    tone.channels = 2;
    tone.sampleRate = 22050;
    tone.frames = 11025;
    const auto bytes = TestSoundBytes(GetParam().format, tone);
    ASSERT_FALSE(bytes.empty());

    auto fromMemory = OpenAudioDecoder(EncodedSource{bytes.data(), bytes.size(), {}});
    ASSERT_NE(fromMemory, nullptr);
    EXPECT_EQ(fromMemory->Channels(), 2);
    EXPECT_EQ(fromMemory->SampleRate(), 22050);
    // Lossy coders pad the ends a little.
    EXPECT_NEAR(double(DecodeAll(*fromMemory)), 11025.0, 1200.0);

    const std::string path = ::testing::TempDir() + "decoder_case_" + GetParam().name;
    ASSERT_TRUE(WriteTestSound(path, GetParam().format, tone));
    auto fromDisk = OpenAudioDecoder(EncodedSource{nullptr, 0, path});
    ASSERT_NE(fromDisk, nullptr);
    EXPECT_NEAR(double(DecodeAll(*fromDisk)), 11025.0, 1200.0);

    ASSERT_TRUE(fromDisk->Seek(0));
    EXPECT_NEAR(double(DecodeAll(*fromDisk)), 11025.0, 1200.0);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Containers, DecoderFormats,
                         ::testing::Values(FormatCase{TestSoundFormat::Wav, "wav"},
                                           FormatCase{TestSoundFormat::Flac, "flac"},
                                           FormatCase{TestSoundFormat::Mp3, "mp3"},
                                           FormatCase{TestSoundFormat::OggVorbis, "ogg"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Damaged or foreign data gives no decoder at all, never a half-open one.
TEST(AudioDecoder, RefusesDataItCannotPlay)
{
    TestTone tone;
    const auto wav = TestSoundBytes(TestSoundFormat::Wav, tone);
    const auto ogg = TestSoundBytes(TestSoundFormat::OggVorbis, tone);
    const std::vector<std::uint8_t> text{'n', 'o', 't', ' ', 's', 'o', 'u', 'n', 'd'};
    const std::vector<std::vector<std::uint8_t>> cases{
        {},
        text,
        std::vector<std::uint8_t>(wav.begin(), wav.begin() + 20),  // header cut short
        std::vector<std::uint8_t>(ogg.begin(), ogg.begin() + 40),
    };
    for (const auto& bytes : cases) {
        EXPECT_EQ(OpenAudioDecoder(EncodedSource{bytes.data(), bytes.size(), {}}), nullptr) << bytes.size() << " bytes";
    }
    EXPECT_EQ(OpenAudioDecoder(EncodedSource{nullptr, 0, ::testing::TempDir() + "no_such_sound.wav"}), nullptr);
}

// A small mono 16-bit WAV around the given chunks, in RIFF's byte order or RIFX's.
struct WavParts {
    std::vector<std::uint8_t> beforeData;
    std::vector<std::uint8_t> samples = std::vector<std::uint8_t>(64, 0);
    std::vector<std::uint8_t> afterData;
    bool bigEndian = false;
    bool dataSizePastEnd = false;  // a header that claims more samples than the file holds
};

void PutWord(std::vector<std::uint8_t>& out, std::uint32_t value, bool bigEndian, int bytes = 4)
{
    for (int i = 0; i < bytes; ++i) {
        const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutChunk(std::vector<std::uint8_t>& out, const char* tag, const std::vector<std::uint8_t>& body, bool bigEndian)
{
    out.insert(out.end(), tag, tag + 4);
    PutWord(out, static_cast<std::uint32_t>(body.size()), bigEndian);
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<std::uint8_t> Wav(const WavParts& parts)
{
    const bool be = parts.bigEndian;
    std::vector<std::uint8_t> format;
    PutWord(format, 1, be, 2);
    PutWord(format, 1, be, 2);
    PutWord(format, 22050, be);
    PutWord(format, 44100, be);
    PutWord(format, 2, be, 2);
    PutWord(format, 16, be, 2);
    std::vector<std::uint8_t> body{'W', 'A', 'V', 'E'};
    PutChunk(body, "fmt ", format, be);
    body.insert(body.end(), parts.beforeData.begin(), parts.beforeData.end());
    PutChunk(body, "data", parts.samples, be);
    if (parts.dataSizePastEnd)
        body[body.size() - parts.samples.size() - 2] = 0x7F;  // the size word's third byte
    body.insert(body.end(), parts.afterData.begin(), parts.afterData.end());
    std::vector<std::uint8_t> file{'R', 'I', 'F', be ? std::uint8_t('X') : std::uint8_t('F')};
    PutWord(file, static_cast<std::uint32_t>(body.size()), be);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// A LIST chunk of type INFO holding one entry of a tag the reader does not know, of the given
// size, and 40 bytes after it.
std::vector<std::uint8_t> InfoList(std::uint32_t entrySize, bool bigEndian = false)
{
    std::vector<std::uint8_t> entries{'I', 'N', 'F', 'O', 'A', 'B', 'C', 'D'};
    PutWord(entries, entrySize, bigEndian);
    entries.resize(entries.size() + 40, 'x');
    std::vector<std::uint8_t> list;
    PutChunk(list, "LIST", entries, bigEndian);
    return list;
}

// A LIST entry whose size is just short of 4 GiB sends the WAV reader back over the same entry
// for ever: such a file is refused at once, from memory and from disk, wherever the LIST lies.
// Sound files whose entries fit still play, and so do samples that happen to spell "LIST".
TEST(AudioDecoder, RefusesAListEntryThatStepsBackAndPlaysTheRest)
{
    struct Case {
        const char* name;
        WavParts parts;
        bool plays;
    };
    std::vector<std::uint8_t> spelled{'L', 'I', 'S', 'T', 60, 0, 0, 0, 'I', 'N', 'F', 'O', 'A', 'B', 'C', 'D'};
    PutWord(spelled, 0xFFFFFFF8u, false);
    spelled.resize(64, 0);
    const auto before = [](std::vector<std::uint8_t> list, bool bigEndian = false) {
        WavParts parts;
        parts.beforeData = std::move(list);
        parts.bigEndian = bigEndian;
        return parts;
    };
    WavParts after;
    after.afterData = InfoList(0xFFFFFFF8u);
    WavParts inside;
    inside.samples = InfoList(0xFFFFFFF8u);
    inside.dataSizePastEnd = true;
    WavParts spelling;
    spelling.samples = spelled;
    const std::vector<Case> cases{
        {"an entry 8 bytes short of 4 GiB before the samples", before(InfoList(0xFFFFFFF8u)), false},
        {"an odd size that its pad byte brings there", before(InfoList(0xFFFFFFF7u)), false},
        {"the same after the samples", after, false},
        {"the same inside samples whose size runs past the file's end", inside, false},
        {"the same in a big-endian file", before(InfoList(0xFFFFFFF8u, true), true), false},
        {"an entry that fits", before(InfoList(4)), true},
        {"samples that spell a LIST", spelling, true},
    };
    for (const auto& c : cases) {
        const auto bytes = Wav(c.parts);
        auto fromMemory = OpenAudioDecoder(EncodedSource{bytes.data(), bytes.size(), {}});
        EXPECT_EQ(fromMemory != nullptr, c.plays) << c.name;
        const std::string path = ::testing::TempDir() + "decoder_list_case.wav";
        WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
        auto fromDisk = OpenAudioDecoder(EncodedSource{nullptr, 0, path});
        EXPECT_EQ(fromDisk != nullptr, c.plays) << c.name << " (from disk)";
        if (c.plays && fromMemory) {
            EXPECT_EQ(DecodeAll(*fromMemory), 32u) << c.name;
        }
        std::remove(path.c_str());
    }
}

// Files with more than two channels play their first two.
TEST(AudioDecoder, KeepsTheFirstTwoOfManyChannels)
{
    TestTone tone;
    tone.channels = 6;
    tone.frames = 1000;
    const auto bytes = TestSoundBytes(TestSoundFormat::Wav, tone);
    auto decoder = OpenAudioDecoder(EncodedSource{bytes.data(), bytes.size(), {}});
    ASSERT_NE(decoder, nullptr);
    EXPECT_EQ(decoder->Channels(), 2);
    EXPECT_EQ(DecodeAll(*decoder), 1000u);
}

}  // namespace
