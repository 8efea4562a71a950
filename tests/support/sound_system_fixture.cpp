#include "support/sound_system_fixture.h"

#include "core/pack/data_pack.h"
#include "media/sound/sound_manager.h"

void SoundSystemTest::SetUp() {
  savedUsePack_ = UsePack;
  UsePack = false;
  NextSoundId = 1;
  InitSound(AudioOutput{true, 44100, {}});
  ASSERT_TRUE(SoundReady);
}

void SoundSystemTest::TearDown() {
  CloseSound();
  UsePack = savedUsePack_;
}

std::string SoundSystemTest::WriteTone(const std::string& name, const TestTone& tone, TestSoundFormat format) {
  const std::string path = (workDir_.Path() / name).string();
  EXPECT_TRUE(WriteTestSound(path, format, tone));
  return path;
}
