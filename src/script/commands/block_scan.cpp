/*
 * Finds where a script block ends by tracking brace depth line by line, without running any of the
 * lines.
 */
#include "script/commands/block_scan.h"

int32_t ClosedBlocks(const std::string& line)
{
    if (line.empty() || line[0] != '}')
        return 0;
    int32_t closed = 1;
    for (size_t i = 1; i < line.size() && line[i] == '}'; ++i)
        ++closed;
    return closed;
}

int32_t FindBlockEnd(const std::vector<std::string>& lines, int32_t first)
{
    int64_t depth = 1;
    for (int32_t i = first < 0 ? 0 : first; i < static_cast<int32_t>(lines.size()); ++i) {
        const std::string& line = lines[static_cast<size_t>(i)];
        // Closing comes before opening, so "} else {" ends the scan at depth 1, while at depth 2
        // it drops to 1 and returns to 2.
        depth -= ClosedBlocks(line);
        if (depth <= 0)
            return i;
        if (OpensBlock(line))
            ++depth;
    }
    return -1;
}
