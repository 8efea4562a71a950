#pragma once
// Where a loaded label finds its text again: the script line that made it.
#include <cstdint>
#include <optional>
#include <string>

// Word 4 of line `index` of the current script (the text word of "label NAME X Y TEXT"), as
// written there; none when no script is current or it has no such line.
std::optional<std::string> LabelTextWord(int32_t index);
