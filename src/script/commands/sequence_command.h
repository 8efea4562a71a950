#pragma once
// The script command "sequence": "sequence start NAME" plays "Sequences/NAME.seq" in the level.
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

// "start NAME": the level's sequence is cleared and, when the file gives actions, runs from the
// first. Kept for later while the level is not built; any other first word does nothing.
int32_t CmdSequence(ScriptEngine& engine, std::vector<std::string>& arguments);
