/*
 * Cleans a text line in two passes, one dropping bytes and one replacing tabs and cutting
 * comments, and recognises values that stand for nothing.
 */
#include "core/text/clean_line.h"

std::string CleanLine(std::string_view line)
{
    std::string result;
    result.reserve(line.size());
    bool inQuotes = false;
    for (const char c : line) {
        if (c == '"')
            inQuotes = !inQuotes;
        const bool dropped = !inQuotes && (c == '\r' || static_cast<unsigned char>(c) >= 0x80);
        if (!dropped)
            result.push_back(c);
    }

    if (result.size() < 2)
        return result;

    // Quotes are never dropped, so restarting the state gives both passes the same quoted
    // stretches.
    inQuotes = false;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const char c = result[i];
        if (c == '"') {
            inQuotes = !inQuotes;
        } else if (!inQuotes && c == '\t') {
            // Runs after the dropping pass, so slashes parted only by a dropped byte, as in
            // "/\r/", already count as a comment.
            result[i] = ' ';
        } else if (!inQuotes && c == '/' && i > 0 && result[i - 1] == '/') {
            // i is at the second slash, so i - 1 cuts both: "ab//c" becomes "ab".
            result.resize(i - 1);
            break;
        }
    }
    return result;
}

bool IsNoneValue(std::string_view text)
{
    static constexpr std::string_view kHeapFill = "\xFD\xFD\xFD\xFD\xAB\xAB\xAB\xAB\xAB\xAB\xAB\xAB\xEE\xFE\xEE\xFE";
    return text.empty() || text == " " || text.find("None") != std::string_view::npos || text == kHeapFill;
}
