#pragma once
// The numbers of a saved script block, looked at before the load: the block restores whatever it
// holds, and a number that it reads as 0 is said in the log.
#include <cstdint>
#include <string>
#include <vector>

// lines: the block without its "end", whose first line is line `firstLine` of the file. One note in
// `notes` per "index", "return" or "timeout" line whose number is missing or not finite.
void CheckScriptBlock(const std::vector<std::string>& lines, int64_t firstLine, std::vector<std::string>& notes);
