#pragma once
// The one-call value functions of script assignments: "RANDOM(1,10)", "SIN($a)", "CLAMP(x,0,3)".
#include <string>

#include "script/variables.h"

// When value begins with one of the function names (upper case, with its "("), the result as
// FloatToText text with ten decimals, in single precision; false for any other value. The
// arguments between the name and the last character split at ","; each is a number or a "$"
// variable read through locals; missing ones count as 0.
bool EvaluateValueFunction(const std::string& value, VariableTable* locals, std::string& result);
