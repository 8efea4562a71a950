/*
 * Goes through a script block and adds a note for each number that will be read as 0; it refuses
 * nothing and leaves the lines as they are.
 */
#include "frontend/save/script_block_check.h"

#include <algorithm>

#include "core/text/log.h"
#include "core/text/saved_text.h"
#include "frontend/save/save_numbers.h"

void CheckScriptBlock(const std::vector<std::string>& lines, int64_t firstLine, std::vector<std::string>& notes)
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::vector<std::string> words = SplitSavedLine(lines[i]);
        const std::string& word = words[0];
        if (word != "index" && word != "return" && word != "timeout")
            continue;
        words.resize(std::max<std::size_t>(words.size(), 2));
        const std::string field = WordOf(1, "the script's " + word + " line");
        // The first line has i 0 and is firstLine itself, so with firstLine 10 the third line is
        // reported as 12.
        const std::string at = "line " + std::to_string(firstLine + static_cast<int64_t>(i)) + ": ";
        bool finite = true;
        // A word that is no number and a number that is not finite get different notes, and one
        // line gets at most one of them.
        if (!ReadSaveFloat(words[1], &finite))
            notes.push_back(at + field + " holds \"" + EscapedForLog(words[1]) + "\", no number; 0 is used");
        else if (!finite)
            notes.push_back(at + NotFiniteRead(field, words[1]));
    }
}
