#pragma once
// Line cleaning and the skip test of the definition readers, scripts and sequences.
#include <string>
#include <string_view>

// Outside double quotes drops carriage returns and bytes of 0x80 and above, turns tabs into
// spaces and cuts the line at "//". Nothing is trimmed.
std::string CleanLine(std::string_view line);

// True for an empty text, a single space, any text holding "None" (case-sensitive), or the
// 16-byte fill pattern a debugging heap leaves past the end of a buffer.
bool IsNoneValue(std::string_view text);
