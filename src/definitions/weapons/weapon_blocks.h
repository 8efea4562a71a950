#pragma once
// The block grammar of "Weapons.dat", shared by the start-up read and the new-game re-read.
#include <cstddef>
#include <functional>
#include <istream>
#include <memory>

#include "core/text/text_lines.h"

class WeaponInfo;

// The player has this many weapon slots; blocks past them are refused with a log line.
inline constexpr std::size_t kMaxWeaponSlots = 1024;

// Reads every block of 13 lines in slot order and hands each complete one to `take`, a
// placeholder ("None", no assets) included. A header that only contains "None" is skipped like
// an empty line. A block cut short by the end of the file (its line 13 without a line feed
// included) is dropped with a log line, as are the blocks past kMaxWeaponSlots.
void ReadWeaponBlocks(std::istream& in, LineSource source,
                      const std::function<void(std::unique_ptr<WeaponInfo>)>& take);
