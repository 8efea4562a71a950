// What the mixer makes of sounds, heard through a loopback device (deterministic, no sound card).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_resource_manager.h"
#include "platform/audio/sound.h"
#include "support/loopback_audio.h"
#include "support/test_sounds.h"

namespace {

constexpr int kRate = 44100;

class LoopbackAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine_ = AudioEngine::Create(AudioOutput{true, kRate, {}});
        ASSERT_NE(engine_, nullptr);
    }

    // Registers a tone under `name` (the bytes live as long as the fixture).
    std::string AddTone(const std::string& name, const TestTone& tone, TestSoundFormat format = TestSoundFormat::Wav)
    {
        bytes_.push_back(std::make_unique<std::vector<std::uint8_t>>(TestSoundBytes(format, tone)));
        resources_.RegisterEncodedData(name, bytes_.back()->data(), bytes_.back()->size());
        return name;
    }

    std::vector<std::unique_ptr<std::vector<std::uint8_t>>> bytes_;
    AudioResourceManager resources_;
    std::unique_ptr<AudioEngine> engine_;  // destroyed before the bytes, after the sounds of each test
};

TEST_F(LoopbackAudio, PlacementPansBetweenChannels)
{
    const auto name = AddTone("tone", TestTone{1, kRate, kRate, 440.0f, 0.5f});
    auto sound = Sound::Load(*engine_, resources_, name);
    ASSERT_NE(sound, nullptr);
    sound->SetRelativeToListener(true);

    sound->SetPosition(3.0f, 0.0f, 0.0f);
    sound->Start();
    const ChannelLevels right = RmsLevels(engine_->Render(4096));
    EXPECT_GT(right.right, 100.0);
    EXPECT_GT(right.right, 4.0 * right.left);

    sound->SetPosition(-3.0f, 0.0f, 0.0f);
    engine_->Render(1024);  // let the mixer's gain ramp settle
    const ChannelLevels left = RmsLevels(engine_->Render(4096));
    EXPECT_GT(left.left, 4.0 * left.right);

    // Further away is quieter (inverse distance from the minimum distance on).
    sound->SetPosition(0.0f, 0.0f, -1.0f);
    engine_->Render(1024);
    const double near = RmsLevels(engine_->Render(4096)).left;
    sound->SetPosition(0.0f, 0.0f, -8.0f);
    engine_->Render(1024);
    const double far = RmsLevels(engine_->Render(4096)).left;
    EXPECT_LT(far, near * 0.5);

    // Absolute placement is heard from where the listener stands and faces.
    sound->SetRelativeToListener(false);
    sound->SetPosition(10.0f, 0.0f, 0.0f);
    engine_->SetListenerPosition(20.0f, 0.0f, 0.0f);
    engine_->Render(1024);
    const ChannelLevels fromRight = RmsLevels(engine_->Render(4096));
    EXPECT_GT(fromRight.left, 4.0 * fromRight.right);
    engine_->SetListenerDirection(0.0f, 0.0f, 1.0f);  // turned around
    engine_->Render(1024);
    const ChannelLevels turned = RmsLevels(engine_->Render(4096));
    EXPECT_GT(turned.right, 4.0 * turned.left);
}

TEST_F(LoopbackAudio, PitchHalfDoublesTheLength)
{
    const auto name = AddTone("short", TestTone{1, kRate, 4410, 440.0f, 0.5f});
    auto normal = Sound::Load(*engine_, resources_, name);
    normal->Start();
    const std::size_t normalFrames = AudibleFrames(engine_->Render(20000));
    EXPECT_TRUE(normal->AtEnd());

    auto slow = normal->Copy();
    ASSERT_TRUE(slow->HasDataSource());
    slow->SetPitch(0.5f);
    slow->Start();
    const std::size_t slowFrames = AudibleFrames(engine_->Render(20000));
    EXPECT_NEAR(double(normalFrames), 4410.0, 100.0);
    EXPECT_NEAR(double(slowFrames), 2.0 * normalFrames, 200.0);
}

TEST_F(LoopbackAudio, StopKeepsThePositionAndEndedSoundsStartOver)
{
    const auto name = AddTone("second", TestTone{1, kRate, kRate, 440.0f, 0.5f});
    auto sound = Sound::Load(*engine_, resources_, name);
    EXPECT_EQ(sound->LengthInFrames(), std::uint64_t(kRate));
    sound->Start();
    engine_->Render(10000);
    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->AtEnd());
    const std::uint64_t stoppedAt = sound->Cursor();
    EXPECT_NEAR(double(stoppedAt), 10000.0, 1100.0);
    engine_->Render(5000);
    EXPECT_EQ(sound->Cursor(), stoppedAt);

    sound->Start();
    engine_->Render(kRate);
    EXPECT_TRUE(sound->AtEnd());
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(sound->Cursor(), std::uint64_t(kRate));

    sound->Start();  // rewinds
    EXPECT_TRUE(sound->IsPlaying());
    engine_->Render(2048);
    EXPECT_LT(sound->Cursor(), 4096u);
}

TEST_F(LoopbackAudio, SeekBeforeStartAndLooping)
{
    const auto name = AddTone("loop", TestTone{1, kRate, 4410, 440.0f, 0.5f});
    auto sound = Sound::Load(*engine_, resources_, name);
    sound->SeekToFrame(4000);
    EXPECT_EQ(sound->Cursor(), 4000u);
    sound->Start();
    // Starts near its end: over well before a full length.
    EXPECT_LT(AudibleFrames(engine_->Render(10000)), 1000u);
    EXPECT_TRUE(sound->AtEnd());

    sound->SeekToFrame(100000);  // past the end: ignored
    EXPECT_TRUE(sound->AtEnd());

    sound->SetLooping(true);
    sound->Start();
    engine_->Render(30000);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_FALSE(sound->AtEnd());
    EXPECT_LT(sound->Cursor(), 4410u);
}

TEST_F(LoopbackAudio, MasterVolumeScalesTheMix)
{
    const auto name = AddTone("steady", TestTone{1, kRate, kRate * 2, 440.0f, 0.5f});
    auto sound = Sound::Load(*engine_, resources_, name);
    sound->Start();
    const double full = RmsLevels(engine_->Render(8192)).left;
    engine_->SetMasterVolume(-2.0f);
    EXPECT_EQ(engine_->MasterVolume(), 0.0f);
    engine_->Render(2048);
    EXPECT_LT(RmsLevels(engine_->Render(8192)).left, full * 0.01);
}

// Two engines on one mixer: each master volume scales its own sounds only, those playing (a stream
// among them) and those started later, times each sound's own volume.
TEST_F(LoopbackAudio, EnginesOnOneMixerKeepTheirOwnMasterVolumes)
{
    auto music = AudioEngine::CreateSharing(*engine_);
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->OutputRate(), kRate);
    const auto name = AddTone("steady", TestTone{1, kRate, kRate * 4, 440.0f, 0.5f});
    auto listen = [&] {
        engine_->Render(2048);  // past the mixer's gain ramp; either engine renders the one mix
        return RmsLevels(music->Render(8192)).left;
    };
    auto song = Sound::Stream(*music, resources_, name);
    ASSERT_NE(song, nullptr);
    song->Start();
    const double full = listen();
    ASSERT_GT(full, 100.0);
    engine_->SetMasterVolume(0.0f);
    EXPECT_NEAR(listen(), full, full * 0.05);
    music->SetMasterVolume(0.5f);
    EXPECT_NEAR(listen(), full * 0.5, full * 0.05);
    song->Stop();

    auto effect = Sound::Load(*engine_, resources_, name);
    effect->SetVolume(0.5f);
    effect->Start();
    EXPECT_LT(listen(), full * 0.01);
    engine_->SetMasterVolume(0.5f);
    EXPECT_NEAR(listen(), full * 0.25, full * 0.05);
    music->SetMasterVolume(0.0f);
    EXPECT_NEAR(listen(), full * 0.25, full * 0.05);
    EXPECT_EQ(effect->Volume(), 0.5f);
}

// Loading one name twice decodes it once while a sound holds it; copies share the data.
TEST_F(LoopbackAudio, OneDecodePerNameWhileInUse)
{
    const auto name = AddTone("shared", TestTone{});
    auto first = Sound::Load(*engine_, resources_, name);
    auto second = Sound::Load(*engine_, resources_, name);
    auto copy = first->Copy();
    EXPECT_EQ(resources_.DecodeCount(), 1u);
    EXPECT_TRUE(copy->HasDataSource());

    resources_.UnregisterEncodedData(name);
    EXPECT_EQ(Sound::Load(*engine_, resources_, "missing"), nullptr);
    EXPECT_EQ(Sound::Stream(*engine_, resources_, "missing"), nullptr);
}

// A copy that cannot be made still answers every call, silently.
TEST_F(LoopbackAudio, SoundWithoutDataSourceIsInert)
{
    const auto name = AddTone("streamed", TestTone{}, TestSoundFormat::OggVorbis);
    auto stream = Sound::Stream(*engine_, resources_, name);
    ASSERT_NE(stream, nullptr);
    auto copy = stream->Copy();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->HasDataSource());
    copy->SetLooping(true);
    copy->SeekToFrame(10);
    copy->Start();
    EXPECT_FALSE(copy->IsPlaying());
    EXPECT_FALSE(copy->AtEnd());
    EXPECT_EQ(copy->Cursor(), 0u);
    EXPECT_TRUE(copy->IsLooping());
    EXPECT_EQ(AudibleFrames(engine_->Render(4096)), 0u);
}

TEST_F(LoopbackAudio, StreamPlaysLoopsSeeksAndEnds)
{
    // Longer than the stream's queue, so it has to be refilled while playing.
    const auto name = AddTone("music", TestTone{2, kRate, kRate, 440.0f, 0.5f}, TestSoundFormat::OggVorbis);
    auto music = Sound::Stream(*engine_, resources_, name);
    ASSERT_NE(music, nullptr);
    music->Start();
    const std::size_t heard = AudibleFrames(engine_->Render(kRate * 2));
    EXPECT_NEAR(double(heard), double(kRate), 2000.0);
    EXPECT_TRUE(music->AtEnd());
    EXPECT_FALSE(music->IsPlaying());

    music->SetLooping(true);
    music->Start();
    const auto looped = engine_->Render(kRate * 3);
    EXPECT_GT(RmsLevels(std::vector<std::int16_t>(looped.end() - 8192, looped.end())).left, 1000.0);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_LT(music->Cursor(), std::uint64_t(kRate));

    music->Stop();
    const std::uint64_t stoppedAt = music->Cursor();
    engine_->Render(4096);
    EXPECT_EQ(music->Cursor(), stoppedAt);
    EXPECT_EQ(AudibleFrames(engine_->Render(4096)), 0u);

    music->SeekToFrame(30000);
    EXPECT_EQ(music->Cursor(), 30000u);
    EXPECT_FALSE(music->IsPlaying());
    music->Start();
    engine_->Render(4096);
    EXPECT_NEAR(double(music->Cursor()), 34096.0, 1100.0);
}

TEST_F(LoopbackAudio, StereoKeepsItsChannelsOnTheListenerAndPansOffIt)
{
    const auto name = AddTone("stereo", TestTone{2, kRate, kRate, 440.0f, 0.5f});
    auto sound = Sound::Load(*engine_, resources_, name);
    sound->SetRelativeToListener(true);
    sound->SetLooping(true);
    sound->Start();
    const ChannelLevels centred = RmsLevels(engine_->Render(8192));
    EXPECT_NEAR(centred.left, centred.right, centred.left * 0.05);
    sound->SetPosition(-0.5f, 0.0f, 0.0f);
    engine_->Render(2048);
    const ChannelLevels left = RmsLevels(engine_->Render(8192));
    EXPECT_GT(left.left, 4.0 * left.right);
}

// Sounds take a mixer voice only while they play: idle copies, however many, cost none, and a start
// with every voice busy is dropped (the sound counts as played through) until one comes free.
TEST_F(LoopbackAudio, VoicesAreHeldOnlyWhilePlaying)
{
    const auto name = AddTone("hum", TestTone{1, kRate, kRate, 440.0f, 0.1f});
    auto master = Sound::Load(*engine_, resources_, name);
    std::vector<std::unique_ptr<Sound>> copies;
    for (int i = 0; i < 2 * AudioEngine::kVoices; ++i) {
        copies.push_back(master->Copy());
        ASSERT_TRUE(copies.back()->HasDataSource());
        copies.back()->SetLooping(true);
        copies.back()->Start();
    }
    const auto playing = [&] {
        return std::count_if(copies.begin(), copies.end(), [](const auto& sound) { return sound->IsPlaying(); });
    };
    EXPECT_EQ(playing(), AudioEngine::kVoices);
    Sound& dropped = *copies.back();
    EXPECT_FALSE(dropped.IsPlaying());
    EXPECT_TRUE(dropped.AtEnd());
    EXPECT_EQ(dropped.Cursor(), std::uint64_t(kRate));
    engine_->Render(4096);

    copies.front()->Stop();  // gives its voice back
    dropped.Start();         // starts over, as any ended sound does
    EXPECT_TRUE(dropped.IsPlaying());
    EXPECT_LT(dropped.Cursor(), 4096u);
    copies.front()->Start();  // every voice is busy again
    EXPECT_FALSE(copies.front()->IsPlaying());
    EXPECT_TRUE(copies.front()->AtEnd());
}

// A sound that played to its end while nobody asked still gives its voice back when one is needed.
TEST_F(LoopbackAudio, FinishedSoundsGiveTheirVoicesBack)
{
    const auto shortName = AddTone("blip", TestTone{1, kRate, 441, 440.0f, 0.1f});
    const auto longName = AddTone("drone", TestTone{1, kRate, kRate, 440.0f, 0.1f});
    auto blip = Sound::Load(*engine_, resources_, shortName);
    std::vector<std::unique_ptr<Sound>> blips;
    for (int i = 0; i < AudioEngine::kVoices; ++i) {
        blips.push_back(blip->Copy());
        blips.back()->Start();
    }
    engine_->Render(4096);  // every blip has ended; none was asked since
    auto drone = Sound::Load(*engine_, resources_, longName);
    drone->Start();
    EXPECT_TRUE(drone->IsPlaying());
    EXPECT_GT(AudibleFrames(engine_->Render(4096)), 4000u);
    for (const auto& ended : blips) {
        EXPECT_TRUE(ended->AtEnd());
        EXPECT_FALSE(ended->IsPlaying());
    }
}

TEST(AudioEngine, MissingDeviceFailsCleanly)
{
    EXPECT_EQ(AudioEngine::Create(AudioOutput{false, kRate, "No Such Output Device"}), nullptr);
}

}  // namespace
