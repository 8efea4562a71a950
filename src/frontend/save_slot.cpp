/*
 * Tests a slot word for forbidden characters and joins it into the path of a save file.
 */
#include "frontend/save_slot.h"

bool IsValidSlotWord(std::string_view word)
{
    // The length 3 is given because a plain literal would end at the zero byte and leave it out of
    // the search.
    return word.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string SlotSavePath(std::string_view word)
{
    return "Saves/Slot" + std::string(word) + ".save";
}
