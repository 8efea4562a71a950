#include "core/text/text_lines.h"

bool ReadLine(std::istream& in, std::string& line, LineSource source)
{
    if (!std::getline(in, line))
        return false;
    // Without eof the line ended at a "\n", so a final "\r" stood right before it.
    const bool endedAtLineFeed = !in.eof();
    if (source == LineSource::Disk && endedAtLineFeed && !line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

std::string DropCRBeforeLF(std::string_view bytes)
{
    std::string result;
    result.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        result.push_back(bytes[i]);
    }
    return result;
}
