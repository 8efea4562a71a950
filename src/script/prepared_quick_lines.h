#pragma once
// A loop script's quick run: its lines that need no words expanded run in place, one after another,
// without the step each line takes otherwise. Inline in the engine's Run, its one caller, as a loop
// script runs once a frame and its run is often a few lines: a call per line or per run would cost
// as much as the lines.
#include "core/vars/save_database.h"
#include "frontend/game_state_vn.h"
#include "script/prepared_line.h"
#include "script/tables_in_scope.h"

// The digits of a counter whose last digit rolls over (a "9" going up, a "0" going down) moved on,
// in the memo and in the variable holding the same text: false, with nothing done, when the count
// of digits would change (all of them roll over, or a first "1" goes down).
[[gnu::noinline]] bool CarryOn(NumberMemo& memo, bool up, std::string& value);

// An increment whose variable still holds the digits it wrote last, when its count of digits stays:
// the digits that move (the last, and those a carry or a borrow reaches) moved in place, in the
// variable and in the number read. False, with nothing done, for anything else (the increment then
// runs in full). Throws nothing.
[[gnu::always_inline]] inline bool BumpCounter(ScriptRunState& state, PreparedLine& line, ScopeId scope)
{
    // 2^24: every whole number up to it is a float. Past it a step of one, up or down, rounds to
    // a float that may be where the count was, or two away, while the digits would move by one.
    constexpr float kLastExact = 16777216.0f;
    std::string* slot = line.write.value;
    NumberMemo& memo = line.number;
    const size_t size = memo.size;
    if (!memo.counted || !slot || line.read.value != slot || line.write.seen != scope || line.read.seen != scope
        || slot->size() != size) [[unlikely]]
        return false;
    const bool up = line.up;
    if (memo.number >= kLastExact || !SameBytes(memo.text, slot->data(), size)) [[unlikely]]
        return false;
    const char rolls = up ? '9' : '0';  // the digit that rolls over to the next
    const char last = memo.text[size - 1];
    if (last != rolls && last >= '0' && last <= '9') [[likely]] {
        (*slot)[size - 1] = memo.text[size - 1] = static_cast<char>(last + (up ? 1 : -1));
    } else if (!CarryOn(memo, up, *slot)) {
        return false;
    }
    memo.number += line.step;
    if (line.write.table == state.quickWrite.persistent)
        NoteDatabaseChanged();
    if (!line.linked)
        state.KeepStepped(slot, memo);
    return true;
}

// The number a compared word reads as, when it is known without reading a text: a whole number
// written out, or a whole name's value that an increment or an earlier compare read. None otherwise.
[[gnu::always_inline]] inline const float* KnownNumber(const ScriptRunState& state, const ConditionSide& side,
                                                       ScopeId scope)
{
    if (side.form == SideForm::Number)
        return &side.number;
    const ReferenceMemo* reference = side.reference;  // none: no reference, or not linked
    if (!reference || reference->seen != scope || !reference->value || reference->length != side.wholeLength)
        return nullptr;
    const std::string& text = *reference->value;
    if (side.counter && side.counter->Holds(text))
        return &side.counter->number;
    if (const float* stepped = state.SteppedNumberOf(reference->value, text))
        return stepped;
    return side.memo.Holds(text) ? &side.memo.number : nullptr;
}

// An "if" that compares numbers both known so: true, with holds set, when so.
[[gnu::always_inline]] inline bool CompareKnownNumbers(const ScriptRunState& state, const PreparedLine& line,
                                                       ScopeId scope, bool& holds)
{
    const PreparedCondition& condition = *line.condition;
    if (condition.op == ConditionOperator::Same || condition.op == ConditionOperator::Different)
        return false;
    const float* left = KnownNumber(state, condition.sides[0], scope);
    const float* right = left ? KnownNumber(state, condition.sides[1], scope) : nullptr;
    if (!right)
        return false;
    holds = NumbersCompare(condition.op, *left, *right);
    return true;
}

// The line's source number set while a step that may report runs (the quick steps report nothing).
class ReportedLine {
public:
    ReportedLine(const Script& script, size_t index) { CurrentScriptLine = script.sourceLines[index]; }
    ~ReportedLine() { CurrentScriptLine = -1; }
    ReportedLine(const ReportedLine&) = delete;
    ReportedLine& operator=(const ReportedLine&) = delete;
};

// The quick run's tables seen again when a line changed a table's layout (their numbers with them).
[[gnu::always_inline]] inline void SeeLayout(ScriptRunState& state)
{
    const uint64_t stamp = TableLayoutStamp();
    if (stamp != state.quickWrite.stamp) [[unlikely]] {
        VariableScopeKey key = state.quickWrite;
        key.stamp = stamp;
        state.SeeQuickScope(key);
    }
}

// Inline in the run, as a call per line would cost as much as the line. The run keeps the script's
// position in a local while its lines run (a store through the record after every line would be
// read back after every variable written); the fuller ways, which read and move the record's
// position, get it brought up to date first. The line's number is set for the steps that may report.
[[gnu::always_inline]] inline int32_t PreparedLineRunner::RunQuickLine(ScriptEngine& engine, ScriptRunState& state,
                                                                       Script& script, int32_t& position,
                                                                       PreparedLine& line, Script* current,
                                                                       PendingName& pending)
{
    // The line's index is worked out again where a fuller way needs it (position is still on the
    // line there): kept from here, it would be stored aside for every line.
    switch (line.quick) {
        case QuickForm::Nothing:
            engine.continueRunning = true;
            ++position;
            return 1;
        case QuickForm::Counter: {
            SeeLayout(state);
            if (BumpCounter(state, line, state.quickWrite.id)) {
                engine.continueRunning = true;
                ++position;
                return 1;
            }
            script.nextLine = position + 1;
            const int32_t status = CountInFull(engine, script, static_cast<size_t>(position), line, pending);
            position = script.nextLine;
            return status;
        }
        case QuickForm::Call: {
            // As the command does when it finds the procedure and has room for the call; it reports
            // the other cases.
            if (current != &script)
                return -1;
            const auto procedure = script.procedures.find(line.words[0].text);
            if (procedure == script.procedures.end() || script.callStack.size() >= kDeepestCallStack)
                return -1;
            engine.continueRunning = true;
            try {
                script.callStack.push_back(position + 1);
            } catch (...) {
                script.nextLine = position + 1;
                pending.Settle(engine);
                const ReportedLine reported(script, static_cast<size_t>(position));
                ReportCriticalError(line.word, line.arguments);
                ++position;
                return 0;
            }
            position = procedure->second;
            return 1;
        }
        case QuickForm::End:
            engine.continueRunning = true;
            ++position;
            if (current && !current->callStack.empty()) {
                if (current == &script)
                    position = current->callStack.back();
                else
                    current->nextLine = current->callStack.back();
                current->callStack.pop_back();
            }
            return 1;
        case QuickForm::None:
            return -2;
        case QuickForm::Condition: {
            SeeLayout(state);
            bool holds = false;
            if (current == &script && line.condition->falseExit >= 0
                && CompareKnownNumbers(state, line, state.quickRead.id, holds)) {
                engine.continueRunning = true;
                position = holds ? position + 1 : line.condition->falseExit;
                return 1;
            }
            script.nextLine = position + 1;
            const int32_t status = CompareInFull(engine, script, static_cast<size_t>(position), line, current, pending);
            position = script.nextLine;
            return status;
        }
    }
    __builtin_unreachable();
}

[[gnu::always_inline]] inline int64_t PreparedLineRunner::RunQuickLines(ScriptEngine& engine, Script& script,
                                                                        int64_t budget, int32_t& status,
                                                                        Script* knownCurrent, PendingName& pending)
{
    // The lines are stepped as Script::Step steps them, which runs them through gScriptEngine.
    if (gScriptEngine != &engine)
        return 0;
    PreparedLine* const lines = Prepared(engine, script).lines.data();
    const size_t runnable = script.RunnableLines();
    // A position below 0 reads as one beyond every line, as Script::Step reads it.
    const auto beyond = [runnable](int32_t at) { return static_cast<size_t>(static_cast<uint32_t>(at)) >= runnable; };
    int32_t position = script.nextLine;
    const QuickForm first = beyond(position) ? QuickForm::None : lines[position].quick;
    if (first == QuickForm::None && !beyond(position))
        return 0;  // stepped the usual way

    // Quick lines change no script and no table in scope, only the layout of a table they add a name
    // to: the tables are seen once and the layout count read again for each line that uses them.
    Script* const current = knownCurrent ? knownCurrent : Find(engine, engine.currentScript);
    ScriptRunState& state = *engine.runState_;
    SeeQuickTables(state, engine, current, pending.name != nullptr);
    int64_t left = budget;  // counted down, so that one value stands for both
    int32_t last = status;
    // A run mostly starts on the "__DUMMY__" line a loaded script opens with, passed over here as
    // the dispatch below would pass it, at a smaller cost.
    if (first == QuickForm::Nothing && left > 0) {
        engine.continueRunning = true;
        ++position;
        --left;
        last = 1;
    }
    while (left > 0) {
        if (beyond(position)) {
            if (left < budget)
                CurrentScriptLine = -1;  // as after any line stepped
            // Script::EndRun, inline: the engine's Run clears its current script and locals on the
            // status 2 that comes back.
            script.nextLine = 0;
            status = 2;
            return budget - left + 1;
        }
        const int32_t lineStatus = RunQuickLine(engine, state, script, position, lines[position], current, pending);
        if (lineStatus < 0) {
            // Its words must be expanded (or it has no quick form): the line is stepped the usual way.
            if (lineStatus == -1)
                CurrentScriptLine = -1;
            break;
        }
        last = lineStatus;
        --left;
    }
    script.nextLine = position;
    if (left < budget)
        CurrentScriptLine = -1;
    status = last;
    return budget - left;
}

[[gnu::always_inline]] inline int32_t PreparedLineRunner::RunLoopLines(ScriptEngine& engine, Script& script,
                                                                       PendingName pending)
{
    // "pause" and "halt" do not stop a loop script; the text box and the waits do. The first line
    // runs whatever they say.
    const auto held = [&engine] {
        return (VNState && VNState->textBoxShown) || engine.waitTimer > 0.0f || engine.waitForVideo;
    };
    int32_t status = 1;
    int64_t lines = 0;
    // The engine's Run found the script by the current name, until a stepped line changes either.
    Script* knownCurrent = &script;
    for (;;) {
        if (lines > 0) {
            if (status == 2 || held())
                break;
            if (lines >= kMostScriptLinesInOneFrame) {
                // Cut like an end, with its position kept: the next run goes on from there.
                pending.Settle(engine);
                engine.ReportLongRun(engine.currentScript);
                status = 2;
                break;
            }
        }
        // Lines that change none of those run on without looking at them in between.
        const bool mayGoOn = lines > 0 || !held();
        const int64_t quick = RunQuickLines(engine, script, mayGoOn ? kMostScriptLinesInOneFrame - lines : 1, status,
                                            knownCurrent, pending);
        if (quick > 0) {
            lines += quick;
            continue;
        }
        pending.Settle(engine);
        knownCurrent = nullptr;
        status = script.Step();
        ++lines;
    }
    if (status != 2)
        pending.Settle(engine);
    return status;
}
