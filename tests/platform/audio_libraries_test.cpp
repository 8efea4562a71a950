#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio_decoder.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_libraries.h"
#include "support/test_sounds.h"

namespace {

// Loads the usual files again afterwards, so the other tests find the libraries.
struct UsualFilesAfterwards {
    ~UsualFilesAfterwards() { UseAudioLibraryFiles(AudioLibraryFiles{}); }
};

AudioLibraryFiles With(std::string AudioLibraryFiles::*slot, const std::string& file)
{
    AudioLibraryFiles files;
    files.*slot = file;
    return files;
}

// A missing library or function leaves every engine and decoder unopened, with the reason named,
// and nothing crashes; the usual files load again afterwards.
TEST(AudioLibraries, AMissingLibraryOrFunctionOpensNothingAndSaysWhich)
{
    UsualFilesAfterwards restore;
    const std::vector<std::uint8_t> wav = TestSoundBytes(TestSoundFormat::Wav, TestTone{});
    ASSERT_FALSE(wav.empty());
    struct Case {
        AudioLibraryFiles files;
        std::string problem;
    };
    const Case cases[] = {
        {With(&AudioLibraryFiles::mixer, "libstorey-missing-mixer.so.1"),
         "The sound library \"libstorey-missing-mixer.so.1\" could not be loaded ("},
        {With(&AudioLibraryFiles::sndfile, "libstorey-missing-sndfile.so.1"),
         "The sound library \"libstorey-missing-sndfile.so.1\" could not be loaded ("},
        {With(&AudioLibraryFiles::vorbisfile, "libstorey-missing-vorbisfile.so.3"),
         "The sound library \"libstorey-missing-vorbisfile.so.3\" could not be loaded ("},
        // A library that loads but is not the mixer.
        {With(&AudioLibraryFiles::mixer, "libm.so.6"),
         "The sound library \"libm.so.6\" has no function \"alBufferData\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        UseAudioLibraryFiles(c.files);
        EXPECT_EQ(AudioEngine::Create(AudioOutput{true, 44100, {}}), nullptr);
        EXPECT_EQ(AudioEngine::Create(AudioOutput{}), nullptr);
        EXPECT_EQ(OpenAudioDecoder(EncodedSource{wav.data(), wav.size(), {}}), nullptr);
        AudioEngine::ReleaseThreadContext();
        EXPECT_FALSE(AudioLibrariesLoaded());
        EXPECT_EQ(AudioLibrariesProblem().substr(0, c.problem.size()), c.problem);
    }

    UseAudioLibraryFiles(AudioLibraryFiles{});
    EXPECT_NE(AudioEngine::Create(AudioOutput{true, 44100, {}}), nullptr);
    EXPECT_NE(OpenAudioDecoder(EncodedSource{wav.data(), wav.size(), {}}), nullptr);
    EXPECT_TRUE(AudioLibrariesLoaded());
    EXPECT_EQ(AudioLibrariesProblem(), "");
}

}  // namespace
