#pragma once
// Whether a saved scene block can be restored whole: read before the load changes anything.
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

// lines: the block without its "end", whose first line is line `firstLine` of the file. A block
// that does not begin with "vnstate" restores nothing and passes. Otherwise it needs the script
// name, a full "data" line whose numbers read, its text line inside the loaded scene script
// (engine's), and object and component lines their readers take. False with `error` set to
// "line N: expected ...". A float that is not finite reads as 0 and adds a line to `notes`.
bool CheckSceneBlock(const std::vector<std::string>& lines, int64_t firstLine, const ScriptEngine* engine,
                     std::string& error, std::vector<std::string>& notes);
