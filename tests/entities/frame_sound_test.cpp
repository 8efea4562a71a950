/*
 * Runs the sound actions on a bare Entity and checks which sounds start, with what settings, and
 * which ids the entity keeps. Each test writes tone files, loads them into `entity.sounds` and
 * calls RunAction. The ids then found in `entity.soundIds`, under the sound's index, lead to the
 * live sound through GetSoundInfo or Playing. The two tone lengths matter: the long one is still
 * playing when a test looks at it, the short one ends within a single Render call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/entity.h"
#include "platform/audio/audio_engine.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "small_level.h"
#include "support/sound_system_fixture.h"

namespace {

constexpr TestTone kShort{1, 44100, 2205, 440.0f, 0.5f};  // 50 ms
constexpr TestTone kLong{1, 44100, 88200, 440.0f, 0.5f};  // 2 s

class FrameSound : public SoundSystemTest {};

const std::vector<std::string> kDefaults{"__DEFAULT__", "__DEFAULT__", "__DEFAULT__", "__DEFAULT__"};

// Takes `rest` by value, so the insert changes a copy and kDefaults keeps its four entries. The
// result is the index followed by the settings.
std::vector<std::string> SoundParams(const std::string& index, std::vector<std::string> rest = kDefaults)
{
    rest.insert(rest.begin(), index);
    return rest;
}

bool Playing(SoundId id)
{
    // The validity check has to come first: `at` throws for an id that is no longer in the table.
    return IsSoundIdValid(id) && Sounds().ids.at(id)->IsPlaying();
}

TEST_F(FrameSound, SoundPlaysTheIndexedSoundWithItsSettings)
{
    Entity entity;
    entity.position = {100.0f, 20.0f, -300.0f};
    entity.sounds = {LoadSound(WriteTone("a.wav", kLong)), LoadSound(WriteTone("b.wav", kLong))};

    RunAction(entity, ActionOpcode::SOUND, SoundParams("0"));
    ASSERT_EQ(entity.soundIds[0].size(), 1u);
    SoundInfo info = GetSoundInfo(entity.soundIds[0][0]);
    EXPECT_EQ(sf::Vector3f(info.x, info.y, info.z), entity.position);
    EXPECT_FLOAT_EQ(info.minDistance, 256.0f);
    EXPECT_FLOAT_EQ(info.rolloff, 0.5f);
    EXPECT_FLOAT_EQ(info.directionalAttenuation, 1.0f);
    EXPECT_FALSE(info.looping);

    // The four values after the index arrive as looping, minimum distance, rolloff and directional
    // attenuation, as the checks below show.
    RunAction(entity, ActionOpcode::SOUNDANDATTACK, SoundParams("$i", {"1", "100", "2", "0.25"}));
    ASSERT_EQ(entity.soundIds[0].size(), 2u) << "$i is missing: index 0";
    info = GetSoundInfo(entity.soundIds[0][1]);
    EXPECT_TRUE(info.looping);
    EXPECT_FLOAT_EQ(info.minDistance, 100.0f);
    EXPECT_FLOAT_EQ(info.rolloff, 2.0f);
    EXPECT_FLOAT_EQ(info.directionalAttenuation, 0.25f);

    // Outside the list: nothing plays and nothing is kept.
    const SoundId next = NextSoundId;
    // The list holds two sounds, so 2 is the first index past its end. The 1e20 values do not fit
    // a 32-bit integer and must be refused, not wrapped into a valid index.
    for (const char* index : {"2", "-1", "1e20", "-1e20"})
        RunAction(entity, ActionOpcode::SOUND, SoundParams(index));
    // An unchanged NextSoundId shows that no sound was started, not even one stopped at once.
    EXPECT_EQ(NextSoundId, next);
    EXPECT_EQ(entity.soundIds.size(), 1u);

    // A weapon's sounds play at the listener.
    entity.kind = EntityKind::kWeapon;
    RunAction(entity, ActionOpcode::SOUND, SoundParams("1"));
    ASSERT_EQ(entity.soundIds[1].size(), 1u);
    info = GetSoundInfo(entity.soundIds[1][0]);
    EXPECT_EQ(sf::Vector3f(info.x, info.y, info.z), sf::Vector3f());
}

TEST_F(FrameSound, StopSoundStopsEveryInstanceOfItsIndexOnly)
{
    Entity entity;
    entity.position = {100.0f, 20.0f, -300.0f};
    entity.sounds = {LoadSound(WriteTone("a.wav", kLong)), LoadSound(WriteTone("b.wav", kLong))};
    RunAction(entity, ActionOpcode::SOUND, SoundParams("0"));
    RunAction(entity, ActionOpcode::SOUND, SoundParams("0"));
    RunAction(entity, ActionOpcode::SOUND, SoundParams("1"));
    // A copy, so the two ids can still be asked about after STOPSOUND, whatever that does to the
    // entity's own list.
    const std::vector<SoundId> zero = entity.soundIds[0];
    ASSERT_EQ(zero.size(), 2u);
    ASSERT_TRUE(Playing(zero[0]) && Playing(zero[1]));

    RunAction(entity, ActionOpcode::STOPSOUND, {"0", "0", "0"});
    EXPECT_FALSE(Playing(zero[0]));
    EXPECT_FALSE(Playing(zero[1]));
    EXPECT_TRUE(Playing(entity.soundIds[1][0]));
    RunAction(entity, ActionOpcode::STOPSOUND, {"5", "0", "0"});  // outside the list: nothing
    EXPECT_TRUE(Playing(entity.soundIds[1][0]));
}

TEST_F(FrameSound, EndedSoundsLeaveTheIdListWhenTheNextStarts)
{
    Entity entity;
    entity.position = {100.0f, 20.0f, -300.0f};
    entity.sounds = {LoadSound(WriteTone("short.wav", kShort))};
    for (int round = 0; round < 5; ++round) {
        RunAction(entity, ActionOpcode::SOUND, SoundParams("0"));
        // 8192 frames run well past the 2205 of the tone, so each round's sound is over before
        // UpdateSounds looks at it.
        EffectsEngine->Render(8192);
        UpdateSounds();
    }
    RunAction(entity, ActionOpcode::SOUND, SoundParams("0"));
    // Six starts leave one id: the ended ones were dropped, and the one left belongs to the sixth.
    ASSERT_EQ(entity.soundIds[0].size(), 1u);
    EXPECT_TRUE(IsSoundIdValid(entity.soundIds[0][0]));
}

}  // namespace
