#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/vars/numbers.h"
#include "core/vars/save_database.h"
#include "script/prepared_line.h"
#include "script/tables_in_scope.h"
#include "script/unknown_word.h"

namespace {

const std::string kZero = "0";
constexpr const char* kTemporary = "internal.temp01";

// The number's text reads back as exactly that number: whole numbers, as FloatToText writes them.
bool ReadsBackExactly(float value)
{
    return std::fabs(value) < 1e15f && value == std::trunc(value);
}

// FloatToText(value, 10) of a number that ReadsBackExactly, in the caller's buffer: the whole
// number's digits, "-0" for negative zero.
std::string_view WholeNumberText(float value, std::array<char, 24>& buffer)
{
    if (value == 0.0f && std::signbit(value))
        return "-0";
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<int64_t>(value));
    return {buffer.data(), static_cast<size_t>(written.ptr - buffer.data())};
}

// The digits of a counter one up or down from the memo's, worked out on its digits: what
// WholeNumberText gives for the result, for a count of at least 0 below 2^24 (down: at least 1),
// where the float holds the result exactly. False for any other count: past 2^24 a step of one
// may round, whichever way it goes.
bool CountOn(const NumberMemo& memo, float step, std::array<char, 24>& buffer, std::string_view& text)
{
    constexpr float kLastExact = 16777216.0f;  // 2^24: every whole number up to it is a float
    const float count = memo.number;
    if (!memo.counted || count >= kLastExact || (step < 0.0f && count < 1.0f))
        return false;
    char* const first = buffer.data() + 1;  // room for a new leading digit
    CopyBytes(first, memo.text, memo.size);
    char* digit = first + memo.size - 1;
    if (step > 0.0f) {
        while (digit >= first && *digit == '9')
            *digit-- = '0';
        if (digit < first) {
            *digit = '1';
            text = {digit, memo.size + 1u};
            return true;
        }
        ++*digit;
    } else {
        while (*digit == '0')
            *digit-- = '9';
        --*digit;
        if (*first == '0' && memo.size > 1) {
            text = {first + 1, memo.size - 1u};
            return true;
        }
    }
    text = {first, memo.size};
    return true;
}

// The argument list of the next nesting level, its count of words set; lists it gives up keep
// their storage in spare.
class FrameUse {
public:
    FrameUse(ScriptRunState& state, size_t count) : state_(state)
    {
        if (state.depth == state.frames.size())
            state.frames.emplace_back();
        frame_ = &state.frames[state.depth++];
        std::vector<std::string>& arguments = frame_->arguments;
        while (arguments.size() > count) {
            frame_->spare.push_back(std::move(arguments.back()));
            arguments.pop_back();
        }
        while (arguments.size() < count) {
            if (frame_->spare.empty()) {
                arguments.emplace_back();
            } else {
                arguments.push_back(std::move(frame_->spare.back()));
                frame_->spare.pop_back();
            }
        }
    }
    ~FrameUse() { --state_.depth; }
    FrameUse(const FrameUse&) = delete;
    FrameUse& operator=(const FrameUse&) = delete;

    ArgumentFrame& Frame() { return *frame_; }

private:
    ScriptRunState& state_;
    ArgumentFrame* frame_;
};

}  // namespace

Script* PreparedLineRunner::FindAfresh(ScriptEngine& engine, const std::string& name)
{
    ScriptRunState& state = *engine.runState_;
    const auto found = engine.scripts.find(name);
    state.found = found == engine.scripts.end() ? nullptr : &found->second;
    state.foundName = name;
    state.foundStamp = TableLayoutStamp();
    return state.found;
}

VariableScopeKey PreparedLineRunner::ReadScope(const ScriptEngine& engine)
{
    VariableScopeKey key = TablesInScope(engine, nullptr);
    key.id = engine.runState_->IdOf(key);
    return key;
}

VariableScopeKey PreparedLineRunner::WriteScope(ScriptEngine& engine)
{
    return WriteScope(engine, Find(engine, engine.currentScript));
}

VariableScopeKey PreparedLineRunner::WriteScope(ScriptEngine& engine, Script* current)
{
    VariableScopeKey key = TablesInScope(engine, current);
    key.id = engine.runState_->IdOf(key);
    return key;
}

void PreparedLineRunner::Store(ScriptEngine& engine, SlotMemo& memo, const std::string& name, std::string_view text)
{
    Store(engine, memo, WriteScope(engine), name, text);
}

void PreparedLineRunner::Store(ScriptEngine& engine, SlotMemo& memo, VariableScopeKey key, const std::string& name,
                               std::string_view text)
{
    if (!(memo.seen == key.id && memo.value)) {
        VariableTable* table = WriteTableOf(engine, name, const_cast<VariableTable*>(key.writeLocals));
        memo = SlotMemo{};
        if (!table)
            return;
        memo.value = &(*table)[name];
        memo.table = table;
        key.stamp = TableLayoutStamp();  // after the name was added
        memo.seen = engine.runState_->IdOf(key);
        memo.stamp = key.stamp;
    }
    WriteInPlace(*memo.value, text);
    if (memo.table == key.persistent)
        NoteDatabaseChanged();
}

void PreparedLineRunner::StoreGlobalAfresh(ScriptEngine& engine, SlotMemo& memo, const std::string& name,
                                           std::string_view text)
{
    Store(engine, memo, WriteScope(engine), name, text);
}

namespace {

// The value a name reads as (FindVariable), none for a missing one, through memo.
const std::string* ReadSlot(const ScriptEngine& engine, SlotMemo& memo, const VariableScopeKey& key,
                            const std::string& name)
{
    if (memo.seen == key.id)
        return memo.value;
    memo = SlotMemo{};
    memo.seen = key.id;
    memo.stamp = key.stamp;
    if (const VariableTable* table = ReadTableOf(engine, name)) {
        const auto found = table->find(name);
        if (found != table->end())
            memo.value = const_cast<std::string*>(&found->second);
    }
    return memo.value;
}

// TextToFloat of the text, through the memo of the last text read there.
float MemoNumber(NumberMemo& memo, std::string_view text)
{
    if (memo.Holds(text))
        return memo.number;
    bool ok = false;
    const float number = TextToFloat(text, &ok);
    if (ok)
        memo.Keep(text, number);
    else
        memo.known = false;
    return number;
}

// Where a "$" sign's name ends: the shortest run of the characters after it, up to a space, that
// names a variable; when none does, all of them.
void FindReference(const ScriptEngine& engine, const std::string& word, ReferenceMemo& reference,
                   const VariableScopeKey& key)
{
    const size_t start = reference.dollar + 1;
    size_t end = word.find(' ', start);
    if (end == std::string::npos)
        end = word.size();
    reference.seen = key.id;
    reference.value = nullptr;
    reference.length = end - start;
    std::string candidate;
    for (size_t at = start; at < end; ++at) {
        candidate.push_back(word[at]);
        const VariableTable* table = ReadTableOf(engine, candidate);
        if (!table)
            continue;
        const auto found = table->find(candidate);
        if (found != table->end()) {
            reference.value = &found->second;
            reference.length = candidate.size();
            return;
        }
    }
}

// A word with "$" signs, rebuilt from its pieces: the text between the signs and the values their
// names were found to have. What the usual pass would do differently (a value that holds "$" in
// turn, the bounds on references and size) is handed to that pass at the point reached.
void ExpandPieces(const ScriptEngine& engine, PreparedWord& word, std::string& out, const VariableScopeKey& key)
{
    const std::string& raw = word.text;
    out.clear();
    size_t cursor = 0;
    int replaced = 0;
    for (ReferenceMemo& reference : word.references) {
        if (reference.dollar < cursor)
            continue;  // part of a name already replaced
        if (replaced >= kMaxReferences || out.size() + (raw.size() - cursor) > kMaxExpandedBytes) {
            const size_t from = out.size() + (reference.dollar - cursor);
            out.append(raw, cursor, std::string::npos);
            ExpandReferences(engine, out, from, replaced);
            return;
        }
        out.append(raw, cursor, reference.dollar - cursor);
        if (reference.seen != key.id)
            FindReference(engine, raw, reference, key);
        ++replaced;
        cursor = reference.dollar + 1 + reference.length;
        if (!reference.value) {
            out.push_back('0');
            continue;
        }
        const std::string& value = *reference.value;
        if (value.find('$') != std::string::npos) {
            const size_t from = out.size();
            out += value;
            out.append(raw, cursor, std::string::npos);
            ExpandReferences(engine, out, from, replaced);
            return;
        }
        out += value;
    }
    out.append(raw, cursor, std::string::npos);
}

// What a compared word of a prepared "if" reads as: its text, and its number when that is known
// without converting the text.
struct SideValue {
    std::string_view text;
    const float* number = nullptr;
};

// The word's value, as its expansion would give it; false when the word must be expanded the
// usual way (a shorter name than the word was found, or a value that holds "$" in turn).
bool ReadSide(const ScriptEngine& engine, const ScriptRunState& state, PreparedWord& word, const ConditionSide& side,
              const VariableScopeKey& key, SideValue& read)
{
    if (side.form != SideForm::Reference) {
        read.text = word.text;
        read.number = side.form == SideForm::Number ? &side.number : nullptr;
        return true;
    }
    ReferenceMemo& reference = word.references[0];
    if (reference.seen != key.id)
        FindReference(engine, word.text, reference, key);
    if (1 + reference.length != word.text.size())
        return false;
    if (!reference.value) {
        read.text = kZero;
        return true;
    }
    read.text = *reference.value;
    // A number this side or an increment read or wrote last holds no "$": no need to look.
    if (side.counter && side.counter->Holds(read.text))
        read.number = &side.counter->number;
    else if (const float* stepped = state.SteppedNumberOf(reference.value, read.text))
        read.number = stepped;
    else if (side.memo.Holds(read.text))
        read.number = &side.memo.number;
    return read.number || read.text.find('$') == std::string_view::npos;
}

float SideNumber(ConditionSide& side, const SideValue& read)
{
    if (read.number)
        return *read.number;
    return side.form == SideForm::Reference ? MemoNumber(side.memo, read.text) : TextToFloat(read.text);
}

}  // namespace

// A prepared "if" as CmdIf would run it, its words read in place; false, with nothing done, when
// they must be expanded the usual way.
bool PreparedLineRunner::RunCondition(ScriptEngine& engine, Script& script, size_t index, PreparedLine& line)
{
    const PreparedCondition& condition = *line.condition;
    VariableScopeKey key;
    if (condition.sides[0].form == SideForm::Reference || condition.sides[1].form == SideForm::Reference)
        key = ReadScope(engine);
    return Compare(engine, script, index, line, key, nullptr);
}

// current: the engine's current script when the caller found it, else none (found here when needed).
bool PreparedLineRunner::Compare(ScriptEngine& engine, Script& script, size_t index, PreparedLine& line,
                                 const VariableScopeKey& key, Script* current)
{
    const ScriptRunState& state = *engine.runState_;
    PreparedCondition& condition = *line.condition;
    SideValue left;
    SideValue right;
    if (!ReadSide(engine, state, line.words[0], condition.sides[0], key, left)
        || !ReadSide(engine, state, line.words[2], condition.sides[1], key, right))
        return false;
    bool holds = false;
    switch (condition.op) {
        case ConditionOperator::Same:
            holds = left.text == right.text;
            break;
        case ConditionOperator::Different:
            holds = left.text != right.text;
            break;
        case ConditionOperator::Unknown:
            ReportUnknownConditionOperator(line.words[1].text);
            break;
        default: {
            // Both sides are converted, the left first, as the command converts them.
            const float a = SideNumber(condition.sides[0], left);
            const float b = SideNumber(condition.sides[1], right);
            holds = NumbersCompare(condition.op, a, b);
        }
    }
    engine.continueRunning = true;
    if (holds)
        return true;
    if (!current)
        current = PreparedLineRunner::Find(engine, engine.currentScript);
    if (!current)
        return true;
    // The block's end depends only on the lines, which the prepared line was made from.
    if (current == &script && static_cast<size_t>(script.nextLine) == index + 1) {
        if (condition.falseExit < 0)
            condition.falseExit = FalseBlockExit(script);
        script.nextLine = condition.falseExit;
    } else {
        current->nextLine = FalseBlockExit(*current);
    }
    return true;
}

int32_t PreparedLineRunner::RunPlainAssignment(ScriptEngine& engine, PreparedLine& line)
{
    try {
        RunAssignment(engine, line, line.words[0].text, line.words[1].text);
    } catch (...) {
        ReportCriticalError(line.word, line.arguments);
        return 0;
    }
    engine.continueRunning = true;
    return 1;
}

int32_t PreparedLineRunner::RunExpanded(ScriptEngine& engine, PreparedLine& line)
{
    FrameUse use(*engine.runState_, line.words.size());
    ArgumentFrame& frame = use.Frame();
    std::vector<std::string>& words = frame.arguments;
    // The handler may replace or drop this script's record, and the line with it.
    frame.word = line.word;
    const bool command = line.form == LineForm::Command;
    try {
        VariableScopeKey key;
        for (size_t i = 0; i < words.size(); ++i) {
            PreparedWord& word = line.words[i];
            if (word.plain) {
                words[i] = word.text;
            } else if (word.asWritten) {
                words[i] = word.text;
                engine.ExpandWord(words[i]);
            } else {
                if (key.id == 0)
                    key = ReadScope(engine);
                ExpandPieces(engine, word, words[i], key);
            }
        }
        if (command) {
            const int32_t status = line.direct ? line.direct(engine, words) : (*line.handler)(words);
            engine.continueRunning = engine.continueRunning || engine.autoContinue;
            return status;
        }
        RunAssignment(engine, line, words[0], words[1]);
        engine.continueRunning = true;
        return 1;
    } catch (...) {
        // An assignment's words are not changed: the line is reported as written.
        ReportCriticalError(frame.word, command ? words : line.arguments);
        return 0;
    }
}

void PreparedLineRunner::RunAssignmentWords(ScriptEngine& engine, const std::string& word,
                                            const std::vector<std::string>& arguments)
{
    PreparedLine line = PrepareAssignmentLine(word, arguments);
    if (line.form == LineForm::Ignored)
        return;
    std::vector<std::string> parts;
    for (const PreparedWord& part : line.words) {
        parts.push_back(part.text);
        engine.ExpandWord(parts.back());
    }
    RunAssignment(engine, line, parts[0], parts[1]);
}

void PreparedLineRunner::RunAssignment(ScriptEngine& engine, PreparedLine& line, const std::string& name,
                                       const std::string& value)
{
    // A name that expands can differ from run to run; only a name as written keeps its slots.
    const bool fixedName = line.words[0].plain;
    switch (line.form) {
        case LineForm::Step:
            if (fixedName)
                RunCounter(engine, line, WriteScope(engine));
            else
                engine.Evaluate(name, FloatToText(TextToFloat(engine.GetVariable(name)) + line.step, 10));
            return;
        case LineForm::Compound: {
            const float old = TextToFloat(engine.GetVariable(name));
            // The right-hand side may be a value function or a reference, so it is evaluated first.
            engine.Evaluate(kTemporary, value);
            const float rhs = TextToFloat(engine.GetVariable(kTemporary));
            engine.Evaluate(name, FloatToText(line.combine(old, rhs), 10));
            return;
        }
        case LineForm::Assign: {
            // A reference or a value function is worked out by Evaluate; any other text is stored.
            const bool plainValue =
                !(value.size() > 1 && value[0] == '$') && !(!value.empty() && value[0] >= 'A' && value[0] <= 'Z');
            if (fixedName && plainValue)
                Store(engine, line.write, name, value);
            else
                engine.Evaluate(name, value);
            return;
        }
        default:
            return;
    }
}

void PreparedLineRunner::RunCounter(ScriptEngine& engine, PreparedLine& line, const VariableScopeKey& key)
{
    const std::string& name = line.words[0].text;
    const std::string* slot = ReadSlot(engine, line.read, key, name);
    const std::string_view old = slot ? std::string_view(*slot) : std::string_view(kZero);
    std::array<char, 24> buffer;
    std::string_view text;
    float result = 0.0f;
    if (line.number.Holds(old) && CountOn(line.number, line.step, buffer, text)) {
        result = line.number.number + line.step;
    } else {
        result = MemoNumber(line.number, old) + line.step;
        if (!ReadsBackExactly(result)) {
            Store(engine, line.write, key, name, FloatToText(result, 10));
            return;
        }
        text = WholeNumberText(result, buffer);
    }
    Store(engine, line.write, key, name, text);
    line.number.Keep(text, result);
    line.number.counted = line.number.known && !text.empty() && text[0] >= '0' && text[0] <= '9';
    engine.runState_->KeepStepped(line.write.value, line.number);
}
