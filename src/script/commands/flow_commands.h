#pragma once
// The flow commands of the script language: "print", "if" with "}" and "} else {", "call" and
// "end", "pause" and "halt". Each handler acts on the running script, looked up anew by the
// engine's current script name; while a line runs its position already points past it.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;
struct Script;

// The first argument and a line end on standard output, flushed (a pipe reader sees it at once);
// without an argument an empty line.
int32_t CmdPrint(ScriptEngine& engine, std::vector<std::string>& arguments);
// "if A OP B": a false condition skips the block that follows. Under three arguments the error is
// logged and the block runs.
int32_t CmdIf(ScriptEngine& engine, std::vector<std::string>& arguments);
// "}" does nothing; "} else {" is reached only after the block before it ran, so it skips its own.
int32_t CmdCloseBrace(ScriptEngine& engine, std::vector<std::string>& arguments);
// "call NAME ARG...": jumps to the procedure, keeping the way back; the arguments become the
// script's "_parameter1", "_parameter2", ... variables.
int32_t CmdCall(ScriptEngine& engine, std::vector<std::string>& arguments);
// Returns to the line after the last "call"; without one the script goes on.
int32_t CmdEnd(ScriptEngine& engine, std::vector<std::string>& arguments);
// The script waits until something runs it again.
int32_t CmdPause(ScriptEngine& engine, std::vector<std::string>& arguments);
// The script stops on this line for good (a loop script is not stopped).
int32_t CmdHalt(ScriptEngine& engine, std::vector<std::string>& arguments);

// "if" OP: "==" and "!=" compare the texts; ">=", "<=", ">", "<", "~=" (closer than 0.0001) and
// "!~=" compare numbers; any other operator is never true.
bool ConditionHolds(const std::string& left, const std::string& op, const std::string& right);
// The same in pieces, for a line that keeps its operator and numbers read: the operator's
// comparison, and a numeric one's result on the two numbers (never true for the others).
enum class ConditionOperator : uint8_t { Same, Different, AtLeast, AtMost, Above, Below, Near, Far, Unknown };
ConditionOperator ConditionOperatorOf(const std::string& op);
// Once per line (a loop compares every pass): the operator is none of the above.
void ReportUnknownConditionOperator(const std::string& op);
// Inline: a loop's compare runs it on every pass.
inline bool NumbersCompare(ConditionOperator which, float a, float b)
{
    using Operator = ConditionOperator;
    switch (which) {
        case Operator::AtLeast:
            return a >= b;
        case Operator::AtMost:
            return a <= b;
        case Operator::Above:
            return a > b;
        case Operator::Below:
            return a < b;
        case Operator::Near:
            return std::fabs(a - b) < 0.0001f;
        case Operator::Far:
            return std::fabs(a - b) > 0.0001f;
        default:
            return false;
    }
}

// Where a false "if" sends the script, its line just run (the position is past it): after the
// block's closing line, or past the last line when the block is not closed.
int32_t FalseBlockExit(const Script& script);

void RegisterFlowCommands(ScriptEngine& engine);
