#pragma once
// The number forms of a saved game, written and read in one place: every writer of a save puts its
// floats through FiniteSaveWord, and every reader asks here what a field holds and what a refusal
// says. A field without a number of its form is damage and refuses the whole file before the load
// changes anything. A float that is not finite is no damage but the game's own arithmetic (a
// script's 0/0): the writer keeps 0 instead, and a file that holds one all the same (written before
// that) reads it as 0, both with a line in the log.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Ten decimals, trailing zeros and a trailing point removed: 2.5, 100, -1.
std::string SaveNumber(float value);
// The stream's default float output: at most six significant digits (0.333333, 2.5e+06, 384).
std::string SaveStreamFloat(float value);
// A float word as the file gets it, from either form above: one that holds no finite number is
// written 0, with the line "Saved game: <field> is "nan", no finite number; 0 is saved" in the log,
// so that the file stays loadable. The line writer (JoinSaveWords) calls it for every float word.
std::string FiniteSaveWord(const std::string& word, const std::string& field);
std::string SaveFlag(bool value);
std::string SaveInteger(int64_t value);
std::string SaveUnsigned(uint64_t value);

// Base 10 after leading spaces and a sign, up to the first other character ("12.75" gives 12);
// none without a digit or beyond 64 bits.
std::optional<int64_t> ReadSaveInteger(std::string_view text);
// A field the game keeps in 32 bits: read as above, held at the 32-bit ends.
std::optional<int32_t> ReadSaveInt32(std::string_view text);
// The count of the entries that follow: decimal digits and nothing else, as every writer of the
// file gave it. A line that holds anything more is no count but a line of another kind, read as a
// count when a count before it did not match the lines it counts.
std::optional<uint64_t> ReadSaveCount(std::string_view text);
// Automatic base ("0x" hexadecimal, a leading "0" octal) as the object-number line is read;
// none without a digit, with a minus sign (the standard conversion would wrap "-5" to 2^64 - 5) or
// beyond 64 bits.
std::optional<uint64_t> ReadSaveUnsigned(std::string_view text);
// Decimal or exponent notation up to the first other character; none without a number. Nan, an
// infinity and a number beyond a float's range read as 0 with `finite` (when given) false. A value
// too small for a float reads as the denormal or 0 it rounds to.
std::optional<float> ReadSaveFloat(std::string_view text, bool* finite = nullptr);

// The forms of a line's words, one letter each: 'i' a whole number, 'u' an unsigned 64-bit whole
// number, 'f' a float; any other letter is a text, which every word fits.
// Whether the word fits its form; `finite` as ReadSaveFloat gives it for a float.
bool FitsSaveForm(std::string_view word, char form, bool* finite = nullptr);
// What a refusal says a word of the form must hold: "an integer", "a number".
std::string SaveFormExpected(char form);

// How the log names a word of a line: "word 3 of the player line", from the word's index.
std::string WordOf(std::size_t index, const std::string& what);

// The log lines of a float field that holds no finite number, naming the field: "<field> holds
// "inf", no finite number; 0 is used" as a save is read, "... is "inf", ...; 0 is saved" as written.
std::string NotFiniteRead(const std::string& field, std::string_view text);
std::string NotFiniteWritten(const std::string& field, std::string_view text);
