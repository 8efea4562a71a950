#include "script/prepared_quick_lines.h"

// The digits of a counter whose last digit rolls over (a "9" going up, a "0" going down) moved on,
// in the memo and in the variable holding the same text: false, with nothing done, when the count
// of digits would change (all of them roll over, or a first "1" goes down).
[[gnu::noinline]] bool CarryOn(NumberMemo& memo, bool up, std::string& value)
{
    const char rolls = up ? '9' : '0';
    const size_t size = memo.size;
    size_t at = size - 1;
    while (at > 0 && memo.text[at] == rolls)
        --at;
    const char moves = memo.text[at];
    if (moves < '0' || moves > '9' || moves == rolls || (!up && at == 0 && moves == '1' && size > 1))
        return false;
    value[at] = memo.text[at] = static_cast<char>(moves + (up ? 1 : -1));
    for (size_t i = at + 1; i < size; ++i)
        value[i] = memo.text[i] = up ? '0' : '9';
    return true;
}

// The fuller ways of a counter and a compare, apart from the run so that its usual way keeps its
// values in registers: with the record's position moved past the line, as a step moves it.
int32_t PreparedLineRunner::CountInFull(ScriptEngine& engine, Script& script, size_t index, PreparedLine& line,
                                        PendingName& pending)
{
    pending.Settle(engine);
    const ReportedLine reported(script, index);
    try {
        RunCounter(engine, line, engine.runState_->quickWrite);
    } catch (...) {
        ReportCriticalError(line.word, line.arguments);
        return 0;
    }
    engine.continueRunning = true;
    return 1;
}

int32_t PreparedLineRunner::CompareInFull(ScriptEngine& engine, Script& script, size_t index, PreparedLine& line,
                                          Script* current, PendingName& pending)
{
    pending.Settle(engine);
    const ReportedLine reported(script, index);
    if (!Compare(engine, script, index, line, engine.runState_->quickRead, current)) {
        script.nextLine = static_cast<int32_t>(index);
        return -1;
    }
    return 1;
}
