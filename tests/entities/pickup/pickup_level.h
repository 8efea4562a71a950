#pragma once
// A small running level with the sound system and a store of the pickups' definitions: a weapon
// with a limit of 50 (slot 0), one of unlimited ammunition (slot 1) and a reserved "None" slot (2);
// four health and four armour levels; the key sounds. Every sound is a tone of its own length, so
// a test tells which one played.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "definitions/records/entity_info.h"
#include "entities/pickup/pickup_kinds.h"
#include "entities/small_level.h"
#include "media/sound/sound_containers.h"
#include "media/sound/sound_manager.h"
#include "support/empty_game_resources.h"
#include "support/sound_system_fixture.h"
#include "world/map.h"

class PickupLevel : public SoundSystemTest {
protected:
    static constexpr uint64_t kAmmoSound = 1100, kPickupSound = 1200, kHpSound = 2000, kArmourSound = 3000,
                              kKeySound = 4000;  // + 100 x (level or key + 1)
    static constexpr int32_t kBlasterAmount = 20;

    void SetUp() override
    {
        SoundSystemTest::SetUp();
        level = std::make_unique<SmallLevel>();
        ASSERT_TRUE(level->Ready());
        store.Open(level->settings);
        Define("Blaster", 50);
        Define("Hatchet", -1);
        Define("None", 50);
        for (int32_t i = 0; i < 4; ++i) {
            store->healthLevels.emplace_back(10 * (i + 1)).sound =
                Tone("hp" + std::to_string(i), kHpSound + 100 * (i + 1));
            store->armourLevels.emplace_back(15 * (i + 1)).sound =
                Tone("armour" + std::to_string(i), kArmourSound + 100 * (i + 1));
        }
        for (int32_t key = 0; key < 3; ++key)
            store->keySounds[static_cast<std::size_t>(key)] =
                Tone("key" + std::to_string(key), kKeySound + 100 * (key + 1));
        player().SetupWeapons();
    }
    void TearDown() override
    {
        level.reset();
        store.Close();
        SoundSystemTest::TearDown();
    }

    Map& map() { return *level->worldState.map; }
    Player& player() { return level->player(); }
    Weapon& slot(int32_t k) { return player().weapons[static_cast<std::size_t>(k)]; }

    // A pickup of the kind standing on the player's point, in the level's list.
    template <typename Kind>
    Kind& Add(int32_t value, int32_t index = 0)
    {
        auto made = std::make_unique<Kind>(nullptr);
        Kind& pickup = *made;
        pickup.player = &player();
        pickup.position = {player().position.x, player().position.y, -player().position.z};
        pickup.value = value;
        if constexpr (requires { pickup.index; })
            pickup.index = index;
        map().pickups.push_back(std::move(made));
        return pickup;
    }

    // The length of the one sound started since `before`; 0 when none.
    static uint64_t PlayedSince(SoundId before)
    {
        if (NextSoundId == before)
            return 0;
        EXPECT_EQ(NextSoundId, before + 1) << "one sound";
        const SoundInfo played = GetSoundInfo(before);
        EXPECT_EQ(sf::Vector3f(played.x, played.y, played.z), sf::Vector3f()) << "at the listener";
        return Sounds().ids.at(before)->LengthInFrames();
    }

    std::unique_ptr<SmallLevel> level;
    EmptyGameResources store;

private:
    Sound* Tone(const std::string& name, uint64_t frames)
    {
        return LoadSound(WriteTone(name + ".wav", {1, 44100, frames}));
    }

    void Define(const std::string& name, int32_t maxAmmo)
    {
        auto info = std::make_unique<WeaponInfo>();
        info->name = name;
        info->fireRate = 6;
        info->magazine = 0;
        info->ammo = kBlasterAmount;
        info->maxAmmo = maxAmmo;
        info->ammoSound = Tone(name + "Ammo", kAmmoSound);
        info->pickupSound = Tone(name + "Pickup", kPickupSound);
        store->weapons.push_back(std::move(info));
        store->gameInfo.weaponCount = static_cast<int32_t>(store->weapons.size());
    }
};
