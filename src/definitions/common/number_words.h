#pragma once
#include <cstdint>
#include <string_view>

// The number reading of the definition readers: leading white space is skipped and the number
// ends at the first byte that cannot continue it, so a trailing carriage return or comment is
// ignored. Both give false, and set value to 0, when the text starts with no number or the
// number does not fit the type; they never throw.
bool ReadIntWord(std::string_view text, int32_t& value);
bool ReadFloatWord(std::string_view text, float& value);
