#pragma once
// The names of the save files: "Saves/Slot" followed by a slot word ("1" to "8", "Quick", "Auto")
// and ".save". A slot word may come from a script, so it is checked before it becomes a path.
#include <string>
#include <string_view>

// False for a word holding "/", "\" or a zero byte: the file would lie outside "Saves/" (or the
// path would end early at the zero byte).
bool IsValidSlotWord(std::string_view word);

// "Saves/Slot" + word + ".save"; check the word first.
std::string SlotSavePath(std::string_view word);
