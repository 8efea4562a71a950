#pragma once
// The block skipping of "if" and "} else {": a scan over a script's stored lines that counts "{"
// and "}" until the block it starts in is closed.
#include <cstdint>
#include <string>
#include <vector>

// Scans from line `first` with the depth at 1. Each line first closes blocks: one when it begins
// with "}", and one more per "}" in the unbroken run right after it ("}}" closes two). When the depth
// is then 0 or below, the result is that line's index; otherwise a line ending in "{" opens one.
// -1 when the scan passes the last line.
int32_t FindBlockEnd(const std::vector<std::string>& lines, int32_t first);

// The blocks a line closes as the scan counts them: 1 for a leading "}", 1 more per "}" right after it.
int32_t ClosedBlocks(const std::string& line);
// Whether the line opens a block: it ends in "{".
inline bool OpensBlock(const std::string& line)
{
    return !line.empty() && line.back() == '{';
}
