/*
 * Loads the health and armour pickup levels through one shared routine, driven by a small record
 * of file names and log texts for each kind. The amounts are read first; only a complete file goes
 * on to padding, then sprites, then sounds. Levels are numbered by their position in the list, and
 * that number picks the picture and sound file.
 */
#include "definitions/pickups/pickup_level_reader.h"

#include <limits>
#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/text.h"
#include "definitions/common/sprite_texture.h"
#include "definitions/common/word_numbers.h"
#include "media/sound/sound_manager.h"

namespace {

// Upper end of the range given for an amount, so that range only sets a floor of 0.
constexpr double kNoLimit = std::numeric_limits<double>::infinity();

struct PickupKind {
    const char* title;
    const char* file;
    const char* spritePrefix;   // + level + ".png"
    const char* spriteLogName;  // "<name> <level> sprite was loaded successfully"
    const char* soundPrefix;    // + level + ".wav"
    const char* lastLine;
};

constexpr PickupKind kHealth{
    "[Loading hp info]\n", "Hp.dat", "Sprites/Hp/Hp", "HP", "Sounds/Hp", "HP info was loaded successfully\n"};
constexpr PickupKind kArmour{"[Loading armour info]\n", "Armour.dat",
                             "Sprites/Armour/Armour",   "Armour",
                             "Sounds/Armour",           "Armour info was loaded successfully\n"};

// Expects an empty list: amounts are appended, while sprites and sounds go to the first four
// entries.
void LoadPickupLevels(const PickupKind& kind, std::vector<PickupLevelInfo>& levels)
{
    Log(kind.title);
    std::vector<int32_t> amounts;
    const bool complete = ReadPickupAmounts(kind.file, amounts);
    // Runs before the completeness test, so a file that ends after two full lines still leaves two
    // levels with their amounts.
    for (int32_t amount : amounts)
        levels.emplace_back(amount);
    if (!complete)
        return;
    // Pickups ask for levels 1 to 4 by number: a level the file did not give gives nothing.
    if (levels.size() < kPickupLevelCount) {
        Log(std::string(kind.file) + ": only " + std::to_string(levels.size())
            + " of 4 levels given; the missing levels give 0 with no sprite and no sound\n");
        // The loops below index entries 0 to 3, so the list must reach four first.
        while (levels.size() < kPickupLevelCount)
            levels.emplace_back(0);
    }
    for (int n = 1; n <= kPickupLevelCount; ++n) {
        const std::string level = std::to_string(n);
        if (LoadSpriteTexture(levels[n - 1].sprite, DataFolder + kind.spritePrefix + level + ".png"))
            Log(std::string(kind.spriteLogName) + " " + level + " sprite was loaded successfully\n");
    }
    for (int n = 1; n <= kPickupLevelCount; ++n)
        levels[n - 1].sound = LoadSound(DataFolder + kind.soundPrefix + std::to_string(n) + ".wav");
    Log(kind.lastLine);
}

}  // namespace

bool ReadPickupAmounts(const std::string& file, std::vector<int32_t>& amounts)
{
    ContentProblems problems(file);
    DataText text;
    if (!text.Open(DataFolder + file)) {
        problems.InFile("missing; no levels, sprites or sounds");
        return false;
    }
    std::string line;
    for (int number = 1; number <= kPickupLevelCount; ++number) {
        problems.AtLine(number);
        const bool read = text.ReadLine(line);
        // The fourth line is exempt from this test and the next: it may be absent or lack its line
        // end.
        if (number < kPickupLevelCount && !read) {
            problems.InFile(number == 1 ? "empty; no levels, sprites or sounds"
                                        : "ends after line " + std::to_string(number - 1)
                                              + "; the sprites and sounds are not loaded");
            return false;
        }
        if (number < kPickupLevelCount && text.Stream().eof()) {
            problems.AtThisLine(
                "the file ends without a line end, as if cut; this line and the sprites and "
                "sounds are not used");
            return false;
        }
        if (!read)
            break;
        const std::string clean = CleanLine(line);
        if (!IsNoneValue(clean)) {
            const std::string field = "level " + std::to_string(amounts.size() + 1) + " amount";
            amounts.push_back(WordToInt(clean, {problems, field, {0.0, kNoLimit}}));
        }
    }
    return true;
}

void LoadHpInfo(std::vector<PickupLevelInfo>& levels)
{
    LoadPickupLevels(kHealth, levels);
}
void LoadArmourInfo(std::vector<PickupLevelInfo>& levels)
{
    LoadPickupLevels(kArmour, levels);
}
