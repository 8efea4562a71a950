/*
 * Turns script tokens into floats, fetching "$" words from the variables first.
 */
#include "script/evaluate_number.h"

#include "core/vars/numbers.h"

float EvaluateNumber(VariableTable* locals, std::string_view token)
{
    // A lone "$" has no name and is parsed as number text.
    if (token.size() > 1 && token[0] == '$')
        return TextToFloat(GetVariable(locals, std::string(token.substr(1))));
    return TextToFloat(token);
}

std::array<float, 3> ParseVector3(const std::string* tokens, VariableTable* locals)
{
    return {EvaluateNumber(locals, tokens[0]), EvaluateNumber(locals, tokens[1]), EvaluateNumber(locals, tokens[2])};
}
