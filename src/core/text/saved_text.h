#pragma once
// Texts kept in saved games and in "Saves/db.txt": names, paths, values and scene texts, each one
// word of a line (or a line of its own) that gives back any byte string but NUL.
//
// A text without blanks, control bytes, double quotes, backslashes and "#" is written as it is. Any
// other is written \"...": a backslash, then the text in double quotes, in which a backslash, a
// double quote, a line feed and a carriage return are written \\, \", \n and \r and every other
// byte stands as it is ("#" too). Files written before this form hold texts as the word splitter
// of the scripts reads them (Tokenize: "#" a line feed, plain double quotes group words), and such
// words are still read that way: no older writer put a backslash before a word.
#include <string>
#include <string_view>
#include <vector>

struct SavedWord {
    std::string text;
    bool escaped = false;  // written in the \"..." form: older files' conventions do not apply
};

// The text as one word of a line.
std::string QuoteSavedText(std::string_view text);
// The same, also for a text that needs no quoting: a line of its own that must not read as a
// keyword of the file ("end" closing a block).
std::string QuoteSavedTextAlways(std::string_view text);

// The words of a line split at single spaces. There is always at least one word.
std::vector<SavedWord> SplitSavedWords(std::string_view line);
std::vector<std::string> SplitSavedLine(std::string_view line);
// A text written as a line of its own: the \"..." form read back, any other line as it stands.
std::string ReadSavedTextLine(std::string_view line);
