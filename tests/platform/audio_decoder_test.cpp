#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/audio_decoder.h"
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
