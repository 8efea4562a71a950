#pragma once
// What the commands that tie a key or a typed code to a script share: key names as "Config.ini"
// writes them, and the script a line names, loaded on first use.
#include <cstdint>
#include <string>

class ScriptEngine;

// The key code of a key name ("f1", "space"; exact, lower case); -1 for no such name.
int32_t KeyCodeOfName(const std::string& name);

// The script that SCRIPT names: SCRIPT with a ".script" ending in any case cut off (the rest keeps
// its case), loaded from "Scripts/" as an other script unless one of that name is loaded already.
// The name, or empty when the file does not load.
std::string LoadNamedScript(ScriptEngine& engine, const std::string& script);
