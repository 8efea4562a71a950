/*
 * Joins words into a line, splits them again and checks them against a layout string whose letter
 * at each index gives the form of the word at that index. CheckSaveWords belongs before the
 * SaveWord readers, which cannot report failure and give 0 for a missing or unreadable word.
 * Variable lines are the two-word case, read in a run whose length a count line gave.
 */
#include "frontend/save/save_words.h"

#include "core/text/saved_text.h"
#include "frontend/save/save_lines.h"
#include "frontend/save/save_numbers.h"

SaveWords SplitSaveLine(const std::string& line)
{
    return SplitSavedLine(line);
}

std::string JoinSaveWords(const SaveWords& words)
{
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i)
        line += (i ? " " : "") + QuoteSavedText(words[i]);
    return line;
}

std::string JoinSaveWords(const SaveWords& words, std::string_view layout, const std::string& what)
{
    std::string line;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // Words past the layout are written as they are: with layout "if", the words 3, nan, nan
        // keep the last nan and turn only the second word into 0.
        const bool isFloat = i < layout.size() && layout[i] == 'f';
        line += (i ? " " : "") + QuoteSavedText(isFloat ? FiniteSaveWord(words[i], WordOf(i, what)) : words[i]);
    }
    return line;
}

bool CheckSaveWords(SaveLines& lines, const SaveWords& words, std::string_view layout, const std::string& what)
{
    // Stops at the shorter of the two, so a line with too few words passes; a caller that needs
    // them all must compare the size itself.
    for (std::size_t i = 0; i < layout.size() && i < words.size(); ++i) {
        bool finite = true;
        if (!FitsSaveForm(words[i], layout[i], &finite))
            return lines.Refuse(SaveFormExpected(layout[i]) + " as " + WordOf(i, what), words[i]);
        if (!finite)
            lines.Note(NotFiniteRead(WordOf(i, what), words[i]));
    }
    return true;
}

int32_t SaveWordInt(const SaveWords& words, std::size_t index)
{
    return index < words.size() ? ReadSaveInt32(words[index]).value_or(0) : 0;
}

float SaveWordFloat(const SaveWords& words, std::size_t index)
{
    return index < words.size() ? ReadSaveFloat(words[index]).value_or(0.0f) : 0.0f;
}

bool SaveWordSet(const SaveWords& words, std::size_t index)
{
    return SaveWordInt(words, index) != 0;
}

std::string SaveVariableLine(const std::string& name, const std::string& value)
{
    return QuoteSavedText(name) + " " + QuoteSavedText(value);
}

std::pair<std::string, std::string> ReadSaveVariableLine(const std::string& line)
{
    SaveWords words = SplitSavedLine(line);
    // A missing value becomes an empty string, and words after the second are dropped.
    words.resize(std::max<std::size_t>(words.size(), 2));
    return {std::move(words[0]), std::move(words[1])};
}

bool ReadSaveVariableLines(SaveLines& lines, uint64_t count, SavedVariables& variables, const std::string& what)
{
    variables.clear();
    std::string line;
    // The list grows only as lines are really read, so a count far too large ends in a refusal at
    // the end of the file and not in a huge allocation.
    for (uint64_t i = 0; i < count; ++i) {
        const std::string entry = "entry " + std::to_string(i + 1) + " of the " + std::to_string(count) + " " + what;
        if (!lines.Next(line, entry))
            return false;
        // Every writer put a space between the name and the value: a line without one is of
        // another kind, which a count too large takes for a variable.
        if (line.find(' ') == std::string::npos)
            return lines.Refuse(entry + " (a name and a value)", line);
        variables.push_back(ReadSaveVariableLine(line));
    }
    return true;
}
