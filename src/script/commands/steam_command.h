#pragma once
// The script command "steam": achievements ("achievement unlock|lock NAME", "achievement check
// NAME VAR"), statistics ("stat set|increment NAME VALUE", "stat check NAME VAR") and a screenshot
// ("screenshot A B", two words that are not read) through the engine's Steam wrapper. Answers go
// into the named variable as an assignment stores them. Status 1 on every path.
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

int32_t CmdSteam(ScriptEngine& engine, std::vector<std::string>& arguments);
