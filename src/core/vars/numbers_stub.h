// Least number conversion the world state's level transition needs.
#pragma once

#include <string>

// The leading number of the text; a text that holds none logs a script error and gives 0.
float TextToFloat(const std::string& text);
