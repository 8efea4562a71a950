#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "core/vars/numbers.h"
#include "definitions/records/map_info.h"
#include "entities/running_level.h"
#include "media/lights/light.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/look_commands.h"
#include "script/script_engine.h"
#include "world/add_light.h"
#include "world/map.h"

namespace {
using Words = std::vector<std::string>;

float Number(const Words& arguments, size_t i)
{
    return TextToFloat(arguments[i]);
}

// The first light of the level's list whose position lies in the cell of the words from `first`
// on: column, row, storey.
Light* LightAtCell(Map& level, const Words& arguments, size_t first)
{
    const float column = static_cast<float>(TextToInt(arguments[first]));
    const float row = static_cast<float>(TextToInt(arguments[first + 1]));
    const float storey = static_cast<float>(TextToInt(arguments[first + 2]));
    for (Light* light : level.lights)
        if (std::floor(light->position.x / 64.0f) == column && std::floor(light->position.y / 64.0f) == storey
            && std::floor(light->position.z / 64.0f) == row)
            return light;
    return nullptr;
}

// The cell's centre, on the storey's floor: whole cells in floats, so that no cell is too large.
float CellCentre(const std::string& word)
{
    return static_cast<float>(TextToInt(word)) * 64.0f + 32.0f;
}

int32_t CreateLight(Map& level, const Words& arguments)
{
    if (arguments.size() < 8)
        return NotEnoughParameters("light create");
    const float radius = Number(arguments, 4);
    if (!AllFinite({radius}, "light create"))
        return 0;
    AddLight(CellCentre(arguments[1]), static_cast<float>(TextToInt(arguments[3])) * 64.0f + 40.0f,
             CellCentre(arguments[2]), radius, TruncatedByte(Number(arguments, 5)), TruncatedByte(Number(arguments, 6)),
             TruncatedByte(Number(arguments, 7)), 255);
    ++level.lightVersion;
    return 1;
}

// "move" adds to the position, "offset" replaces the offset in cells; the words come x, z, height.
int32_t PlaceLight(Map& level, const Words& arguments, bool offset)
{
    const std::string words = offset ? "light offset" : "light move";
    if (arguments.size() < 7)
        return NotEnoughParameters(words);
    const float scale = offset ? 64.0f : 1.0f;
    const sf::Vector3f change(Number(arguments, 4) * scale, Number(arguments, 6) * scale, Number(arguments, 5) * scale);
    Light* light = LightAtCell(level, arguments, 1);
    const sf::Vector3f result = !light ? change : offset ? change : light->position + change;
    if (!AllFinite({result.x, result.y, result.z}, words))
        return 0;
    if (light)
        (offset ? light->offset : light->position) = result;
    ++level.lightVersion;
    return 1;
}

int32_t SwitchLight(Map& level, const Words& arguments)
{
    if (arguments.size() < 5)
        return NotEnoughParameters("light status");
    Light* light = LightAtCell(level, arguments, 2);
    if (light && arguments[1] == "on")
        light->range = light->storedRange;
    if (light && arguments[1] == "off")
        light->range = 0.0f;
    ++level.lightVersion;
    return 1;
}

int32_t SetSun(MapInfo* info, const Words& arguments)
{
    if (arguments.size() < 2)
        return NotEnoughParameters("light sun");
    if (arguments[1] == "colour") {
        if (arguments.size() < 3)
            return NotEnoughParameters("light sun colour");
        // A colour that is not finite (a script's 0/0) is refused whole: a saved game could not hold it.
        float colour[4] = {};
        const size_t given = std::min<size_t>(arguments.size(), 6) - 2;
        for (size_t i = 0; i < given; ++i)
            colour[i] = Number(arguments, i + 2);
        if (!AllFinite(std::span<const float>(colour, given), "light sun colour"))
            return 0;
        for (size_t i = 0; info && i < given; ++i)
            info->sunLight.diffuse[i] = colour[i];
    }
    if (arguments[1] == "direction") {
        if (arguments.size() < 5)
            return NotEnoughParameters("light sun direction");
        const float x = Number(arguments, 2), y = Number(arguments, 4), z = Number(arguments, 3);
        if (!AllFinite({x, y, z}, "light sun direction"))
            return 0;
        if (info) {
            info->sunLight.position[0] = x;
            info->sunLight.position[1] = y;
            info->sunLight.position[2] = z;
        }
    }
    return 1;
}

int32_t SetAmbient(MapInfo* info, const Words& arguments)
{
    // The message names "sun" for this sub-command too, as scripts have always seen it.
    if (arguments.size() < 3)
        return NotEnoughParameters("light sun ambient");
    if (!info)
        return 1;
    sf::Uint8* channels[] = {&info->ambientColor.r, &info->ambientColor.g, &info->ambientColor.b,
                             &info->ambientColor.a};
    for (size_t i = 1; i < arguments.size() && i < 5; ++i)
        *channels[i - 1] = FlooredByte(Number(arguments, i));
    return 1;
}
}  // namespace

int32_t CmdLight(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (DeferUntilLevelBuilt("light", arguments))
        return 1;
    Map* level = RunningLevel();
    if (!level)
        return NeedsRunningLevel("light");
    if (arguments.empty())
        return NotEnoughParameters("light");
    // Each change of the light list raises its version, a light found or not, so that every object
    // rebuilds its nearest lights.
    const std::string& word = arguments[0];
    if (word == "create")
        return CreateLight(*level, arguments);
    if (word == "move" || word == "offset")
        return PlaceLight(*level, arguments, word == "offset");
    if (word == "status")
        return SwitchLight(*level, arguments);
    if (word == "sun")
        return SetSun(level->mapInfo, arguments);
    if (word == "ambient")
        return SetAmbient(level->mapInfo, arguments);
    return 1;
}
