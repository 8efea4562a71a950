#include "definitions/weapons/weapon_blocks.h"

#include <cstdint>
#include <string>

#include "core/text/char_filters.h"
#include "core/text/clean_line.h"
#include "definitions/common/block_file.h"
#include "definitions/records/entity_info.h"

namespace {

constexpr std::size_t kBlockLines = 13;

uint8_t LowByte(int32_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

// The colour comes as a whole or not at all; a melee weapon without one gets no tint. The
// words are read in order, so their log lines come in order.
void StoreFlashColour(WeaponInfo& info, const FieldText& line)
{
    if (line.Words().Count() < 13) {
        if (info.melee)
            info.flashColour.a = 0;
        return;
    }
    const uint8_t r = LowByte(line.Int(9));
    const uint8_t g = LowByte(line.Int(10));
    const uint8_t b = LowByte(line.Int(11));
    const uint8_t a = LowByte(line.Int(12));
    info.flashColour = sf::Color(r, g, b, a);
}

// Every line is required; the words of lines 5 and 13 after the first are optional.
constexpr BlockField<WeaponInfo> kWeaponFields[] = {
    {2, kWholeLine, StoreIntAsFloat<&WeaponInfo::offsetX>},
    {3, kWholeLine, StoreIntAsFloat<&WeaponInfo::offsetY>},
    {4, kWholeLine, StoreInt<&WeaponInfo::maxAmmo>},
    {5, 0, StoreInt<&WeaponInfo::damage>},
    {5, 1, StoreIntAsFloat<&WeaponInfo::explosion>},
    {6, kWholeLine, StoreInt<&WeaponInfo::fireRate>},
    {7, kWholeLine, StoreInt<&WeaponInfo::pellets>},
    {8, kWholeLine, StoreFlag<&WeaponInfo::melee>},
    {9, kWholeLine, StoreFlag<&WeaponInfo::projectileWeapon>},
    {10, kWholeLine, StoreInt<&WeaponInfo::magazine>},
    {11, kWholeLine, StoreInt<&WeaponInfo::reloadRate>},
    {12, kWholeLine, StoreInt<&WeaponInfo::ammo>},
    {13, 0, StoreFloat<&WeaponInfo::pictureScale>},
    {13, 1, StoreIntAsFloat<&WeaponInfo::projectileSpeed>},
    {13, 2, StoreFloat<&WeaponInfo::recoil>},
    {13, 3, StoreFloat<&WeaponInfo::spread>},
    {13, 4, StoreFloat<&WeaponInfo::recoilRecovery>},
    {13, 5, StoreFlag<&WeaponInfo::unlitProjectile>},
    {13, 6, StoreInt<&WeaponInfo::damageSpread>},
    {13, 7, StoreFloat<&WeaponInfo::rangeFactor>},
    {13, 8, StoreFlag<&WeaponInfo::flash>},
    {13, kWordsOfLine, StoreFlashColour},
    {13, 13, StoreFloat<&WeaponInfo::projectileSize>},
};

// The whole cleaned header is the name; only the exact placeholder may hold "None".
bool IsWeaponHeader(const std::string& header)
{
    return header == "None" || !IsNoneValue(header);
}

constexpr BlockFormat<WeaponInfo> kWeaponFormat = {
    .kind = "Weapon",
    .blockLines = kBlockLines,
    // The slot count is part of saves, so a block cut short is not guessed at.
    .lastRequiredLine = kBlockLines,
    .isHeader = IsWeaponHeader,
    .fields = kWeaponFields,
};

// Blocks go to the slots in file order, up to the player's last slot.
class WeaponSlots {
public:
    explicit WeaponSlots(const std::function<void(std::unique_ptr<WeaponInfo>)>& take) : take_(take) {}

    BlockStart Start(WeaponInfo& info, const std::string& header, const BlockNumbers& numbers)
    {
        info.name = TrimEnd(header, "\r");
        if (slots_ < kMaxWeaponSlots)
            return BlockStart::Read;
        numbers.Report("slot " + std::to_string(slots_ + 1) + " is past the player's " + std::to_string(kMaxWeaponSlots)
                       + " weapon slots; it and the blocks after it are not loaded");
        return BlockStart::Stop;
    }

    void Place(std::unique_ptr<WeaponInfo> info)
    {
        ++slots_;
        take_(std::move(info));
    }

private:
    const std::function<void(std::unique_ptr<WeaponInfo>)>& take_;
    std::size_t slots_ = 0;
};

}  // namespace

void ReadWeaponBlocks(std::istream& in, LineSource source, const std::function<void(std::unique_ptr<WeaponInfo>)>& take)
{
    WeaponSlots slots(take);
    ReadBlockFile(in, source, kWeaponFormat, slots);
}
