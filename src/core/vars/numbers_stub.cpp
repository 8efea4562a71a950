/*
 * Converts the number at the start of a text with strtof: "12abc" gives 12, "abc" logs and gives
 * 0.
 */
#include "core/vars/numbers_stub.h"

#include <cstdlib>

#include "core/text/log.h"

float TextToFloat(const std::string& text)
{
    const char* start = text.c_str();
    char* end = nullptr;
    float value = std::strtof(start, &end);
    if (end == start) {
        Log("[Script/FSM Error] Failed to convert '" + text + "' to a number\n");
        return 0.0f;
    }
    return value;
}
