#pragma once
// Number tokens of scripts and frame actions: a number text or a "$" variable.
#include <array>
#include <string>
#include <string_view>

#include "script/variables.h"

// "$name" reads the variable name (a missing one gives 0); any other token is a number text.
float EvaluateNumber(VariableTable* locals, std::string_view token);

// EvaluateNumber of three consecutive tokens: x, y, z.
std::array<float, 3> ParseVector3(const std::string* tokens, VariableTable* locals);
