// Any line through the word splitter, the line cleaner, the saved-text splitter and the
// "Saves/db.txt" reader; any text without NUL through the saved-text quoting and back.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/database_file.h"
#include "core/text/clean_line.h"
#include "core/text/saved_text.h"
#include "core/text/tokenize.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SendLogToDevNull();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // The first byte picks the delimiter.
    const char delimiter = static_cast<char>(data[0]);
    const std::string line(reinterpret_cast<const char*>(data) + 1, size - 1);

    int count = 0;
    const Tokens tokens = Tokenize(line, delimiter, count);
    if (count < 1 || count > kMaxTokens || count != tokens.Count() || !tokens[count].empty())
        std::abort();
    std::size_t bytes = 0;
    for (const std::string& word : tokens)
        bytes += word.size();
    if (bytes > line.size())  // splitting drops or replaces bytes, never adds any
        std::abort();

    const std::string cleaned = CleanLine(line);
    if (cleaned.size() > line.size())
        std::abort();
    IsNoneValue(cleaned);
    Split(cleaned);

    SplitSavedLine(line);
    ReadSavedTextLine(line);
    if (line.find('\0') == std::string::npos) {
        const std::string word = QuoteSavedText(line);
        const std::vector<std::string> words = SplitSavedLine("a " + word + " b");
        if (word.find_first_of("\r\n") != std::string::npos || words.size() != 3 || words[1] != line
            || ReadSavedTextLine(word) != line)
            std::abort();
    }

    std::istringstream in(line);
    Database database;
    ReadDatabase(in, database);
    return 0;
}
