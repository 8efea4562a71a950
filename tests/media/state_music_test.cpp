/*
 * Exercises StateMusic by rendering MusicEngine a chosen number of frames at a time and then
 * reading either the levels of the samples or the music's cursor. Play only loads a file; Start
 * and Resume set it going, and Stop keeps the position. The fixture tests share one sound system,
 * while the last test runs without any to show that nothing is loaded then.
 */
#include <gtest/gtest.h>

#include "core/pack/data_pack.h"
#include "media/sound/sound_manager.h"
#include "media/sound/state_music.h"
#include "platform/audio/audio_engine.h"
#include "support/loopback_audio.h"
#include "support/pack_writer.h"
#include "support/sound_system_fixture.h"

namespace {

constexpr TestTone kSong{2, 44100, 44100, 330.0f, 0.5f};  // one second, stereo

class StateMusicTest : public SoundSystemTest {
protected:
    void TearDown() override
    {
        // The member outlives TearDown, so leaving the release to its destructor would free the
        // music after the base class has closed the engines.
        music_.Release();  // before the engines close
        SoundSystemTest::TearDown();
    }

    ChannelLevels Listen()
    {
        MusicEngine->Render(2048);  // past the mixer's gain ramp
        return RmsLevels(MusicEngine->Render(8192));
    }

    StateMusic music_;
};

TEST_F(StateMusicTest, BalancePlacesTheMusic)
{
    music_.Play(WriteTone("song.ogg", kSong, TestSoundFormat::OggVorbis));
    ASSERT_TRUE(music_.Exists());
    EXPECT_FALSE(music_.IsPlaying());
    EXPECT_EQ(AudibleFrames(MusicEngine->Render(4096)), 0u);  // loaded, not started

    music_.Start(1.0f, 0.5f);
    const ChannelLevels centred = Listen();
    EXPECT_GT(centred.left, 1000.0);
    EXPECT_NEAR(centred.left, centred.right, centred.left * 0.05);

    music_.Start(1.0f, 0.0f);
    const ChannelLevels left = Listen();
    EXPECT_GT(left.left, 4.0 * left.right);

    // The quarter volume is compared with the full-volume level from the left side, and the limit
    // of half that level leaves a margin above the expected quarter.
    music_.Start(0.25f, 1.0f);
    const ChannelLevels right = Listen();
    EXPECT_GT(right.right, 4.0 * right.left);
    EXPECT_LT(right.right, left.left * 0.5);
    EXPECT_EQ(music_.Volume(), 0.25f);
    // The music engine's volume scales it, the effects engine's does not.
    ApplyMasterVolumes(100.0f, 0.0f);
    EXPECT_NEAR(Listen().right, right.right, right.right * 0.05);
    ApplyMasterVolumes(0.0f, 100.0f);
    EXPECT_LT(Listen().right, right.right * 0.01);
}

TEST_F(StateMusicTest, LoopsStopsWhereItIsAndResumes)
{
    music_.Play(WriteTone("loop.wav", kSong));
    music_.Resume();
    EXPECT_TRUE(music_.IsPlaying());
    // 54100 frames of a 44100-frame song wrap once and end about 10000 frames into the second
    // pass.
    MusicEngine->Render(44100 + 10000);  // past its end: it loops
    EXPECT_TRUE(music_.IsPlaying());
    EXPECT_NEAR(double(music_.Cursor()), 10000.0, 2500.0);

    music_.Stop();
    const std::uint64_t stoppedAt = music_.Cursor();
    MusicEngine->Render(8192);
    music_.Resume();
    // Nothing is rendered between Resume and this check, so equality shows both that the 8192
    // frames rendered while stopped did not move the cursor and that Resume does not rewind.
    EXPECT_EQ(music_.Cursor(), stoppedAt);
    EXPECT_TRUE(music_.IsPlaying());
}

TEST_F(StateMusicTest, PlayReplacesKeepsOrDrops)
{
    const std::string first = WriteTone("first.wav", kSong);
    music_.Play(first);
    music_.Start(1.0f, 0.5f);
    music_.Play(first);  // the same path again: reloaded and stopped
    EXPECT_TRUE(music_.Exists());
    EXPECT_FALSE(music_.IsPlaying());
    EXPECT_EQ(music_.Cursor(), 0u);

    // Unlike the broken and missing files below, this name keeps the loaded music and its path.
    music_.Play(DataFolder + "Music/None");
    EXPECT_TRUE(music_.Exists());
    EXPECT_EQ(music_.path, first);

    WriteFileBytes(workDir_.Path() / "broken.ogg", "OggS but not really a stream");
    music_.Play((workDir_.Path() / "broken.ogg").string());
    // The failed load drops the earlier music, yet path still names it, so path alone does not
    // tell whether music is loaded.
    EXPECT_FALSE(music_.Exists());
    EXPECT_EQ(music_.path, first);

    // Loads a song again so that the missing file has something to drop.
    music_.Play(first);
    music_.Play((workDir_.Path() / "missing.ogg").string());
    EXPECT_FALSE(music_.Exists());

    // Without music every call is harmless.
    music_.Start(1.0f, 0.5f);
    music_.Resume();
    music_.Stop();
    music_.Seek(100);
    EXPECT_FALSE(music_.restartWhenEnded);
    EXPECT_FALSE(music_.IsPlaying());
}

TEST_F(StateMusicTest, ReadsThePackOnly)
{
    const auto bytes = TestSoundBytes(TestSoundFormat::OggVorbis, kSong);
    PackWriter pack(0x33);
    pack.Add("Data/Music/Level.ogg", std::string(bytes.begin(), bytes.end()));
    pack.Write("Data.pak");
    ASSERT_TRUE(gDataPack.LoadIndex("Data.pak"));
    WriteTone("Data/Music/Disk.ogg", kSong);
    DataFolder = "Data/";
    UsePack = true;
    // The refused disk file leaves no music behind, so the music found after the next Play can
    // only come from the pack.
    music_.Play("Data/Music/Disk.ogg");
    EXPECT_FALSE(music_.Exists());  // a file missing from the pack is not looked for on disk
    music_.Play("Data/Music/Level.ogg");
    ASSERT_TRUE(music_.Exists());
    music_.Start(1.0f, 0.5f);
    EXPECT_GT(Listen().left, 1000.0);
}

TEST_F(StateMusicTest, SeekMovesTheMusicAndAsksForARestart)
{
    music_.Play(WriteTone("seek.wav", kSong));
    music_.Seek(30000);
    EXPECT_TRUE(music_.restartWhenEnded);
    EXPECT_EQ(music_.Cursor(), 30000u);
    music_.Resume();
    MusicEngine->Render(4096);
    EXPECT_NEAR(double(music_.Cursor()), 34096.0, 1100.0);

    // At half pitch 8192 rendered frames use up 4096 song frames. From about 34096 that ends near
    // 38192, short of the 44100-frame end, so the unsigned difference does not wrap.
    music_.SetPitch(0.5f);
    const std::uint64_t before = music_.Cursor();
    MusicEngine->Render(8192);
    EXPECT_NEAR(double(music_.Cursor() - before), 4096.0, 1100.0);
}

TEST(StateMusicWithoutSound, LoadsNothing)
{
    ScopedWorkDir dir;
    ASSERT_FALSE(SoundReady);
    WriteTestSound((dir.Path() / "song.wav").string(), TestSoundFormat::Wav, kSong);
    StateMusic music;
    music.Play((dir.Path() / "song.wav").string());
    music.Start(1.0f, 0.5f);
    EXPECT_FALSE(music.Exists());
    EXPECT_TRUE(music.path.empty());
}

}  // namespace
