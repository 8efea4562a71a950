/*
 * Saves the global data settings before changing them and puts them back after the sound system
 * has closed, so one test's folder does not leak into the next.
 */
#include "support/sound_system_fixture.h"

#include "core/pack/data_pack.h"
#include "media/sound/sound_manager.h"

void SoundSystemTest::SetUp()
{
    savedUsePack_ = UsePack;
    savedDataFolder_ = DataFolder;
    UsePack = false;
    DataFolder = workDir_.Path().string() + "/";
    NextSoundId = 1;
    InitSound(AudioOutput{true, 44100, {}});
    // A failure here skips the test body, but TearDown still runs and restores the globals.
    ASSERT_TRUE(SoundReady);
}

void SoundSystemTest::TearDown()
{
    CloseSound();
    UsePack = savedUsePack_;
    DataFolder = savedDataFolder_;
}

std::string SoundSystemTest::WriteTone(const std::string& name, const TestTone& tone, TestSoundFormat format)
{
    const auto file = workDir_.Path() / name;
    std::filesystem::create_directories(file.parent_path());
    const std::string path = file.string();
    EXPECT_TRUE(WriteTestSound(path, format, tone));
    return path;
}
