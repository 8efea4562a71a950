#pragma once
// Numbers as the command handlers take them. A whole number argument is TextToInt of its text
// (rounded down, held at the 32-bit ends). A colour channel is the low 8 bits of the command's whole
// number, as a byte store keeps it: 300 gives 44, -1 gives 255. The float is cut to a whole number
// first (toward zero or down, as the command says), held at the 32-bit ends, so 1e12 or NaN give a
// defined byte instead of the undefined result of a plain cast.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

std::uint8_t TruncatedByte(float value);
std::uint8_t FlooredByte(float value);

// True when every value is finite. Otherwise the script error "Invalid number specified with
// '<words>' command" and false: a command refuses such values rather than placing, turning or
// scaling anything by infinity or NaN.
bool AllFinite(std::span<const float> values, const std::string& words);
bool AllFinite(std::initializer_list<float> values, const std::string& words);
// The same for words a command keeps as text to read later (a scene's places, a weapon value): each
// that reads as a number must read as a finite one. A word that is no number passes; the command
// says so its own way when it reads it.
bool AllFiniteWords(std::initializer_list<std::string> words, const std::string& command);

// The script error "Invalid number specified with '<words>' command" for a value the command
// cannot take; returns 0, the status of a refusal.
int32_t RefuseNumber(const std::string& words);
