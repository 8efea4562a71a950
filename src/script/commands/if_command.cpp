#include <cmath>

#include "core/vars/numbers.h"
#include "script/commands/block_scan.h"
#include "script/commands/command_conventions.h"
#include "script/commands/flow_commands.h"
#include "script/script_engine.h"

// The "if" line ran just before the position. Without its own "{" the next line is taken to be the
// "{" alone, so the scan starts one line further on. After the closing line the script goes on; past
// the last line it finishes at its next step.
int32_t FalseBlockExit(const Script& script)
{
    const auto count = static_cast<int32_t>(script.lines.size());
    const int32_t ifLine = script.nextLine - 1;
    const bool opensItself = ifLine >= 0 && ifLine < count && OpensBlock(script.lines[static_cast<size_t>(ifLine)]);
    const int32_t end = FindBlockEnd(script.lines, opensItself ? script.nextLine : script.nextLine + 1);
    return end < 0 ? count : end + 1;
}

// Read by its characters: every line of a loop compares, and the operator is a word or two long.
ConditionOperator ConditionOperatorOf(const std::string& op)
{
    using Operator = ConditionOperator;
    if (op.size() == 1)
        return op[0] == '>' ? Operator::Above : op[0] == '<' ? Operator::Below : Operator::Unknown;
    if (op.size() == 3)
        return op == "!~=" ? Operator::Far : Operator::Unknown;
    if (op.size() != 2 || op[1] != '=')
        return Operator::Unknown;
    switch (op[0]) {
        case '=':
            return Operator::Same;
        case '!':
            return Operator::Different;
        case '>':
            return Operator::AtLeast;
        case '<':
            return Operator::AtMost;
        case '~':
            return Operator::Near;
        default:
            return Operator::Unknown;
    }
}

bool ConditionHolds(const std::string& left, const std::string& op, const std::string& right)
{
    using Operator = ConditionOperator;
    const Operator which = ConditionOperatorOf(op);
    if (which == Operator::Same)
        return left == right;
    if (which == Operator::Different)
        return left != right;
    if (which == Operator::Unknown)
        return false;
    const float a = TextToFloat(left);
    const float b = TextToFloat(right);
    return NumbersCompare(which, a, b);
}

void ReportUnknownConditionOperator(const std::string& op)
{
    ReportScriptErrorOnce("'" + op + "' is no 'if' operator; the condition is never true");
}

int32_t CmdIf(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.size() < 3)
        return NotEnoughParameters("if");
    if (ConditionOperatorOf(arguments[1]) == ConditionOperator::Unknown)
        ReportUnknownConditionOperator(arguments[1]);
    if (ConditionHolds(arguments[0], arguments[1], arguments[2]))
        return 1;
    if (Script* script = engine.FindScript(engine.currentScript))
        script->nextLine = FalseBlockExit(*script);
    return 1;
}

int32_t CmdCloseBrace(ScriptEngine& engine, std::vector<std::string>& arguments)
{
    engine.continueRunning = true;
    if (arguments.size() < 2 || arguments[0] != "else")
        return 1;
    Script* script = engine.FindScript(engine.currentScript);
    if (!script)
        return 1;
    const auto count = static_cast<int32_t>(script->lines.size());
    if (script->nextLine >= count)
        return 1;
    // The closing line runs itself next: a plain "}" does nothing, a further "} else {" skips its block.
    const int32_t end = FindBlockEnd(script->lines, script->nextLine);
    script->nextLine = end < 0 ? count - 1 : end;
    return 1;
}
