#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/pack/data_pack.h"
#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/game_info.h"
#include "definitions/weapons/weapon_reader.h"
#include "support/files.h"
#include "support/sound_system_fixture.h"

namespace {

class WeaponSoundsTest : public SoundSystemTest {
protected:
    void SetUp() override
    {
        SoundSystemTest::SetUp();
        savedFolder_ = DataFolder;
        DataFolder = "Data/";
    }
    void TearDown() override
    {
        weapons_.clear();
        DataFolder = savedFolder_;
        SoundSystemTest::TearDown();
    }

    std::string savedFolder_;
    WeaponList weapons_;
};

// Each named sound loads only for the kind of weapon that uses it; the state file's sounds keep
// their numbers, a missing one standing as a null entry.
TEST_F(WeaponSoundsTest, NamedSoundsByKindAndStateSoundsByNumber)
{
    for (const char* name : {"GunFire", "GunMiss", "GunReload", "GunProjectile", "Bang"})
        WriteTone(std::string("Data/Sounds/") + name + ".wav", TestTone{});
    // Melee, no magazine, no projectiles.
    WriteFileBytes("Data/Weapons.dat", "Gun\n0\n0\n-1\n10\n4\n1\n1\n0\n0\n0\n0\n1\n");
    WriteFileBytes("Data/States/Gun.states", "sound Gone\nsound Bang\nsound Gone\nstate IDLE NONE 0\n");
    GameInfo game;
    LoadWeaponInfos(weapons_, game);
    ASSERT_EQ(weapons_.size(), 1u);
    const WeaponInfo& gun = *weapons_[0];
    EXPECT_NE(gun.fireSound, nullptr);
    EXPECT_NE(gun.missSound, nullptr);
    EXPECT_EQ(gun.reloadSound, nullptr);
    EXPECT_EQ(gun.projectileSound, nullptr);
    EXPECT_EQ(gun.cockSound, nullptr);
    ASSERT_EQ(gun.stateSounds.size(), 3u);
    EXPECT_EQ(gun.stateSounds[0], nullptr);
    EXPECT_NE(gun.stateSounds[1], nullptr);
    EXPECT_EQ(gun.stateSounds[2], nullptr);
}

}  // namespace
