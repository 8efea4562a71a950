#pragma once
// Small byte filters of the loaders and script commands.
#include <string>
#include <string_view>

std::string RemoveChar(std::string_view text, char c);
// Drops the bytes 0xFD, 0xAB, 0xEE, 0xFE (debug-heap fill) and carriage returns from a path.
std::string StripGarbage(std::string_view text);
// Removes leading and trailing carriage returns, tabs and spaces.
std::string Trim(std::string_view text);
// Removes every trailing byte that is one of `bytes`.
std::string TrimEnd(std::string_view text, std::string_view bytes);
std::string RemoveCR(std::string_view text);
void RemoveCRInPlace(std::string& text);
bool EndsWith(std::string_view text, std::string_view suffix);
