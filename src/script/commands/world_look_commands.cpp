/*
 * Lets a script change gravity, fog and the sky picture while the game runs. Gravity goes to the
 * global settings and fog to the renderer, and either change is skipped quietly when its target
 * does not exist. The sky belongs to the running level, so without one the command reports that
 * instead. Each command first lets the script continue, so an early return on bad input does not
 * hold it up.
 */
#include <string>

#include "core/math/saturating_int.h"
#include "core/pack/data_pack.h"
#include "core/settings/settings.h"
#include "core/vars/numbers.h"
#include "definitions/store/game_resources.h"
#include "entities/running_level.h"
#include "media/assets/loaders.h"
#include "media/mesh/mesh.h"
#include "media/renderer/renderer.h"
#include "script/commands/command_conventions.h"
#include "script/commands/command_numbers.h"
#include "script/commands/look_commands.h"
#include "script/script_engine.h"
#include "states/game_state.h"
#include "world/map.h"

namespace {
constexpr float kFixedFarPlane = 10000.0f;

// The caller must have checked gRenderer. A distance of 3000 gives a fog end of 3000, a start of
// 1500 and, in a level that clips at the fog, a far plane of 3000.
void SetFogDistance(float distance)
{
    const int32_t end = SaturatingInt32(distance);
    gRenderer->windowSettings.fogEnd = end;
    gRenderer->windowSettings.fogStart = SaturatingInt32(static_cast<float>(end) * 0.5f);
    // Set before the lookup below, so that if the lookup throws, the far plane already matches the
    // new fog end.
    gRenderer->farPlane = static_cast<float>(end);
    // A level number that names no definition throws here; the engine logs it.
    if (WorldState && gGameResources
        && !gGameResources->levels.at(static_cast<size_t>(WorldState->currentLevel)).clipAtFog)
        gRenderer->farPlane = kFixedFarPlane;
}
}  // namespace

int32_t CmdGravity(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty())
        return NotEnoughParameters("gravity");
    const float gravity = TextToFloat(arguments[0]);
    // A refused number leaves the old gravity in force.
    if (!AllFinite({gravity}, "gravity"))
        return 0;
    if (gSettings)
        gSettings->gravity = gravity;
    return 1;
}

int32_t CmdFog(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty()) {
        ReportScriptError("Invalid 'fog' command");
        return 1;
    }
    const std::string& word = arguments[0];
    if (word == "colour") {
        // The word "colour" itself counts, so three channels make four arguments; the alpha is
        // fixed at 255.
        if (arguments.size() < 4)
            return NotEnoughParameters("fog colour");
        if (gRenderer)
            gRenderer->windowSettings.fogColour = {TruncatedByte(TextToFloat(arguments[1])),
                                                   TruncatedByte(TextToFloat(arguments[2])),
                                                   TruncatedByte(TextToFloat(arguments[3])), 255};
        return 1;
    }
    if (word == "distance") {
        if (arguments.size() < 2)
            return NotEnoughParameters("fog distance");
        if (gRenderer)
            SetFogDistance(TextToFloat(arguments[1]));
        return 1;
    }
    ReportScriptWarning("Unknown 'fog' command");
    return 1;
}

int32_t CmdSkybox(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.empty()) {
        ReportScriptError("Invalid 'skybox' command");
        return 1;
    }
    if (arguments[0] != "texture") {
        ReportScriptWarning("Unknown 'skybox' command");
        return 1;
    }
    if (arguments.size() < 2) {
        ReportScriptError("No parameters specified with 'skybox texture' command");
        return 1;
    }
    Map* level = RunningLevel();
    if (!level)
        return NeedsRunningLevel("skybox");
    // One load per path and level, a failed one too: it is reported again without a new try.
    const std::string& path = arguments[1];
    auto cached = level->levelTextures.find(path);
    if (cached == level->levelTextures.end())
        cached = level->levelTextures.emplace(path, LoadTexture(DataFolder + path)).first;
    // The level's map owns the texture; the sky mesh and skyTexture get a bare pointer, so the
    // entry must stay for as long as they use it.
    Texture* texture = cached->second.get();
    if (!texture) {
        ReportScriptError("Could not find texture specified with 'skybox texture' command");
        return 1;
    }
    texture->setRepeated(true);
    // Before the build there is no sky mesh yet: the build's sky takes the texture.
    if (level->skyMesh)
        level->skyMesh->texture = texture;
    level->skyTexture = texture;
    // Stored with the data folder in front, while the key in levelTextures is the path as the
    // script wrote it.
    level->skyTexturePath = DataFolder + path;
    return 1;
}
