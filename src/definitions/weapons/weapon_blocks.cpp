#include "definitions/weapons/weapon_blocks.h"

#include <cstdint>
#include <string>

#include "core/text/clean_line.h"
#include "definitions/common/block_lines.h"
#include "definitions/common/block_numbers.h"
#include "definitions/records/entity_info.h"

namespace {

constexpr std::size_t kBlockLines = 13;

uint8_t LowByte(int32_t value)
{
    return static_cast<uint8_t>(value & 0xFF);
}

// Line 13: word 1 is required, each later word optional (empty counts as absent).
void FillLineThirteen(WeaponInfo& info, const BlockNumbers& numbers, const std::string& line)
{
    const LineWords words(line);
    info.pictureScale = numbers.Float(13, words[0]);
    if (words.Given(1))
        info.projectileSpeed = static_cast<float>(numbers.Int(13, words[1]));
    if (words.Given(2))
        info.recoil = numbers.Float(13, words[2]);
    if (words.Given(3))
        info.spread = numbers.Float(13, words[3]);
    if (words.Given(4))
        info.recoilRecovery = numbers.Float(13, words[4]);
    if (words.Given(5))
        info.unlitProjectile = numbers.Int(13, words[5]) != 0;
    if (words.Given(6))
        info.damageSpread = numbers.Int(13, words[6]);
    if (words.Given(7))
        info.rangeFactor = numbers.Float(13, words[7]);
    if (words.Given(8))
        info.flash = numbers.Int(13, words[8]) != 0;
    // The colour comes as a whole or not at all; a melee weapon without one gets no tint.
    if (words.Count() >= 13) {
        info.flashColour = sf::Color(LowByte(numbers.Int(13, words[9])), LowByte(numbers.Int(13, words[10])),
                                     LowByte(numbers.Int(13, words[11])), LowByte(numbers.Int(13, words[12])));
    } else if (info.melee) {
        info.flashColour.a = 0;
    }
    if (words.Given(13))
        info.projectileSize = numbers.Float(13, words[13]);
}

void FillFromBody(WeaponInfo& info, const BlockBody& body, const BlockNumbers& numbers)
{
    info.offsetX = static_cast<float>(numbers.Int(2));
    info.offsetY = static_cast<float>(numbers.Int(3));
    info.maxAmmo = numbers.Int(4);
    const LineWords line5(body.lines[5]);
    info.damage = numbers.Int(5, line5[0]);
    if (line5.Given(1))
        info.explosion = static_cast<float>(numbers.Int(5, line5[1]));
    info.fireRate = numbers.Int(6);
    info.pellets = numbers.Int(7);
    info.melee = numbers.Flag(8);
    info.projectileWeapon = numbers.Flag(9);
    info.magazine = numbers.Int(10);
    info.reloadRate = numbers.Int(11);
    info.ammo = numbers.Int(12);
    FillLineThirteen(info, numbers, body.lines[13]);
}

// The whole cleaned header is the name; only the exact placeholder may hold "None".
bool IsWeaponHeader(const std::string& header)
{
    return header == "None" || !IsNoneValue(header);
}

} // namespace

void ReadWeaponBlocks(std::istream& in, LineSource source,
                      const std::function<void(std::unique_ptr<WeaponInfo>)>& take)
{
    BlockLines lines(in, source);
    std::size_t slots = 0;
    std::string header;
    while (lines.NextHeader(header, IsWeaponHeader)) {
        auto info = std::make_unique<WeaponInfo>();
        info->name = header;
        while (!info->name.empty() && info->name.back() == '\r')
            info->name.pop_back();

        BlockBody body(kBlockLines);
        const BlockNumbers numbers("Weapon", info->name, body);
        if (slots == kMaxWeaponSlots) {
            numbers.Report("slot " + std::to_string(slots + 1) + " is past the player's " +
                           std::to_string(kMaxWeaponSlots) + " weapon slots; it and the blocks after it are not loaded");
            return;
        }
        if (!lines.ReadBody(body, kBlockLines)) {
            // The slot count is part of saves, so a block cut short is not guessed at.
            numbers.Report("the file ends inside its block; not loaded");
            return;
        }
        FillFromBody(*info, body, numbers);
        ++slots;
        take(std::move(info));
    }
}
