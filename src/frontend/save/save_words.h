#pragma once
// The words of one saved line: checked against the line's layout while the whole file is checked,
// so that the load, which reads them afterwards, finds a number wherever it converts one.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SaveLines;

using SavedVariables = std::vector<std::pair<std::string, std::string>>;
using SaveWords = std::vector<std::string>;

// A line with the variable lines that follow it.
struct SavedLine {
    SaveWords words;
    SavedVariables variables;
};

// The line split at spaces, its quoted texts read back (core/text/saved_text.h).
SaveWords SplitSaveLine(const std::string& line);
// The words joined by single spaces, each text quoted so that it comes back as it is.
std::string JoinSaveWords(const SaveWords& words);
// The same for a line of the layout (CheckSaveWords): a float word that is not finite is written as
// 0, with a line in the log naming the word of `what`, so that the file stays loadable.
std::string JoinSaveWords(const SaveWords& words, std::string_view layout, const std::string& what);

// One letter per word from the first, in the forms of save_numbers.h ('i', 'u', 'f', any other
// letter a text). Words past the layout are not checked. False, with the refusal naming `what`, when
// a word does not fit; a float word that is not finite fits, noted in `lines`.
bool CheckSaveWords(SaveLines& lines, const SaveWords& words, std::string_view layout, const std::string& what);

// Words the check has let through. An integer beyond 32 bits saturates; a float that is not finite
// reads as 0.
int32_t SaveWordInt(const SaveWords& words, std::size_t index);
float SaveWordFloat(const SaveWords& words, std::size_t index);
bool SaveWordSet(const SaveWords& words, std::size_t index);  // an integer other than 0

// A variable as name and value, each quoted as a saved text, so that any byte string but NUL comes back.
std::string SaveVariableLine(const std::string& name, const std::string& value);
std::pair<std::string, std::string> ReadSaveVariableLine(const std::string& line);
// The count line's variables, in order; false with the refusal set when a line is missing.
bool ReadSaveVariableLines(SaveLines& lines, uint64_t count, SavedVariables& variables, const std::string& what);
// The table's entries by ascending name, so that the same game gives the same file.
template <typename Table>
SavedVariables SortedSaveVariables(const Table& table)
{
    SavedVariables variables(table.begin(), table.end());
    std::sort(variables.begin(), variables.end());
    return variables;
}
