#pragma once
// The id of an enemy or decoration block: word 2 of its header, counted from 1 in the file.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/tokenize.h"

// Ids above this are refused: filling the gap up to them would take absurd memory.
inline constexpr int32_t kMaxDefinitionId = 65535;

enum class HeaderId {
    None,  // no word 2, or one that is no number (logged): the block takes the next position
    Numbered,
    Refused,  // above kMaxDefinitionId (logged): the block is read and dropped
};

// kind as the log names it ("Enemy", "Decoration"). id is the number minus 1 when Numbered.
HeaderId ReadHeaderId(const Tokens& words, std::string_view kind, const std::string& name, int64_t& id);
