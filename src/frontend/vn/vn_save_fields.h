#pragma once
// The fields of the "object" and "controller" lines of a saved scene, and the checks that let
// the save reader refuse a damaged line before it makes or changes anything.
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/save/save_numbers.h"

// A whole line is a valid "object" line: at least the nine words up to the pointer state and the
// numbers readable.
bool IsVNObjectLine(const std::string& line);
// Likewise for a "controller" line of one of the types a save holds ("FADE", "MOVE", "BUTTON",
// "CAREA", "LABEL"), with that type's fields. Decimal fields refuse "nan" (a timed component
// would never end); the timed speed refuses negative values (it would run backwards forever); a
// label's character size lies within 0 to kMaxLabelCharacterSize.
bool IsVNControllerLine(const std::string& line);
// Word 1 of a line: the type word of a controller line.
std::string VNControllerTypeWord(const std::string& line);

// A name, path or argument as one word of a save line, quoted when it holds blanks, quotes, "#" or
// control bytes (a script may name an object "Side Door"), read back whole by SplitSavedLine.
std::string SaveWord(const std::string& text);

// Readers of words a check has accepted.
int32_t ReadWhole(const std::string& word);
float ReadDecimal(const std::string& word);

// How many words of a split line are fields: the empty word that a final blank leaves is not one.
std::size_t FieldWordCount(const std::vector<std::string>& words);
