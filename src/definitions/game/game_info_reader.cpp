#include "definitions/game/game_info_reader.h"

#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/settings/settings.h"
#include "core/text/text.h"
#include "core/vars/numbers.h"
#include "definitions/common/word_numbers.h"

namespace {

void RemoveTrailingCRs(std::string& text)
{
    while (!text.empty() && text.back() == '\r')
        text.pop_back();
}

// Takes the first four words as red, green, blue and alpha; `what` begins the field name in the
// log, as in "pickup flash red".
sf::Color FlashColour(const std::string& line, ContentProblems& problems, std::string_view what)
{
    const Tokens words = Tokenize(line, ' ');
    const std::string name(what);
    static constexpr const char* kParts[] = {" red", " green", " blue", " alpha"};
    sf::Uint8 bytes[4] = {};
    for (int i = 0; i < 4; ++i) {
        // A value outside the range wraps instead of being clamped: 300 gives 44 and -1 gives 255.
        const int32_t value = WordToInt(words[i], {problems, name + kParts[i], {0, 255}, "only its low 8 bits count"});
        bytes[i] = static_cast<sf::Uint8>(value & 0xFF);
    }
    return sf::Color(bytes[0], bytes[1], bytes[2], bytes[3]);
}

// Looks at the first character alone: "1" and "10" count as on, while " 1" and an empty line count
// as off.
bool StartsWith1(const std::string& line)
{
    return !line.empty() && line[0] == '1';
}

// The values of line 3 that belong to GameInfo are held back until the end, like the title.
struct HeldValues {
    bool jump = true;
    bool crouch = true;
    int32_t startWeapon = 0;
    bool verticalLook = true;
};

// The line comes by value because the trailing CRs are cut from this copy; one left in place would
// stick to the last word.
void ReadSwitchesLine(std::string line, Settings& settings, HeldValues& held, ContentProblems& problems)
{
    RemoveTrailingCRs(line);
    int count = 0;
    const Tokens words = Tokenize(line, ' ', count);
    static constexpr const char* kNames[] = {"jump",       "crouch",          "automap",   "start weapon",
                                             "flashlight", "pickup with use", "pick icon", "recoil in aim"};
    // Words are numbered from 1 here as in the file, so flag(3) reads words[2] and logs it as
    // "automap". Any number but 0 means on.
    auto flag = [&](int word) { return WordToInt(words[word - 1], {problems, kNames[word - 1]}) != 0; };
    held.jump = flag(1);
    held.crouch = flag(2);
    settings.automapAllowed = flag(3);
    // Slots 1 to 10 are given at start; 0 gives none.
    held.startWeapon = WordToInt(words[3], {problems, "start weapon", {0, 10}, "the player starts without a weapon"});
    settings.flashlightAllowed = flag(5);
    settings.pickupsNeedUse = flag(6);
    settings.crosshairOnUsable = flag(7);
    // The eighth word is optional: without it the setting keeps its value and nothing is logged.
    if (count > 7)
        settings.aimFollowsBob = flag(8);
}

// Lines 7 to 14: a line that is not there changes nothing; lines 8 to 14 also skip when empty.
void ReadOptionLines(DataText& file, Settings& settings, ContentProblems& problems)
{
    std::string line;
    if (file.ReadLine(line))
        settings.quickSaveAllowed = StartsWith1(line);
    // The number goes up for skipped lines too, which keeps the cases equal to the line numbers in
    // the file.
    for (int number = 8; number <= 14; ++number) {
        if (!file.ReadLine(line) || line.empty())
            continue;
        problems.AtLine(number);
        switch (number) {
            case 8:
                settings.spritesFacePlayer = StartsWith1(line);
                break;
            case 9:
                // Beyond a right angle the view would turn over.
                settings.maxPitch = WordToFloat(line, {problems, "view tilt limit", {0.0, 90.0}});
                break;
            case 10:
                settings.weaponSmoothing = StartsWith1(line);
                break;
            case 11:
                settings.enemiesCollide = StartsWith1(line);
                break;
            case 12:
                // On unless the line starts with 0, the reverse of the other switches here.
                // Reading line[0] is valid because empty lines were skipped above.
                settings.digitKeysSelectWeapons = line[0] != '0';
                break;
            case 13:
                settings.pickupSize = TextToFloat(line);
                break;
            case 14:
                settings.loopScriptRate = TextToFloat(line);
                break;
        }
    }
}

}  // namespace

void LoadGameInfo(GameInfo& info, Settings& settings)
{
    Log("[Loading game info]\n");
    ContentProblems problems("Game.dat");
    DataText file;
    if (!file.Open(DataFolder + "Game.dat")) {
        problems.InFile("missing; the game keeps its built-in title and switches");
        return;
    }

    // A file that ends on its first or second line (no line end after it) stores nothing.
    std::string line;
    for (int number = 1; number <= 2; ++number) {
        problems.AtLine(number);
        const bool read = file.ReadLine(line);
        if (!read && number == 1) {
            problems.InFile("empty; the game keeps its built-in title and switches");
            return;
        }
        // End of file after a successful read means that the line had no line end.
        if (!read || file.Stream().eof()) {
            problems.AtThisLine("the file ends here, before the title and the switches; nothing of it is used");
            return;
        }
    }
    // Stays empty when the file gives a none value, and is stored that way at the end.
    std::string title;
    const std::string cleanTitle = CleanLine(line);
    if (!IsNoneValue(cleanTitle)) {
        title = cleanTitle;
        RemoveTrailingCRs(title);
    }

    HeldValues held;
    if (!file.ReadLine(line))
        line.clear();
    // With a none value here, the lines from 4 on are not read and Settings is left as it was.
    if (!IsNoneValue(line)) {
        problems.AtLine(3);
        ReadSwitchesLine(line, settings, held, problems);
        problems.AtLine(4);
        if (file.ReadLine(line))
            held.verticalLook = WordToInt(line, {problems, "vertical look"}) != 0;
        problems.AtLine(5);
        if (file.ReadLine(line))
            settings.pickupFlashColour = FlashColour(line, problems, "pickup flash");
        problems.AtLine(6);
        if (file.ReadLine(line))
            settings.damageFlashColour = FlashColour(line, problems, "damage flash");
        ReadOptionLines(file, settings, problems);
    }

    // GameInfo is written from here on and nowhere earlier, so the early returns above leave it
    // untouched.
    info.title = title;
    info.jumpEnabled = held.jump;
    info.crouchEnabled = held.crouch;
    info.startWeapon = held.startWeapon;
    info.verticalLook = held.verticalLook;
    info.recoilEnabled = true;
    Log("Game info was loaded successfully\n");
}
