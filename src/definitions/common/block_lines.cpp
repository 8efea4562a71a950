/*
 * Walks a block file forward, line by line. NextHeader stops at an accepted header, ReadBody fills
 * the body after it, and both go through Read, whose count of lines got gives each block its line
 * number.
 */
#include "definitions/common/block_lines.h"

#include "core/text/clean_line.h"

bool BlockLines::Read(std::string& line)
{
    const bool got = ReadLine(in_, line, source_);
    if (got)
        ++lineNumber_;
    return got;
}

bool BlockLines::ReadToEnd(std::string& line)
{
    const bool got = Read(line);
    if (!got)
        line.clear();
    return got && !in_.eof();
}

bool BlockLines::NextHeader(std::string& header, bool (*isHeader)(const std::string&))
{
    std::string line;
    while (ReadToEnd(line)) {
        header = CleanLine(line);
        if (isHeader(header))
            return true;
    }
    return false;
}

bool BlockLines::ReadBody(BlockBody& body, std::size_t lastRequired)
{
    for (std::size_t n = 2; n <= body.LastLine(); ++n) {
        if (n <= lastRequired) {
            if (!ReadToEnd(body.lines[n]))
                return false;
            body.present[n] = true;
        } else {
            body.present[n] = Read(body.lines[n]);
            if (!body.present[n])
                body.lines[n].clear();
        }
    }
    return true;
}
