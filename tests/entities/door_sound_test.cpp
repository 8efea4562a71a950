// A door's sounds: the level's own where its definition names one, else the built-in ones; each
// plays once per change at the door's place, and a change that does not happen plays nothing.
#include <gtest/gtest.h>

#include <cstdint>

#include "definitions/records/map_info.h"
#include "door_fixture.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "support/empty_game_resources.h"
#include "support/sound_system_fixture.h"

namespace {

class DoorSoundTest : public SoundSystemTest, public DoorLevel {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        ASSERT_TRUE(level.Ready());
        store.Open(level.settings);
        store->doorOpenSound = Tone("open.wav", kBuiltInOpen);
        store->doorCloseSound = Tone("close.wav", kBuiltInClose);
        store->doorLockedSound = Tone("locked.wav", kBuiltInLocked);
        map().mapInfo = &info;
    }
    void TearDown() override
    {
        map().mapInfo = nullptr;
        SoundSystemTest::TearDown();
    }

    Sound* Tone(const char* name, uint64_t frames) { return LoadSound(WriteTone(name, {1, 44100, frames})); }

    // The length of the sound that the last play started, 0 when nothing played since `before`.
    static uint64_t PlayedSince(SoundId before)
    {
        if (NextSoundId == before)
            return 0;
        EXPECT_EQ(NextSoundId, before + 1) << "one sound per change";
        const SoundInfo played = GetSoundInfo(before);
        EXPECT_FLOAT_EQ(played.minDistance, 256.0f);
        EXPECT_FLOAT_EQ(played.rolloff, 0.5f);
        EXPECT_FLOAT_EQ(played.directionalAttenuation, 0.9f);
        EXPECT_FALSE(played.looping);
        return Sounds().ids.at(before)->LengthInFrames();
    }

    static constexpr uint64_t kBuiltInOpen = 1000, kBuiltInClose = 2000, kBuiltInLocked = 3000, kLevelOpen = 4000,
                              kLevelLocked = 5000;
    EmptyGameResources store;
    MapInfo info;
};

TEST_F(DoorSoundTest, DoorsPlayTheLevelsOwnSoundElseTheBuiltInOneOncePerChange)
{
    info.levelSoundHandles[1] = Tone("level_open.wav", kLevelOpen);
    info.levelSoundHandles[3] = Tone("level_locked.wav", kLevelLocked);
    PlayerAt(224, 352 + 64);
    Door& door = AddDoor(DoorType::kSlide, 3, 5);
    door.Update(0.0f);

    SoundId before = NextSoundId;
    door.Close();
    EXPECT_EQ(PlayedSince(before), 0u) << "closing a closed door";
    door.Open();
    EXPECT_EQ(PlayedSince(before), kLevelOpen);
    const SoundInfo at = GetSoundInfo(before);
    EXPECT_EQ(sf::Vector3f(at.x, at.y, at.z), door.position);

    before = NextSoundId;
    door.Update(1.0f);
    door.Open();
    EXPECT_EQ(PlayedSince(before), 0u) << "opening an open door";
    door.Close();
    EXPECT_EQ(PlayedSince(before), kBuiltInClose);

    // A locked door plays its sound on every try.
    Door& locked = AddDoor(DoorType::kSlide, 5, 5, 0.0f, 10);
    locked.Update(0.0f);
    for (int i = 0; i < 2; ++i) {
        before = NextSoundId;
        locked.Open();
        EXPECT_EQ(PlayedSince(before), kLevelLocked);
    }
    info.levelSoundHandles[3] = nullptr;
    before = NextSoundId;
    locked.Open();
    EXPECT_EQ(PlayedSince(before), kBuiltInLocked);
    EXPECT_FALSE(locked.open);
}

}  // namespace
