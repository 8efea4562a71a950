#pragma once
// Numbers as scripts, frame actions, the menu and saves exchange them: as text.
#include <string>
#include <string_view>

// Fixed notation with the given count of decimals, then trailing zeros and a trailing point
// removed: FloatToText(3.0f, 10) is "3", FloatToText(0.1f, 10) is "0.1000000015".
std::string FloatToText(float value, int precision);

// The standard conversion (leading space skipped, sign, decimal or hexadecimal, exponent, "inf",
// "nan"; trailing text ignored). A text with no number, or one beyond a 32-bit float, logs
// "[Script/FSM Error] Failed to convert '<text>' to a number" and gives 0 with ok false.
float TextToFloat(std::string_view text, bool* ok = nullptr);

// TextToFloat without its log line, for readers that name the problem with their own file and line:
// false, with value 0, where TextToFloat would log.
bool ReadNumberText(std::string_view text, float& value);

// TextToFloat's quick exact case, without a log line: "123" or "-45" (up to nine digits, so the
// float is the nearest to the integer, as the standard conversion gives); false for any other text.
bool ReadPlainWhole(std::string_view text, float& value);

// A layer above may follow that error with a line of its own saying where the text stood (the
// script engine names the script line being run); null installs none.
using NumberErrorFollower = void (*)(std::string_view text);
void SetNumberErrorFollower(NumberErrorFollower follower);

// TextToFloat rounded towards minus infinity; held at the ends of the 32-bit range, and 0 for nan.
int TextToInt(std::string_view text, bool* ok = nullptr);
