/*
 * Exercises the sound and music commands of a scene against an audio engine that renders only when
 * asked to. A declared name leads to a loaded sound, and each "play" adds the id of a new instance
 * to the list kept for that sound; stopping, trimming and resetting work through those lists. The
 * scene has its own music, separate from the level's, and the tests watch both.
 */
#include <gtest/gtest.h>

#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "platform/audio/audio_engine.h"
#include "platform/audio/sound.h"
#include "vn_command_fixture.h"

namespace {

// 64 frames at 44100 Hz last about 1.5 ms, so one rendered block of 256 frames is enough to end
// the sound.
constexpr TestTone kShort{1, 44100, 64, 440.0f, 0.5f};
constexpr TestTone kLong{1, 44100, 88200, 440.0f, 0.5f};  // 2 s

class VNSoundCommands : public VNCommandTest {
protected:
    // The file has to be written before the "sound" line that loads it. A failing ASSERT in here
    // leaves only this helper, not the test that called it.
    void DeclareSound(const std::string& name, const TestTone& tone)
    {
        WriteTone("Sounds/" + name + ".wav", tone);
        Line("sound " + name + " Sounds/" + name + ".wav");
        ASSERT_EQ(vn.sounds.count(name), 1u);
    }
    // The lists are keyed by the loaded sound and not by its name, so the name must still be
    // declared when this is called.
    std::vector<SoundId>& Played(const std::string& name) { return vn.playedSounds[vn.sounds.at(name)]; }
};

TEST_F(VNSoundCommands, PlaySoundTakesVolumeAndBalanceAndKeepsTheInstance)
{
    struct Case {
        const char* line;
        float volume;
        float pan;
    };
    // The balance is held between -1 and 1, so 9 becomes 1 and -5 becomes -1. Left out, the volume
    // is 1 and the balance 0.
    const Case cases[] = {
        {"play sound door 0.5 1", 0.5f, 0.5f},
        {"play sound door 1 9", 1.0f, 1.0f},
        {"play sound door 1 -5", 1.0f, -1.0f},
        {"play sound door", 1.0f, 0.0f},
    };
    DeclareSound("door", kLong);
    for (const Case& c : cases) {
        EXPECT_EQ(Line(c.line), 1) << c.line;
        const Sound& played = *Sounds().ids.at(Played("door").back());
        EXPECT_FLOAT_EQ(played.Volume(), c.volume) << c.line;
        EXPECT_FLOAT_EQ(played.X(), c.pan) << c.line;  // unplaced: the pan is its place beside the listener
        EXPECT_TRUE(played.IsPlaying()) << c.line;
    }
    EXPECT_EQ(Played("door").size(), 4u);

    // An undeclared name is passed over in silence, while a number that is not finite is reported.
    // Neither adds an instance, so the count stays at 4.
    Lines({"play sound nobody", "play sound door nan"});
    EXPECT_EQ(Played("door").size(), 4u);
    EXPECT_EQ(LogText(), "[Script Error] S.script : Invalid number specified with 'play sound' command\n");

    // Stopping by name reaches every instance, not just the newest. The ids can still be looked up
    // afterwards.
    Line("stop sound door");
    for (const SoundId id : Played("door"))
        EXPECT_FALSE(Sounds().ids.at(id)->IsPlaying());
}

TEST_F(VNSoundCommands, EndedInstancesLeaveTheListWhenTheNextPlays)
{
    DeclareSound("click", kShort);
    // Each sound has ended by the time the next is played, so the list stays at one or two ids.
    // Without trimming it would hold 1000.
    for (int play = 0; play < 1000; ++play) {
        Line("play sound click");
        EffectsEngine->Render(256);
        UpdateSounds();
    }
    EXPECT_LE(Played("click").size(), 2u);
}

TEST_F(VNSoundCommands, ResetReleasesTheSceneSoundsUnlessTheyAreKept)
{
    DeclareSound("door", kLong);
    Line("play sound door");
    const SoundId kept = Played("door").back();
    vn.keepSounds = true;
    vn.Reset();
    // The names are forgotten even when the sounds are kept, so the instance that plays on can be
    // reached only by its id.
    EXPECT_TRUE(vn.sounds.empty());
    EXPECT_TRUE(Sounds().ids.at(kept)->IsPlaying());

    vn.keepSounds = false;
    DeclareSound("bell", kLong);
    // Taken before the reset, and used afterwards only as a key to search with, since the reset
    // releases the sound behind it.
    Sound* bell = vn.sounds.at("bell");
    Line("play sound bell");
    vn.Reset();
    EXPECT_TRUE(vn.sounds.empty());
    // A sound loaded later at the freed address must not find the old ids.
    EXPECT_EQ(vn.playedSounds.count(bell), 0u);
    // The later reset also stops the instance that the first one spared, although its name was
    // forgotten long before.
    EXPECT_FALSE(Sounds().ids.at(kept)->IsPlaying());
}

TEST_F(VNSoundCommands, SceneMusicStopsTheLevelsWithoutReleasingItAndStopMusicOrAResetForgetsIt)
{
    world.music.Play(WriteTone("Music/Level.wav", kLong));
    world.music.Start(1.0f, 0.5f);
    WriteTone("Music/Scene.wav", kLong);
    // The first round ends with "stop music" and the second with a reset, and both must leave the
    // same state. The level's music stays loaded but silent throughout.
    for (const bool reset : {false, true}) {
        EXPECT_EQ(Line("play music Music/Scene.wav 0.5 2"), 1);
        EXPECT_TRUE(world.music.Exists());
        EXPECT_FALSE(world.music.IsPlaying());
        EXPECT_TRUE(vn.music.IsPlaying());
        EXPECT_FLOAT_EQ(vn.music.Volume(), 0.5f);
        EXPECT_FLOAT_EQ(vn.music.Balance(), 1.0f);

        if (reset)
            vn.Reset();
        else
            Line("stop music");
        EXPECT_FALSE(vn.music.Exists()) << reset;
        EXPECT_EQ(vn.music.path, "") << reset;
        EXPECT_TRUE(world.music.Exists()) << reset;
    }
}

TEST_F(VNSoundCommands, MissingWordsAreReportedAndNothingActsOutsideTheScene)
{
    struct Case {
        const char* line;
        const char* words;
    };
    const Case cases[] = {
        {"sound a", "sound"},         {"play", "play"}, {"play sound", "play sound"}, {"play music", "play music"},
        {"play video", "play video"}, {"stop", "stop"}, {"stop sound", "stop sound"},
    };
    for (const Case& c : cases) {
        ClearLog();
        Line(c.line);
        EXPECT_EQ(LogText(), std::string("[Script Error] S.script : Not enough parameters specified with '") + c.words
                                 + "' command\n")
            << c.line;
    }

    ClearLog();
    CurrentGameState = &world;
    WriteTone("Sounds/door.wav", kLong);
    // A bare "play" lacks its words, yet nothing is logged: outside the scene the state check
    // comes before the word count.
    for (const char* line : {"sound door Sounds/door.wav", "play sound door", "play", "stop sounds"})
        EXPECT_EQ(Line(line), 0) << line;
    EXPECT_TRUE(vn.sounds.empty());
    EXPECT_EQ(LogText(), "");
}

}  // namespace
