/*
 * Moves pickup levels between records, leaving a null sound in the source so that each sound is
 * handed back once.
 */
#include "definitions/records/pickup_level_info.h"

#include <utility>

#include "media/sound/sound_manager.h"

PickupLevelInfo::PickupLevelInfo(PickupLevelInfo&& other) noexcept
    : amount(other.amount), sprite(other.sprite), sound(std::exchange(other.sound, nullptr))
{
}

PickupLevelInfo& PickupLevelInfo::operator=(PickupLevelInfo&& other) noexcept
{
    if (this != &other) {
        // The old sound must go back before its pointer is overwritten.
        ReleaseSound(sound);
        amount = other.amount;
        sprite = other.sprite;
        sound = std::exchange(other.sound, nullptr);
    }
    return *this;
}

PickupLevelInfo::~PickupLevelInfo()
{
    ReleaseSound(sound);
}
