#include <cmath>
#include <tuple>

#include "core/text/tokenize.h"
#include "core/vars/numbers.h"
#include "script/script_engine.h"

namespace {
std::vector<std::string> SplitAt(const std::string& text, char delimiter)
{
    const Tokens words = Tokenize(text, delimiter);
    return {words.begin(), words.end()};
}

struct CompoundForm {
    const char* op;
    float (*apply)(float old, float rhs);
};

constexpr CompoundForm kCompoundForms[] = {
    {"+=", [](float old, float rhs) { return old + rhs; }},
    {"-=", [](float old, float rhs) { return old - rhs; }},
    {"*=", [](float old, float rhs) { return old * rhs; }},
    {"/=", [](float old, float rhs) { return old / rhs; }},
    {"%=", [](float old, float rhs) { return std::fmod(old, rhs); }},
};

constexpr const char* kTemporary = "internal.temp01";
}  // namespace

void ScriptEngine::RunAssignment(const std::string& word, const std::vector<std::string>& arguments)
{
    // Every compound form holds "=": a word without one ("x++", "x") skips their tests.
    const bool hasEquals = word.find('=') != std::string::npos;
    for (const CompoundForm& form : kCompoundForms) {
        if (!hasEquals || word.find(form.op) == std::string::npos)
            continue;
        std::vector<std::string> parts = SplitAt(word, '=');
        if (parts.size() < 2)
            return;
        if (!parts[0].empty())
            parts[0].pop_back();  // the operator's first character
        ExpandAssignment(parts);
        const float old = TextToFloat(GetVariable(parts[0]));
        // The right-hand side may be a value function or a reference, so it is evaluated first.
        Evaluate(kTemporary, parts[1]);
        const float rhs = TextToFloat(GetVariable(kTemporary));
        Evaluate(parts[0], FloatToText(form.apply(old, rhs), 10));
        return;
    }
    for (const auto& [op, delimiter, step] : {std::tuple{"--", '-', -1.0f}, std::tuple{"++", '+', 1.0f}}) {
        if (word.find(op) == std::string::npos)
            continue;
        std::vector<std::string> parts = SplitAt(word, delimiter);
        if (parts.size() < 2)
            return;
        ExpandAssignment(parts);
        Evaluate(parts[0], FloatToText(TextToFloat(GetVariable(parts[0])) + step, 10));
        return;
    }
    std::string text = word;
    if (!hasEquals) {
        // "x = 5": the line's words joined without their spaces.
        for (const std::string& argument : arguments)
            text += argument;
    }
    std::vector<std::string> parts = SplitAt(text, '=');
    if (parts.size() < 2)
        return;
    ExpandAssignment(parts);
    Evaluate(parts[0], parts[1]);
}
