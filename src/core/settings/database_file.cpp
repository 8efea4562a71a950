/*
 * Converts the variable table to and from its text form, with the entry count deciding how many
 * lines are read back. Damage costs only the entries it touches: what was read before it stays in
 * the table.
 */
#include "core/settings/database_file.h"

#include <cctype>
#include <charconv>
#include <fstream>
#include <limits>
#include <optional>
#include <vector>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "core/text/text_lines.h"
#include "core/text/saved_text.h"

namespace {

void Report(const std::string& problem)
{
    Log(std::string("[Database] ") + kDatabasePath + ": " + problem + "\n");
}

// The leading whole number of the line, as the standard conversion reads it (spaces, a sign,
// digits); a number too large for 64 bits saturates.
std::optional<long long> LeadingNumber(const std::string& line)
{
    std::size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
        ++i;
    // from_chars takes neither leading spaces nor "+", so both are passed over by hand: "  +12 x"
    // gives 12.
    if (i < line.size() && line[i] == '+')
        ++i;
    long long value = 0;
    const auto [end, error] = std::from_chars(line.data() + i, line.data() + line.size(), value);
    // On overflow the value is not written, so the sign still standing at i picks the limit.
    if (error == std::errc::result_out_of_range)
        return line[i] == '-' ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    if (error != std::errc())
        return std::nullopt;
    return value;
}

}  // namespace

void ReadDatabase(std::istream& in, Database& database)
{
    std::string line;
    if (!ReadLine(in, line, LineSource::Disk) || line.empty())
        return;
    const std::optional<long long> count = LeadingNumber(line);
    if (!count) {
        Report("the first line \"" + EscapedForLog(line) + "\" holds no entry count; no variables read");
        return;
    }
    // A count of zero or less reads nothing. Lines beyond the count are ignored.
    for (long long i = 0; i < *count; ++i) {
        if (!ReadLine(in, line, LineSource::Disk)) {
            // With a count of 5 and three lines after it, this logs "holds 3 of the 5 entries it
            // counts".
            Report("holds " + std::to_string(i) + " of the " + std::to_string(*count) + " entries it counts");
            return;
        }
        const std::vector<std::string> tokens = SplitSavedLine(line);
        // The skipped line still uses up one of the counted entries.
        if (tokens[0].empty()) {
            Report("entry " + std::to_string(i + 1) + " has no name; skipped");
            continue;
        }
        if (tokens.size() < 2)
            Report("entry " + std::to_string(i + 1) + " \"" + EscapedForLog(tokens[0])
                   + "\" has no value; it reads as empty");
        database[tokens[0]] = tokens.size() < 2 ? std::string() : tokens[1];
    }
}

std::string FormatDatabase(const Database& database)
{
    std::string text = std::to_string(database.size()) + "\n";
    for (const auto& [name, value] : database)
        text += QuoteSavedText(name) + " " + QuoteSavedText(value) + "\n";
    return text;
}

void Settings::LoadDatabase()
{
    std::ifstream in(kDatabasePath, std::ios::binary);
    // A file that does not open leaves the table as it was and logs nothing.
    if (in.is_open())
        ReadDatabase(in, database);
}
