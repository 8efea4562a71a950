// Feeds the definition readers ("Maps.dat", "Game.dat", "Models.dat", "Textures.dat",
// "Animations.dat", "Tiles.dat", the amounts of "Hp.dat", "HUD.dat") arbitrary files. The first byte picks
// the reader; the rest is the file, read from disk in a private temporary folder.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "definitions/game/game_info_reader.h"
#include "definitions/hud/hud_settings_reader.h"
#include "definitions/maps/map_info_reader.h"
#include "definitions/models/model_info_reader.h"
#include "definitions/pickups/pickup_level_reader.h"
#include "definitions/textures/animated_textures.h"
#include "definitions/textures/texture_definition_reader.h"
#include "definitions/tiles/custom_tile_reader.h"
#include "media/assets/hud_settings.h"
#include "scratch_folder.h"

namespace {

// Replaces the named file under "Data/" with the given bytes. The path is relative, so the process
// must already be in the scratch folder, or the file would land in the folder the run started
// from.
void WriteData(const char* name, const uint8_t* data, size_t size)
{
    WriteScratchFile(std::string("Data/") + name, std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte is needed to pick a reader. An input of one byte is still run and gives that
    // reader an empty file.
    if (size < 1)
        return 0;
    // Has to come before any file is written or read, as it changes the working folder; only the
    // first call does so.
    EnterScratchFolder("defs");
    ClearLog();
    // For example, a first byte of 11 gives 11 % 8 = 3, the textures. A remainder of 2 has no case
    // of its own and goes to the models.
    switch (data[0] % 8) {
        case 0: {
            WriteData("Maps.dat", data + 1, size - 1);
            std::vector<MapInfo> levels;
            LoadMapInfos(levels);
            // Reads the same file again over the list just filled, so the reload meets whatever
            // entries the first read left.
            ReloadMapInfos(levels);
            break;
        }
        case 1: {
            WriteData("Game.dat", data + 1, size - 1);
            // Built once, by the first input that picks this reader, and then shared by the later
            // ones, unlike the fresh GameInfo.
            static Settings settings("Config.ini");
            GameInfo info;
            LoadGameInfo(info, settings);
            break;
        }
        case 3: {
            // No GL context here: the sibling maps are never found, which leaves the parsing.
            WriteData("Textures.dat", data + 1, size - 1);
            ReadTextureDefinitions([](const std::string&) { return nullptr; });
            break;
        }
        case 4: {
            WriteData("Animations.dat", data + 1, size - 1);
            ReadAnimatedTextures();
            break;
        }
        case 5: {
            WriteData("Tiles.dat", data + 1, size - 1);
            std::vector<CustomTile> tiles;
            LoadCustomTiles(tiles);
            break;
        }
        case 6: {
            WriteData("Hp.dat", data + 1, size - 1);
            std::vector<int32_t> amounts;
            ReadPickupAmounts("Hp.dat", amounts);
            break;
        }
        case 7: {
            WriteData("HUD.dat", data + 1, size - 1);
            HudSettings hud;
            LoadHudSettings(hud);
            break;
        }
        default: {
            WriteData("Models.dat", data + 1, size - 1);
            ModelTable a, b, c, d;
            LoadModelInfos({a, b, c, d});
            break;
        }
    }
    return 0;
}
