#pragma once
// The fields of the "object" and "controller" lines of a saved scene, and the checks that let
// the save reader refuse a damaged line before it makes or changes anything. Their numbers are
// read as every number of a save is (save_numbers.h).
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/save/save_numbers.h"

// A whole line is a valid "object" line: at least the nine words up to the pointer state and the
// numbers readable. `notFinite`, when given, receives the indexes of the words whose float holds no
// finite number: they read as 0.
bool IsVNObjectLine(const std::string& line, std::vector<std::size_t>* notFinite = nullptr);
// Likewise for a "controller" line of one of the types a save holds ("FADE", "MOVE", "BUTTON",
// "CAREA", "LABEL"), with that type's fields. The timed speed refuses negative values (it would run
// backwards forever); a label's character size lies within 0 to kMaxLabelCharacterSize.
bool IsVNControllerLine(const std::string& line, std::vector<std::size_t>* notFinite = nullptr);
// Word 1 of a line: the type word of a controller line.
std::string VNControllerTypeWord(const std::string& line);

// How the save's log lines name an object and a component of a scene: scene object "Door", the
// MOVE component of scene object "Door".
std::string SceneObjectWhat(const std::string& name);
std::string SceneComponentWhat(const std::string& typeWord, const std::string& objectName);

// A name, path or argument as one word of a save line, quoted when it holds blanks, quotes, "#" or
// control bytes (a script may name an object "Side Door"), read back whole by SplitSavedLine.
std::string SaveWord(const std::string& text);

// Readers of words a check has accepted: a whole number held at the 32-bit ends, a float that is not
// finite as 0.
int32_t ReadWhole(const std::string& word);
float ReadDecimal(const std::string& word);

// How many words of a split line are fields: the empty word that a final blank leaves is not one.
std::size_t FieldWordCount(const std::vector<std::string>& words);
