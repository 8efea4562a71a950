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

sf::Color FlashColour(const std::string& line)
{
    const Tokens words = Tokenize(line, ' ');
    auto byte = [&words](int i) { return static_cast<sf::Uint8>(WordToInt(words[i]) & 0xFF); };
    return sf::Color(byte(0), byte(1), byte(2), byte(3));
}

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

void ReadSwitchesLine(std::string line, Settings& settings, HeldValues& held)
{
    RemoveTrailingCRs(line);
    int count = 0;
    const Tokens words = Tokenize(line, ' ', count);
    auto flag = [&words](int word) { return WordToInt(words[word - 1]) != 0; };
    held.jump = flag(1);
    held.crouch = flag(2);
    settings.automapAllowed = flag(3);
    held.startWeapon = WordToInt(words[3]);
    settings.flashlightAllowed = flag(5);
    settings.pickupsNeedUse = flag(6);
    settings.crosshairOnUsable = flag(7);
    if (count > 7)
        settings.aimFollowsBob = flag(8);
}

// Lines 7 to 14: a line that is not there changes nothing; lines 8 to 14 also skip when empty.
void ReadOptionLines(DataText& file, Settings& settings)
{
    std::string line;
    if (file.ReadLine(line))
        settings.quickSaveAllowed = StartsWith1(line);
    for (int number = 8; number <= 14; ++number) {
        if (!file.ReadLine(line) || line.empty())
            continue;
        switch (number) {
            case 8:
                settings.spritesFacePlayer = StartsWith1(line);
                break;
            case 9:
                settings.maxPitch = WordToFloat(line);
                break;
            case 10:
                settings.weaponSmoothing = StartsWith1(line);
                break;
            case 11:
                settings.enemiesCollide = StartsWith1(line);
                break;
            case 12:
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
    DataText file;
    if (!file.Open(DataFolder + "Game.dat"))
        return;

    // A file that ends on its first or second line (no line end after it) stores nothing.
    std::string line;
    if (!file.ReadLine(line) || file.Stream().eof())
        return;
    if (!file.ReadLine(line) || file.Stream().eof())
        return;
    std::string title;
    const std::string cleanTitle = CleanLine(line);
    if (!IsNoneValue(cleanTitle)) {
        title = cleanTitle;
        RemoveTrailingCRs(title);
    }

    HeldValues held;
    if (!file.ReadLine(line))
        line.clear();
    if (!IsNoneValue(line)) {
        ReadSwitchesLine(line, settings, held);
        if (file.ReadLine(line))
            held.verticalLook = WordToInt(line) != 0;
        if (file.ReadLine(line))
            settings.pickupFlashColour = FlashColour(line);
        if (file.ReadLine(line))
            settings.damageFlashColour = FlashColour(line);
        ReadOptionLines(file, settings);
    }

    info.title = title;
    info.jumpEnabled = held.jump;
    info.crouchEnabled = held.crouch;
    info.startWeapon = held.startWeapon;
    info.verticalLook = held.verticalLook;
    info.recoilEnabled = true;
    Log("Game info was loaded successfully\n");
}
