/*
 * Holds the text as lines with one cursor, next_, which is both the index of the next line and the
 * 1-based number of the last one taken. The readers advance it through Next or End, and a failure
 * goes through Refuse, whose constant false lets a caller return it directly.
 */
#include "frontend/save/save_lines.h"

#include <sstream>

#include "core/text/log.h"
#include "core/text/text_lines.h"
#include "frontend/save/save_numbers.h"

SaveLines::SaveLines(const std::string& text)
{
    std::istringstream in(text);
    std::string line;
    while (ReadLine(in, line, LineSource::Disk))
        lines_.push_back(line);
}

bool SaveLines::Next(std::string& line, const std::string& expected)
{
    if (next_ >= lines_.size()) {
        next_ = lines_.size() + 1;
        return Refuse(expected + " (the file ends)");
    }
    line = lines_[next_++];
    return true;
}

bool SaveLines::Count(uint64_t& count, const std::string& expected)
{
    std::string line;
    if (!Next(line, expected))
        return false;
    const std::optional<uint64_t> value = ReadSaveCount(line);
    if (!value)
        return Refuse(expected, line);
    count = *value;
    countLines_.push_back(LineNumber());
    return true;
}

bool SaveLines::OptionalCount(std::optional<uint64_t>& count, const std::string& expected)
{
    std::string line;
    if (!Next(line, expected))
        return false;
    // Lets the caller tell an absent block (no value) from a written "0".
    count.reset();
    if (line.empty())
        return true;
    count = ReadSaveCount(line);
    if (!count)
        return Refuse(expected + " (or an empty line)", line);
    countLines_.push_back(LineNumber());
    return true;
}

bool SaveLines::End(const std::string& expected)
{
    while (next_ < lines_.size())
        if (!lines_[next_++].empty())
            return Refuse(expected, lines_[next_ - 1]);
    return true;
}

bool SaveLines::Refuse(const std::string& expected, const std::optional<std::string>& found)
{
    error_ = "line " + std::to_string(LineNumber()) + ": expected " + expected;
    if (found)
        error_ += ", found \"" + EscapedForLog(*found) + "\"";
    return false;
}

void SaveLines::Note(const std::string& what)
{
    notes_.push_back("line " + std::to_string(LineNumber()) + ": " + what);
}
