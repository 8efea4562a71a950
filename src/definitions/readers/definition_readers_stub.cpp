#include "definitions/readers/definition_readers_stub.h"

#include <sstream>
#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/data_text.h"
#include "media/assets/game_resources.h"

// Only the title (line 2) and the start weapon (fourth number of line 3) are taken from
// "Game.dat" for now: the window shows the one, start-up hands out the other.
void LoadGameInfo()
{
    DataText file;
    if (!file.Open(DataFolder + "Game.dat"))
        return;
    std::string line;
    for (int number = 1; number <= 3 && file.ReadLine(line); ++number) {
        while (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (number == 2) {
            gGameResources->gameInfo.title = line;
        } else if (number == 3) {
            std::istringstream words(line);
            int32_t value = 0;
            for (int word = 1; word <= 4 && words >> value; ++word)
                if (word == 4)
                    gGameResources->gameInfo.startWeapon = value;
        }
    }
    gGameResources->gameInfo.recoilEnabled = true;
}

void LoadTextureDefinitions() {}
void LoadWeaponInfos() {}
void LoadMapInfos() {}
void LoadHpInfo() {}
void LoadArmourInfo() {}
void LoadDecorationInfos() {}
void LoadModelInfos() {}
void LoadHudSettings() {}
void LoadCustomTiles() {}
void ReloadMapInfos() {}
void ReloadWeaponInfos() {}
