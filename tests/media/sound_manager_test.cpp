/*
 * Runs the sound system on loopback engines that mix only when Render is called, so tests move
 * time forward themselves and measure the samples. LoadSound decodes a path once into a cached
 * master and hands out an owned sound; PlaySounds plays a copy of it under a new id, and
 * UpdateSounds reaps copies that have finished. Much of the state is global, such as NextSoundId,
 * OwnedSounds, PausedSounds and the two engines. The later tests start and close the system
 * themselves to cover missing devices, missing libraries and engines opened in advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/audio_libraries.h"
#include "platform/audio/audio_resource_manager.h"
#include "support/loopback_audio.h"
#include "support/test_sounds.h"
#include "core/text/log.h"
#include "support/files.h"
#include "support/pack_writer.h"
#include "support/sound_system_fixture.h"

namespace {

constexpr TestTone kShort{1, 44100, 2205, 440.0f, 0.5f};  // 50 ms
constexpr TestTone kLong{1, 44100, 88200, 440.0f, 0.5f};  // 2 s

// Plays at full volume without a place in the world. After pan come x, y, z, minimum distance,
// rolloff, start time and directional attenuation, which PanAndPlacement reads back one by one.
SoundId PlayFlat(Sound* sound, bool loop = false, float pan = 0.0f)
{
    return PlaySounds(sound, loop, 1.0f, pan, 0.0f, 0.0f, 0.0f, 256.0f, 0.5f, 0, 0.9f);
}

// at() throws for an id that has been reaped, so a wrong assumption fails the test instead of
// giving a null pointer.
Sound* Playing(SoundId id)
{
    return Sounds().ids.at(id);
}

using SoundManager = SoundSystemTest;

TEST_F(SoundManager, IdsCountFromOneAndANullSourceTakesNone)
{
    Sound* sound = LoadSound(WriteTone("a.wav", kShort));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(PlayFlat(sound), 1u);
    EXPECT_EQ(PlayFlat(sound), 2u);
    // A null source answers 0 and uses up no number, so the next sound gets 3, not 4.
    EXPECT_EQ(PlayFlat(nullptr), 0u);
    EXPECT_EQ(PlayFlat(sound), 3u);
}

TEST_F(SoundManager, OnePathIsDecodedOnceAndFailuresStick)
{
    const std::string path = WriteTone("b.wav", kShort);
    Sound* first = LoadSound(path);
    Sound* second = LoadSound(path + "\r");  // the same path once cleaned
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Each load hands out its own object, so callers can change or release theirs independently,
    // while the decoded data behind them is shared.
    EXPECT_NE(first, second);
    EXPECT_EQ(SoundResources->DecodeCount(), 1u);
    EXPECT_EQ(OwnedSounds.size(), 2u);

    const std::string missing = (workDir_.Path() / "late.wav").string();
    EXPECT_EQ(LoadSound(missing), nullptr);
    // The file now exists at the path that failed before, so a second nullptr can only come from
    // the remembered failure.
    WriteTone("late.wav", kShort);
    EXPECT_EQ(LoadSound(missing), nullptr);  // never retried

    // A file that exists but does not decode gives no sound at all.
    const auto garbage = workDir_.Path() / "garbage.wav";
    WriteFileBytes(garbage, "RIFF\x10\0\0\0WAVEjunkjunkjunk");
    EXPECT_EQ(LoadSound(garbage.string()), nullptr);
    EXPECT_EQ(SoundResources->DecodeCount(), 1u);
    EXPECT_EQ(OwnedSounds.size(), 2u);
}

TEST_F(SoundManager, LoadsFromThePack)
{
    const auto bytes = TestSoundBytes(TestSoundFormat::OggVorbis, kShort);
    PackWriter pack(0x5A);
    // Packs one real sound and one entry of zero bytes; together with the absent name below, this
    // covers both ways a pack lookup can give no sound.
    pack.Add("Data/Sounds/Pack.ogg", std::string(bytes.begin(), bytes.end())).Add("Data/Sounds/Empty.wav", "");
    pack.Write("Data.pak");
    ASSERT_TRUE(gDataPack.LoadIndex("Data.pak"));
    DataFolder = "Data/";
    UsePack = true;
    Sound* sound = LoadSound("Data/Sounds/Pack.ogg");
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(LoadSound("Data/Sounds/Empty.wav"), nullptr);
    EXPECT_EQ(LoadSound("Data/Sounds/Absent.wav"), nullptr);
    // The master keeps decoding from the pack bytes after the pack buffer is gone.
    PlayFlat(sound);
    // The tone is 2205 frames long, so more than 2000 audible ones mean that nearly all of it was
    // decoded.
    EXPECT_GT(AudibleFrames(EffectsEngine->Render(8192)), 2000u);
}

TEST_F(SoundManager, FinishedEffectsAreReapedWhereverTheyStand)
{
    Sound* shortSound = LoadSound(WriteTone("short.wav", kShort));
    Sound* longSound = LoadSound(WriteTone("long.wav", kLong));
    // The two that finish stand first and third, each followed by one that goes on. Removing an
    // entry while walking the list must therefore not skip or drop its neighbour.
    const SoundId first = PlayFlat(shortSound);
    const SoundId looping = PlayFlat(shortSound, true);
    const SoundId middle = PlayFlat(shortSound);
    const SoundId longer = PlayFlat(longSound);
    // Nothing has been mixed yet, so an update now must not take a sound that has just started for
    // a finished one.
    UpdateSounds();
    EXPECT_TRUE(IsSoundIdValid(first));

    // 8192 frames outlast the 2205 of the short tone but not the 88200 of the long one.
    EffectsEngine->Render(8192);
    UpdateSounds();
    EXPECT_FALSE(IsSoundIdValid(first));
    EXPECT_FALSE(IsSoundIdValid(middle));
    EXPECT_TRUE(IsSoundIdValid(looping));
    EXPECT_TRUE(IsSoundIdValid(longer));
    EXPECT_EQ(Sounds().playing.size(), 2u);
    // An id that is gone answers with an empty SoundInfo rather than failing.
    EXPECT_EQ(GetSoundInfo(first).time, 0u);
    EXPECT_FALSE(GetSoundInfo(first).looping);

    // Stopped before its end: kept (and freed at shutdown).
    StopSoundById(longer);
    // Longer than the whole 88200-frame tone, so the stopped sound would have ended by now had it
    // kept playing. Being stopped does not count as finished.
    EffectsEngine->Render(100000);
    UpdateSounds();
    EXPECT_TRUE(IsSoundIdValid(longer));
    EXPECT_TRUE(IsSoundIdValid(looping));
}

TEST_F(SoundManager, PanAndPlacement)
{
    Sound* sound = LoadSound(WriteTone("pan.wav", kLong));
    const SoundId right = PlayFlat(sound, false, 3.0f);
    const ChannelLevels levels = RmsLevels(EffectsEngine->Render(4096));
    EXPECT_GT(levels.right, 4.0 * levels.left);
    // A panned sound is placed relative to the listener, with the pan as its x.
    EXPECT_TRUE(Playing(right)->RelativeToListener());
    EXPECT_EQ(GetSoundInfo(right).x, 3.0f);

    const SoundId placed = PlaySounds(sound, true, 0.8f, 0.0f, 10.0f, 2.0f, 5.0f, 256.0f, 0.5f, 1000, 0.9f);
    const Sound* copy = Playing(placed);
    EXPECT_FALSE(copy->RelativeToListener());
    // The engine's z axis points the other way: 5 is stored as -5, while GetSoundInfo below
    // returns the 5 that the caller passed.
    EXPECT_EQ(copy->Z(), -5.0f);
    EXPECT_EQ(copy->MaxDistance(), 16384.0f);
    EXPECT_EQ(copy->Volume(), 0.8f);
    const SoundInfo info = GetSoundInfo(placed);
    EXPECT_EQ(info.tag, 0);
    EXPECT_EQ(info.x, 10.0f);
    EXPECT_EQ(info.y, 2.0f);
    EXPECT_EQ(info.z, 5.0f);
    EXPECT_EQ(info.minDistance, 256.0f);
    EXPECT_EQ(info.rolloff, 0.5f);
    EXPECT_EQ(info.directionalAttenuation, 0.9f);
    EXPECT_TRUE(info.looping);
    EXPECT_GE(info.time, 1000u);  // started at the frame asked for
}

TEST_F(SoundManager, RaiseNextSoundIdOnlyRaises)
{
    NextSoundId = 9;
    RaiseNextSoundId(5);
    EXPECT_EQ(NextSoundId, 9u);
    RaiseNextSoundId(12);
    EXPECT_EQ(NextSoundId, 12u);
    // NextSoundId is the number the next sound will get, not the last one used, so this sound
    // takes 12 itself.
    EXPECT_EQ(PlayFlat(LoadSound(WriteTone("c.wav", kShort))), 12u);
}

TEST_F(SoundManager, HandedBackCopiesAreFreedOnceAndStrangersIgnored)
{
    Sound* sound = LoadSound(WriteTone("d.wav", kShort));
    Sound* duplicate = DuplicateSound(sound);
    ASSERT_NE(duplicate, nullptr);
    EXPECT_EQ(OwnedSounds.size(), 2u);
    ReleaseSound(sound);
    // Handed back twice before the next update, yet it may be freed only once.
    ReleaseSound(sound);
    ReleaseSound(nullptr);
    ReleaseSound(Sounds().masters.begin()->second.get());  // never handed out
    UpdateSounds();
    // Two were owned and one was handed back. The master was never an owned sound, so releasing it
    // changed nothing and the cache still holds it.
    EXPECT_EQ(OwnedSounds.size(), 1u);
    EXPECT_EQ(Sounds().masters.size(), 1u);
    // The pointer dangles here, so ReleaseSound may only compare the address with those it owns
    // and must not read through it.
    ReleaseSound(sound);  // already freed: ignored, not freed again
    UpdateSounds();

    // Owners outliving the sound system hand back what ShutdownSound already freed.
    ShutdownSound();
    ReleaseSound(duplicate);
    UpdateSounds();
    EXPECT_TRUE(OwnedSounds.empty());
}

TEST_F(SoundManager, PauseStopAndTimeScale)
{
    Sound* sound = LoadSound(WriteTone("e.wav", kLong));
    const SoundId id = PlayFlat(sound);
    // A second playing copy, so that the pause has to record more than one sound.
    PlayFlat(sound);
    EffectsEngine->Render(1024);
    PauseSounds();
    EXPECT_EQ(PausedSounds.size(), 2u);
    EXPECT_FALSE(Playing(id)->IsPlaying());
    EffectsEngine->Render(256);  // the mixer fades a stopped voice out over a few frames
    EXPECT_EQ(AudibleFrames(EffectsEngine->Render(4096)), 0u);
    ResumePausedSounds();
    EXPECT_TRUE(PausedSounds.empty());
    EXPECT_TRUE(Playing(id)->IsPlaying());
    PauseSounds();
    // Stopping also empties the paused list; otherwise a later resume would start sounds that were
    // meant to end.
    StopAllSounds();
    EXPECT_TRUE(PausedSounds.empty());
    EXPECT_FALSE(Playing(id)->IsPlaying());

    // Reaches the sounds that LoadSound handed out, not the copies that PlaySounds made from them.
    SetOwnedSoundsPitch(0.5f);
    EXPECT_EQ(sound->Pitch(), 0.5f);
    EXPECT_EQ(Playing(id)->Pitch(), 1.0f);  // fire-and-forget copies keep theirs
    // A pitch of zero is ignored, so the 0.5 from before stays.
    SetOwnedSoundsPitch(0.0f);
    EXPECT_EQ(sound->Pitch(), 0.5f);

    // Volumes come in percent, music first and effects second: 50 becomes 0.5, and the negative
    // value is held at 0.
    ApplyMasterVolumes(50.0f, -10.0f);
    EXPECT_EQ(MusicEngine->MasterVolume(), 0.5f);
    EXPECT_EQ(EffectsEngine->MasterVolume(), 0.0f);
}

// More effects than the mixer has voices: each still gets its id, the ones beyond are dropped and
// reaped like finished ones, and a voice given back serves the next effect.
TEST_F(SoundManager, EffectsBeyondTheVoicesAreDroppedAndReaped)
{
    Sound* sound = LoadSound(WriteTone("hum.wav", kLong));
    std::vector<SoundId> ids;
    // Looping sounds never end by themselves, so no voice becomes free while the eight extra ones
    // are started.
    for (int i = 0; i < AudioEngine::kVoices + 8; ++i)
        ids.push_back(PlayFlat(sound, true));
    EXPECT_EQ(ids.back(), SoundId(AudioEngine::kVoices + 8));
    UpdateSounds();
    EXPECT_EQ(Sounds().playing.size(), std::size_t(AudioEngine::kVoices));
    // Indexes count from 0, so kVoices - 1 is the last sound that got a voice and kVoices the
    // first that did not.
    EXPECT_TRUE(IsSoundIdValid(ids[AudioEngine::kVoices - 1]));
    EXPECT_FALSE(IsSoundIdValid(ids[AudioEngine::kVoices]));
    EXPECT_GT(AudibleFrames(EffectsEngine->Render(4096)), 4000u);

    // Stopping gives the voice back at once, without an update or a render in between.
    StopSoundById(ids.front());
    EXPECT_TRUE(Playing(PlayFlat(sound))->IsPlaying());
}

// No output device: the game runs on silently.
TEST(SoundManagerWithoutDevice, EveryCallIsANoOpButTheIdQueries)
{
    ScopedWorkDir dir;
    // A start value other than 1, so the raise to 12 at the end shows that the id counter works
    // without any engine.
    NextSoundId = 9;
    InitSound(AudioOutput{false, 44100, "No Such Output Device"});
    EXPECT_FALSE(SoundReady);
    EXPECT_EQ(EffectsEngine, nullptr);
    EXPECT_EQ(MusicEngine, nullptr);
    // A valid file, so the nullptr below comes from the missing sound system and not from the
    // data.
    WriteTestSound((dir.Path() / "f.wav").string(), TestSoundFormat::Wav, kShort);
    Sound* sound = LoadSound((dir.Path() / "f.wav").string());
    EXPECT_EQ(sound, nullptr);
    EXPECT_EQ(DuplicateSound(sound), nullptr);
    EXPECT_EQ(PlayFlat(sound), 0u);
    StopSoundById(1);
    PauseSounds();
    StopAllSounds();
    UpdateSounds();
    SetOwnedSoundsPitch(2.0f);
    ApplyMasterVolumes(50.0f, 50.0f);
    ResumePausedSounds();
    ShutdownSound();
    EXPECT_TRUE(OwnedSounds.empty());
    EXPECT_TRUE(Sounds().masters.empty());  // nothing cached either
    EXPECT_FALSE(IsSoundIdValid(1));
    EXPECT_EQ(GetSoundInfo(1).directionalAttenuation, 0.0f);
    RaiseNextSoundId(12);
    EXPECT_EQ(NextSoundId, 12u);
}

// A sound library that does not load stops the sound system as a missing device does, with one
// line naming the library.
TEST(SoundManagerWithoutLibrary, RunsSilentlyAndNamesTheLibraryOnce)
{
    ScopedWorkDir dir;
    AudioLibraryFiles files;
    files.sndfile = "libstorey-missing-sndfile.so.1";
    // Has to come before the engines are opened, because opening them is what needs the libraries.
    UseAudioLibraryFiles(files);
    // Both this call and InitSound meet the missing library, yet the log may hold only one line
    // about it.
    OpenSoundEnginesAhead(AudioOutput{true, 44100, {}});
    InitSound(AudioOutput{true, 44100, {}});
    EXPECT_FALSE(SoundReady);
    EXPECT_EQ(EffectsEngine, nullptr);
    WriteTestSound((dir.Path() / "f.wav").string(), TestSoundFormat::Wav, kShort);
    Sound* sound = LoadSound((dir.Path() / "f.wav").string());
    EXPECT_EQ(sound, nullptr);
    EXPECT_EQ(PlayFlat(sound), 0u);
    UpdateSounds();
    CloseSound();
    const std::string log = LogText();
    // Ends at the bracket because the loader's own reason follows, and its wording varies between
    // systems. Only the start and the end of the line are compared.
    const std::string line = "The sound library \"libstorey-missing-sndfile.so.1\" could not be loaded (";
    EXPECT_EQ(log.rfind(line, 0), 0u) << log;
    EXPECT_TRUE(log.ends_with("; the game runs without sound\n")) << log;
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);

    // Puts the default names back for the tests that follow, and shows that one failed start does
    // not keep a later one from succeeding.
    UseAudioLibraryFiles(AudioLibraryFiles{});
    InitSound(AudioOutput{true, 44100, {}});
    EXPECT_TRUE(SoundReady);
    CloseSound();
}

// Engines opened ahead on their own thread are the ones InitSound takes, whatever output it is
// given; when they failed, the game runs on silently as when InitSound opens them itself.
TEST(SoundEnginesOpenedAhead, AreTakenByInitSoundAndFailAsItsOwnWould)
{
    struct Case {
        AudioOutput ahead;
        AudioOutput atInit;
        bool ready;
    };
    // In the first case InitSound is given a device that does not exist but still gets the working
    // engines at 22050. In the second it is given a usable output but does not open engines of its
    // own after the earlier failure.
    const Case cases[] = {
        {AudioOutput{true, 22050, {}}, AudioOutput{false, 44100, "No Such Output Device"}, true},
        {AudioOutput{false, 44100, "No Such Output Device"}, AudioOutput{true, 44100, {}}, false},
    };
    for (const Case& c : cases) {
        OpenSoundEnginesAhead(c.ahead);
        InitSound(c.atInit);
        EXPECT_EQ(SoundReady, c.ready);
        EXPECT_EQ(EffectsEngine != nullptr, c.ready);
        EXPECT_EQ(MusicEngine != nullptr, c.ready);
        if (c.ready) {
            EXPECT_EQ(EffectsEngine->OutputRate(), 22050);
            EXPECT_EQ(MusicEngine->OutputRate(), 22050);
            // 64 frames of two channels make 128 samples.
            EXPECT_EQ(EffectsEngine->Render(64).size(), 128u);  // a loopback engine mixes on demand
        }
        CloseSound();
    }
    // Nothing is left waiting: the next InitSound opens its own engines.
    InitSound(AudioOutput{true, 44100, {}});
    ASSERT_TRUE(SoundReady);
    // The rate tells the engines apart: 22050 would mean that those from the first case were still
    // in use.
    EXPECT_EQ(EffectsEngine->OutputRate(), 44100);
    CloseSound();
}

}  // namespace

// A found sound that does not load, or loads only in part, says so in the log; a missing one does
// not (it is the designer's way of choosing the built-in sound or silence).
TEST_F(SoundManager, DamagedSoundsSayWhatIsWrongInTheLog)
{
    const std::vector<std::uint8_t> tone = TestSoundBytes(TestSoundFormat::Wav, kShort);
    const std::string whole(tone.begin(), tone.end());
    std::string noisy(4096, '\0');
    // The fixed seed gives the same noise on every run. The shift takes higher bits, as the lowest
    // bits of such a generator repeat after a few steps.
    unsigned seed = 7;
    for (char& c : noisy)
        c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 16);
    std::string longData = whole;
    const std::size_t data = longData.find("data");
    ASSERT_NE(data, std::string::npos);
    // The four bytes after "data" hold the chunk's length, lowest byte first: FF FF FF 7F is
    // 2147483647, the number expected in the log line. The tone itself stays intact, so the sound
    // still loads.
    longData.replace(data + 4, 4, std::string("\xFF\xFF\xFF\x7F", 4));
    const struct {
        const char* name;
        std::string bytes;
        bool loads;
        std::string line;  // after "Sound \"<path>\" "
    } cases[] = {
        {"empty.wav", "", false,
         "is no sound file the game reads (WAV, FLAC, MP3 or Ogg Vorbis of a usable format); it stays silent"},
        {"noise.wav", noisy, false,
         "is no sound file the game reads (WAV, FLAC, MP3 or Ogg Vorbis of a usable format); it stays silent"},
        {"cut.wav", whole.substr(0, 20), false,
         "is no sound file the game reads (WAV, FLAC, MP3 or Ogg Vorbis of a usable format); it stays silent"},
        {"long.wav", longData, true, "has a header that disagrees with the file (data : 2147483647 (should be"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count of one line below belongs to this file alone. The
        // names differ as well, because a failed path is remembered and not tried again.
        ClearLog();
        const auto path = workDir_.Path() / c.name;
        WriteFileBytes(path, c.bytes);
        EXPECT_EQ(LoadSound(path.string()) != nullptr, c.loads) << c.name;
        const std::string log = LogText();
        // rfind with position 0 matches only at the start. The rest of the line is left open,
        // since the last case goes on with the correct length.
        EXPECT_EQ(log.rfind("Sound \"" + path.string() + "\" " + c.line, 0), 0u) << c.name << ": " << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;
    }
    ClearLog();
    EXPECT_EQ(LoadSound((workDir_.Path() / "missing.wav").string()), nullptr);
    EXPECT_EQ(LogText(), "");
}
