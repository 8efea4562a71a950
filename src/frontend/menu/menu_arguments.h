// How the menu script's commands read their words.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

// A line with too few words fails as a number that is no number does: the script engine reports
// it and nothing is made.
inline void RequireArguments(const std::vector<std::string>& arguments, std::size_t count, const char* command)
{
    if (arguments.size() < count)
        throw std::invalid_argument(std::string(command) + " takes " + std::to_string(count) + " arguments");
}

// The standard whole-number conversion: leading spaces and a sign, digits, the rest ignored; it
// throws for no number and for one outside 32 bits.
inline int32_t WholeNumber(const std::string& word)
{
    return std::stoi(word);
}
