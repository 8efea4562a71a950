#include "definitions/hud/hud_settings_reader.h"

#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "core/text/text.h"
#include "definitions/common/word_numbers.h"
#include "media/assets/hud_settings.h"

namespace {

sf::Vector2f Point(const Tokens& words)
{
    return {WordToFloat(words[1]), WordToFloat(words[2])};
}

bool Flag(const Tokens& words, int index)
{
    return WordToInt(words[index]) != 0;
}

void ApplyLine(const Tokens& words, int count, HudSettings& hud)
{
    const std::string& keyword = words[0];
    if (keyword == "key1" || keyword == "key2" || keyword == "key3") {
        hud.keyPositions[keyword[3] - '0'] = Point(words);
    } else if (keyword == "hp") {
        hud.healthPosition = Point(words);
    } else if (keyword == "armour") {
        hud.armourPosition = Point(words);
        hud.armourHiddenAtZero = Flag(words, 3);
    } else if (keyword == "ammo") {
        hud.ammoPosition = Point(words);
        if (count >= 4)
            hud.ammoExcludesMagazine = Flag(words, 3);
    } else if (keyword == "ammoIcon") {
        hud.ammoIconPosition = Point(words);
    } else if (keyword == "mag") {
        hud.magazinePosition = Point(words);
    } else if (keyword == "background") {
        hud.backgroundPosition = Point(words);
        if (count >= 4)
            hud.backgroundStretch = Flag(words, 3);
    } else if (keyword == "foreground") {
        hud.foregroundPositions.fill(Point(words));
        const float seconds = WordToFloat(words[3]);
        hud.foregroundSpeed = seconds < 0.001f ? 0.0f : 1.0f / seconds;
        if (count >= 5)
            hud.foregroundStretch = Flag(words, 4);
    } else if (keyword == "variable") {
        hud.variableNames.push_back(words[3]);
        hud.variablePositions.push_back(Point(words));
    } else if (keyword == "text") {
        hud.texts.push_back(words[3]);
        hud.textPositions.push_back(Point(words));
    } else if (keyword == "status") {
        hud.statusPosition = Point(words);
        hud.statusAlignment = words[3];
    }
}

}  // namespace

void LoadHudSettings(HudSettings& hud)
{
    Log("[Loading HUD settings]\n");
    DataText file;
    if (!file.Open(DataFolder + "HUD.dat"))
        return;
    std::string line;
    while (file.ReadLine(line)) {
        int count = 0;
        const Tokens words = Tokenize(CleanLine(line), ' ', count);
        ApplyLine(words, count, hud);
    }
    Log("HUD settings were loaded successfully\n");
}
