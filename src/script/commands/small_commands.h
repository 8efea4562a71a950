#pragma once
// Small commands of the script language: "cheat" (a typed code runs a script), "unbind",
// "preload" (does nothing), "cursor", "crosshair" and "keeptrigger". Each sets the keep flag and
// goes on (status 1), after an error report too.
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

// "cheat CODE SCRIPT": loads "Scripts/<SCRIPT>.script" unless loaded ("SCRIPT.script" in any case
// counts as SCRIPT) and points CODE at it; a script that does not load registers nothing.
int32_t CmdCheat(ScriptEngine& engine, std::vector<std::string>& arguments);
// "unbind KEY": drops the key's "bind" entry; "Config.ini" bindings stay.
int32_t CmdUnbind(ScriptEngine& engine, std::vector<std::string>& arguments);
// "cursor N": the scene's mouse pointer shows while floor(N) is not 0.
int32_t CmdCursor(ScriptEngine& engine, std::vector<std::string>& arguments);
// "crosshair PATH": "default" is the data folder's "HUD/Crosshair.png"; any other path is taken
// as written. One that does not load leaves no crosshair.
int32_t CmdCrosshair(ScriptEngine& engine, std::vector<std::string>& arguments);
// "preload": nothing, whatever its words.
int32_t CmdPreload(ScriptEngine& engine, std::vector<std::string>& arguments);
// "keeptrigger": the cell trigger that started the running scene is not used up.
int32_t CmdKeepTrigger(ScriptEngine& engine, std::vector<std::string>& arguments);

void RegisterSmallCommands(ScriptEngine& engine);
