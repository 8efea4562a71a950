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

// Sounds named outside the data folder load nothing, though the files are there: the weapon's
// own name was given by "Weapons.dat", a state sound's by the state file.
TEST_F(WeaponSoundsTest, SoundsNamedOutsideTheDataFolderAreRefused)
{
    for (const char* name : {"OutFire", "Bang"})
        WriteTone(std::string(name) + ".wav", TestTone{});
    WriteFileBytes("Data/Weapons.dat",
                   "../../Out\n0\n0\n-1\n10\n4\n1\n1\n0\n0\n0\n0\n1\n\nGun\n0\n0\n-1\n10\n4\n1\n1\n0\n0\n0\n0\n1\n");
    WriteFileBytes("Data/States/Gun.states", "sound ../../Bang\nstate IDLE NONE 0\n");
    GameInfo game;
    LoadWeaponInfos(weapons_, game);
    ASSERT_EQ(weapons_.size(), 2u);
    EXPECT_EQ(weapons_[0]->fireSound, nullptr);
    ASSERT_EQ(weapons_[1]->stateSounds.size(), 1u);
    EXPECT_EQ(weapons_[1]->stateSounds[0], nullptr);
    const std::string log = LogText();
    for (const auto& [path, asker] : {std::pair{"Data/Sounds/../../OutFire.wav", "Data/Weapons.dat"},
                                      std::pair{"Data/Sounds/../../Bang.wav", "Data/States/Gun.states"}}) {
        const std::string line =
            "Refused \"" + std::string(path) + "\", named in \"" + asker + "\": it leaves the data folder\n";
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    }
}

}  // namespace
