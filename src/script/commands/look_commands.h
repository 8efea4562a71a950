#pragma once
// The script commands over the look and feel of the running game: "light" (the level's point
// lights, sun and ambient colour), "gravity", "fog", "skybox", "flashlight" and "hud" (the script's
// own pictures and texts on the heads-up display).
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

// "light create|move|offset|status|sun|ambient ...": a light is the first of the level's list in
// the given cell; the light-list version goes up after every create, move, offset and status.
// Positions, offsets and radii must be finite.
int32_t CmdLight(ScriptEngine& engine, std::vector<std::string>& arguments);
// "gravity G": any finite value, also in the menu.
int32_t CmdGravity(ScriptEngine& engine, std::vector<std::string>& arguments);
// "fog colour R G B", "fog distance D" (fog end and far plane D, fog start half of it; a level
// whose definition does not clip at the fog keeps the far plane at 10000).
int32_t CmdFog(ScriptEngine& engine, std::vector<std::string>& arguments);
// "skybox texture PATH": the level's sky shows the picture, loaded once per level (a failed load
// too). Before the level is built it is what the build's sky will show.
int32_t CmdSkybox(ScriptEngine& engine, std::vector<std::string>& arguments);
// "flashlight state|lock N", "flashlight colour R G B", "flashlight range|radius F" on the player.
int32_t CmdFlashlight(ScriptEngine& engine, std::vector<std::string>& arguments);
// "hud image|mask NAME X Y SCALE PATH [LAYER]" (fewer words remove it), "hud rotate|scale|origin|
// autoscale NAME ...", "hud text NAME [TEXT [SIZE [X [Y [R G B [LAYER]]]]]]", "hud active [N]".
int32_t CmdHud(ScriptEngine& engine, std::vector<std::string>& arguments);

void RegisterLookCommands(ScriptEngine& engine);
