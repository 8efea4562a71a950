/*
 * Looks up the texture on one cell of the running level and gives its short name to a script
 * variable. CmdTile tests the level, the words and the cell in turn; TileTextureName depends on
 * that cell test, then goes from tile number to stored path to name. The level is only read.
 */
#include "script/commands/tile_command.h"

#include "core/pack/data_pack.h"
#include "core/vars/numbers.h"
#include "definitions/store/game_resources.h"
#include "entities/running_level.h"
#include "script/commands/command_conventions.h"
#include "script/script_engine.h"
#include "world/map.h"

namespace {
// The dot is counted: ".png" has four characters.
constexpr std::size_t kExtensionLength = 4;

// The storey must be below the map's own count and also below the number of layers really held,
// because it is used as an index into tileLayers.
bool InsideLevel(const Map& map, int32_t x, int32_t y, int32_t storey)
{
    return x >= 0 && x < MapLayer::kSize && y >= 0 && y < MapLayer::kSize && storey >= 0 && storey < map.storeyCount
           && static_cast<std::size_t>(storey) < map.tileLayers.size();
}

// The name of the texture of that cell's tile, or "None". The cell is inside the level.
std::string TileTextureName(const Map& map, int32_t x, int32_t y, int32_t storey)
{
    const int32_t tile = map.tileLayers[static_cast<std::size_t>(storey)].Get(x, y);
    // Tile numbers start at 1, and 0 or less means no tile. With three stored paths, tile 3 is
    // valid and takes index 2, while tile 4 gives "None".
    if (!gGameResources || tile <= 0 || static_cast<std::size_t>(tile) > gGameResources->tileTexturePaths.size())
        return "None";
    std::string name = gGameResources->tileTexturePaths[static_cast<std::size_t>(tile) - 1];
    // The store keeps the full path: the data folder and "Textures/" go, then the extension.
    const std::size_t folder = (DataFolder + "Textures/").size();
    // With "Data/" as the data folder the first 14 characters go, so
    // "Data/Textures/walls/Brick.png" becomes "walls/Brick.png" and, after the next step,
    // "walls/Brick".
    if (name.size() > folder)
        name.erase(0, folder);
    // The test keeps the subtraction from wrapping below zero; a name of four characters or fewer
    // stays whole.
    if (name.size() > kExtensionLength)
        name.resize(name.size() - kExtensionLength);
    return name.empty() ? "None" : name;
}
}  // namespace

int32_t CmdTile(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    const Map* map = RunningLevel();
    if (!map)
        return 0;
    if (arguments.size() < 3)
        return NotEnoughParameters("tile");
    if (arguments[0] != "check") {
        ReportScriptError("Unknown 'tile' command");
        return 1;
    }
    if (arguments[1] != "texture") {
        ReportScriptError("Unknown 'tile check' command");
        return 1;
    }
    // The first count covers only the two words compared above, so a wrong subcommand is named as
    // such even on a short line.
    if (arguments.size() < 6)
        return NotEnoughParameters("tile check texture");
    const int32_t x = TextToInt(arguments[2]);
    const int32_t storey = TextToInt(arguments[4]);
    const int32_t y = TextToInt(arguments[3]);
    if (InsideLevel(*map, x, y, storey)) {
        engine.Evaluate(arguments[5], TileTextureName(*map, x, y, storey));
    } else {
        // The variable is set here too, so a script does not go on with an older answer.
        engine.Evaluate(arguments[5], "None");
        ReportScriptWarning("Specified tile is outside of the map bounds");
    }
    return 1;
}
