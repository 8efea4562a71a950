#pragma once
// Typing a line into a level's console in end-to-end tests (the game started with "-console").
#include <gtest/gtest.h>

#include <string>

// Opens the console (its key held until its bar shows), types the line (letters, digits, blanks
// and ";") with each key held until the level's loop script has printed frames (kPrintFrame, into
// `output`), then holds Return until the console has closed to run it.
::testing::AssertionResult EnterConsoleLine(const std::string& window, const std::string& line,
                                            const std::string& output);
