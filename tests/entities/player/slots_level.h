#pragma once
// A small running level whose asset store holds weapon definitions that the test makes, for the
// player's weapon slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "definitions/records/entity_info.h"
#include "entities/player/player.h"
#include "entities/small_level.h"
#include "support/empty_game_resources.h"

class SlotsLevel {
public:
    SlotsLevel() { store.Open(level.settings); }

    // A usable definition: fire rate 6, reload speed 11 and the given ammunition numbers.
    WeaponInfo& Define(const std::string& name, int32_t magazine = 8, int32_t pickup = 10, int32_t maxAmmo = 50)
    {
        auto info = std::make_unique<WeaponInfo>();
        info->name = name;
        info->fireRate = 6;
        info->reloadRate = 11;
        info->magazine = magazine;
        info->ammo = pickup;
        info->maxAmmo = maxAmmo;
        store->weapons.push_back(std::move(info));
        store->gameInfo.weaponCount = static_cast<int32_t>(store->weapons.size());
        return *store->weapons.back();
    }

    Player& player() { return level.player(); }
    Weapon& slot(int32_t k) { return player().weapons[static_cast<std::size_t>(k)]; }

    // Slot k owned and in hand, the switch at rest.
    void Hold(int32_t k)
    {
        slot(k).owned = true;
        player().currentWeapon = k;
        player().pendingWeapon = k;
    }

    SmallLevel level;
    EmptyGameResources store;
};
