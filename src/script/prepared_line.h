#pragma once
// A script's lines made ready to run once, when the script first runs: each line's words split, its
// first word looked up in the command table (or its assignment form worked out), and the "$" signs
// of its words found. Running a prepared line expands only the words that hold something to expand,
// calls the handler directly and reuses the engine's argument lists, so a loop's lines allocate
// nothing once they have run. Where a line's variables live is remembered until any variable table
// changes its layout (core/vars/stamped_table.h) or the tables in scope change.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/vars/stamped_table.h"
#include "script/commands/command_conventions.h"
#include "script/commands/flow_commands.h"
#include "script/script_engine.h"
#include "script/unknown_word.h"

// A number the engine gives the tables in scope (ScriptRunState::IdOf): memos keep it and compare
// one word instead of the tables themselves. 0: never seen.
using ScopeId = uint64_t;

// Bits that differ between two addresses (none: the same), so that several comparisons can be
// or-ed together and decided by one branch.
inline uintptr_t AddressesDiffer(const void* a, const void* b)
{
    return reinterpret_cast<uintptr_t>(a) ^ reinterpret_cast<uintptr_t>(b);
}

// The tables a variable name can be found in while a line runs: the reads' locals (none while no
// script is current), the writes' locals (the current script's record), the level's, the
// persistent and the game tables, and the layout count they were seen with.
struct VariableScopeKey {
    const VariableTable* readLocals = nullptr;
    const VariableTable* writeLocals = nullptr;
    const VariableTable* level = nullptr;
    const VariableTable* persistent = nullptr;
    const VariableTable* globals = nullptr;
    uint64_t stamp = 0;  // 0: never seen
    ScopeId id = 0;      // the engine's number for these tables (not compared)

    // All fields at once, without a branch for each.
    bool operator==(const VariableScopeKey& other) const
    {
        return (AddressesDiffer(readLocals, other.readLocals) | AddressesDiffer(writeLocals, other.writeLocals)
                | AddressesDiffer(level, other.level) | AddressesDiffer(persistent, other.persistent)
                | AddressesDiffer(globals, other.globals) | (stamp ^ other.stamp))
               == 0;
    }
};

// One "$" of a word as split at load: where it stands, and what its name was last found to be.
struct ReferenceMemo {
    size_t dollar = 0;
    ScopeId seen = 0;
    size_t length = 0;                   // characters after the "$" that the reference replaces
    const std::string* value = nullptr;  // none: no name existed and "0" replaces them
};

// Where a variable an assignment reads or writes lives; value none while it does not exist.
struct SlotMemo {
    ScopeId seen = 0;
    uint64_t stamp = 0;  // the layout count it was seen with
    std::string* value = nullptr;
    const VariableTable* table = nullptr;
};

// Equal bytes, compared eight at a time: names and numbers are short, and the library's call costs
// more than the comparison.
[[gnu::always_inline]] inline bool SameBytes(const char* a, const char* b, size_t size)
{
    const auto word = [](const char* at) {
        uint64_t value;
        std::memcpy(&value, at, sizeof value);
        return value;
    };
    if (size < 8) {
        if (size >= 4) {
            const auto half = [](const char* at) {
                uint32_t value;
                std::memcpy(&value, at, sizeof value);
                return value;
            };
            return half(a) == half(b) && half(a + size - 4) == half(b + size - 4);
        }
        for (size_t i = 0; i < size; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
    if (size <= 16)
        return word(a) == word(b) && word(a + size - 8) == word(b + size - 8);
    for (size_t i = 0; i + 8 < size; i += 8)
        if (word(a + i) != word(b + i))
            return false;
    return word(a + size - 8) == word(b + size - 8);
}

// The same for copying: short texts copied without the library's call.
inline void CopyBytes(char* to, const char* from, size_t size)
{
    if (size >= 8) {
        for (size_t i = 0; i + 8 < size; i += 8)
            std::memcpy(to + i, from + i, 8);
        std::memcpy(to + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + size - 4, from + size - 4, 4);
    } else {
        for (size_t i = 0; i < size; ++i)
            to[i] = from[i];
    }
}

// A counter keeps its count of digits most of the time; the frame time and flags are written as
// they stand: copied in place, without the library's general assignment.
[[gnu::always_inline]] inline void WriteInPlace(std::string& value, std::string_view text)
{
    if (value.size() != text.size()) [[unlikely]]
        value.assign(text);
    else if (!SameBytes(value.data(), text.data(), text.size())) [[unlikely]]
        CopyBytes(value.data(), text.data(), text.size());
}

// A number read from a value's text, kept beside that text so that the next read of the same text
// does not convert it again. Only texts that converted without an error are kept, so a text that
// is no number is reported on every read as before. The text is held in place (numbers are short;
// a longer text is simply not kept), so keeping and comparing it costs no call into the library.
struct NumberMemo {
    static constexpr size_t kLongest = 30;
    char text[kLongest] = {};
    uint8_t size = 0;
    bool known = false;
    bool counted = false;  // known, and the digits of a whole number of at least 0, as an increment writes them
    float number = 0.0f;

    bool Holds(std::string_view value) const
    {
        return known && value.size() == size && SameBytes(text, value.data(), size);
    }
    void Keep(std::string_view value, float read)
    {
        known = value.size() <= kLongest;
        counted = false;
        if (!known)
            return;
        size = static_cast<uint8_t>(value.size());
        CopyBytes(text, value.data(), size);
        number = read;
    }
};

struct PreparedWord {
    std::string text;                       // as split at load
    std::vector<ReferenceMemo> references;  // its "$" signs, when it is expanded from its pieces
    bool plain = true;                      // nothing to expand
    bool asWritten = false;                 // index groups or too many references: expanded the usual way
};

// One compared word of an "if" line that is worked out without its argument list.
enum class SideForm : uint8_t {
    Number,     // written as a whole number: read at load
    Text,       // written as it is compared: converted when compared
    Reference,  // "$name" alone, as long as the name found is all of it
};
struct ConditionSide {
    SideForm form = SideForm::Text;
    float number = 0.0f;  // Number
    NumberMemo memo;      // Reference: the text last read and its number
    // Reference: the number an increment of the same name in the same script read or wrote last,
    // which holds while the variable holds its text (none: no such increment).
    const NumberMemo* counter = nullptr;
    // Reference, in a script's prepared lines: the word's one reference, and the length it has when
    // it is the whole word (the quick run reads it without going through the line's words).
    const ReferenceMemo* reference = nullptr;
    size_t wholeLength = 0;
};

// An "if" whose operator is written as it is: its first three words compared in place.
struct PreparedCondition {
    ConditionOperator op = ConditionOperator::Unknown;
    ConditionSide sides[2];
    int32_t falseExit = -1;  // where a false condition sends the script (FalseBlockExit); -1: not found yet
};

// How a line runs in a loop script's quick run (PreparedLineRunner::RunQuickLines): the lines that
// can neither end nor hold the run, nor change a script, a flag of the engine or the command table.
enum class QuickForm : uint8_t {
    None,       // any other line: stepped the usual way
    Nothing,    // a line that does nothing and is no misspelt command
    Counter,    // an increment of a name as written, its words as split
    Condition,  // an "if" compared in place (when its words can be read so)
    Call,       // "call" of a procedure without parameters, its name as written
    End,        // "end", its words as written
};

enum class LineForm : uint8_t {
    Command,   // a word of the command table
    Ignored,   // neither a command nor an assignment ("__DUMMY__", "procedure", a split of one part)
    Step,      // "x++", "x--"
    Compound,  // "x+=v", "x-=v", "x*=v", "x/=v", "x%=v"
    Assign,    // "x=v", "x = v"
};

struct PreparedLine {
    LineForm form = LineForm::Ignored;
    std::string word;                            // the first word
    std::vector<std::string> arguments;          // the other words as split, for the error line
    const CommandHandler* handler = nullptr;     // Command
    EngineCommandHandler direct = nullptr;       // Command: the engine's own function the handler calls
    std::vector<PreparedWord> words;             // Command: the arguments; the assignments: the parts
    bool allPlain = false;                       // no word expands
    bool unknown = false;                        // a misspelt command, reported once when it first runs
    bool up = false;                             // Step: step is +1
    float step = 0.0f;                           // Step: +1 or -1
    float (*combine)(float, float) = nullptr;    // Compound
    SlotMemo read;                               // Step: the variable read
    SlotMemo write;                              // Step and Assign: the variable written
    NumberMemo number;                           // Step: the number last read
    bool linked = false;                         // Counter: a compare reads number (ConditionSide::counter)
    std::optional<PreparedCondition> condition;  // Command: an "if" compared in place
    QuickForm quick = QuickForm::None;
};

struct PreparedScript {
    std::vector<PreparedLine> lines;
    // What the lines were prepared against: the engine's command table and the record's lines.
    uint64_t commandTable = 0;
    size_t commandCount = 0;
    size_t lineCount = 0;
};

// An argument list of one nesting level of running lines; lists freed by a shorter line wait in
// spare, with their storage, for the next longer one.
struct ArgumentFrame {
    std::vector<std::string> arguments;
    std::vector<std::string> spare;
    std::string word;  // the line's first word, for the error line: the line itself may be gone
};

// What the engine keeps between prepared lines.
struct ScriptRunState {
    // The command table's number among all engines' tables, new with every registered command (so
    // a record moved to another engine prepares again too).
    uint64_t commandTable = 0;
    std::deque<ArgumentFrame> frames;
    size_t depth = 0;
    // The last script found by name.
    std::string foundName;
    Script* found = nullptr;
    uint64_t foundStamp = 0;
    SlotMemo deltaTime;  // the loop scripts' "global.deltaTime"
    // The last whole numbers increments wrote, where they wrote them (a few, for a loop with a
    // counter of its own and one in the procedure it calls): a compare that reads such a variable
    // takes the number while its text is still the one written.
    struct SteppedNumber {
        const std::string* slot = nullptr;
        NumberMemo number;
    };
    std::array<SteppedNumber, 4> stepped;
    size_t nextStepped = 0;
    // The tables in scope given a number lately; a scope seen again before it was pushed out gets
    // the number it had, so what memos found under it still counts.
    struct KnownScope {
        VariableScopeKey key;
        ScopeId id = 0;
    };
    std::array<KnownScope, 4> scopes;
    size_t nextScope = 0;
    ScopeId lastId = 0;
    // The tables the last quick run saw (PreparedLineRunner::RunQuickLines), for writes and reads,
    // with their numbers.
    VariableScopeKey quickWrite;
    VariableScopeKey quickRead;

    // The number of the tables in key.
    ScopeId IdOf(const VariableScopeKey& key)
    {
        for (const KnownScope& known : scopes)
            if (known.id != 0 && known.key == key)
                return known.id;
        scopes[nextScope] = {key, ++lastId};
        nextScope = (nextScope + 1) % scopes.size();
        return lastId;
    }
    // The quick run's tables from the write tables in key; numbered again only when they changed.
    [[gnu::always_inline]] void SeeQuickScope(const VariableScopeKey& key)
    {
        if (!(key == quickWrite))
            NumberQuickScope(key);
    }
    [[gnu::noinline]] void NumberQuickScope(VariableScopeKey key)
    {
        key.id = IdOf(key);
        quickWrite = key;
        key.writeLocals = nullptr;
        key.id = IdOf(key);
        quickRead = key;
    }

    // The number an increment wrote to that slot, while the slot still holds its text.
    const float* SteppedNumberOf(const std::string* slot, std::string_view text) const
    {
        for (const SteppedNumber& entry : stepped)
            if (entry.slot == slot && entry.number.Holds(text))
                return &entry.number.number;
        return nullptr;
    }
    void KeepStepped(const std::string* slot, const NumberMemo& number)
    {
        for (SteppedNumber& entry : stepped) {
            if (entry.slot == slot) {
                CopyMemo(entry.number, number);
                return;
            }
        }
        stepped[nextStepped].slot = slot;
        CopyMemo(stepped[nextStepped].number, number);
        nextStepped = (nextStepped + 1) % stepped.size();
    }
    // In words: the compiler's own copy of the memo is a string move, slow to start for its size.
    static void CopyMemo(NumberMemo& to, const NumberMemo& from)
    {
        static_assert(sizeof(NumberMemo) % 8 == 0 && std::is_trivially_copyable_v<NumberMemo>);
        auto* target = reinterpret_cast<char*>(&to);
        const auto* source = reinterpret_cast<const char*>(&from);
        for (size_t at = 0; at < sizeof(NumberMemo); at += 8) {
            uint64_t word;
            std::memcpy(&word, source + at, 8);
            std::memcpy(target + at, &word, 8);
        }
    }
};

class PreparedLineRunner {
public:
    // Runs line index of the script (its position already moved past it) as ScriptEngine::Execute
    // would run its words.
    static int32_t Run(ScriptEngine& engine, Script& script, size_t index);
    // The name a loop script's run makes the engine's current script, written only when something
    // may read it: a stepped line, a quick line's fuller way or report, the cut, or a run left with
    // the script still current. A run of quick lines that ends the script never writes it.
    struct PendingName {
        const std::string* name = nullptr;  // none: written already, or nothing to write
        void Settle(ScriptEngine& engine)
        {
            if (name) {
                engine.currentScript = *name;
                name = nullptr;
            }
        }
    };
    // A loop script's run, with "global.deltaTime" set and the script's locals running: its lines
    // until it ends, waits or reaches the bound of lines in one frame. Its status (on 2 the caller
    // clears the engine's current script and locals: an end in the quick run leaves them).
    static int32_t RunLoopLines(ScriptEngine& engine, Script& script, PendingName pending);

    // The script's prepared lines, made again when they no longer match the engine or the record.
    static PreparedScript& Prepared(ScriptEngine& engine, Script& script);
    static PreparedScript& PrepareAfresh(ScriptEngine& engine, Script& script);
    // Evaluate(name, text) for a text that is neither a reference nor a value function, through memo.
    static void Store(ScriptEngine& engine, SlotMemo& memo, const std::string& name, std::string_view text);
    // The same with the tables in scope already seen (WriteScope).
    static void Store(ScriptEngine& engine, SlotMemo& memo, VariableScopeKey key, const std::string& name,
                      std::string_view text);
    // Store for a name starting "global." (and so kept in the engine's own table whatever runs).
    static void StoreGlobal(ScriptEngine& engine, SlotMemo& memo, const std::string& name, std::string_view text);
    static void StoreGlobalAfresh(ScriptEngine& engine, SlotMemo& memo, const std::string& name, std::string_view text);
    // The tables a line's reads see now, with their number.
    static VariableScopeKey ReadScope(const ScriptEngine& engine);
    // The tables a line's reads and writes see now.
    static VariableScopeKey WriteScope(ScriptEngine& engine);
    // The same with the current script already found (none when no script of its name exists).
    static VariableScopeKey WriteScope(ScriptEngine& engine, Script* current);
    // The script of that name, remembered until the scripts table changes its layout.
    static Script* Find(ScriptEngine& engine, const std::string& name);
    static Script* FindAfresh(ScriptEngine& engine, const std::string& name);
    // An assignment line met outside a script's prepared lines (ScriptEngine::Execute): prepared for
    // this one run; exceptions reach the caller.
    static void RunAssignmentWords(ScriptEngine& engine, const std::string& word,
                                   const std::vector<std::string>& arguments);

private:
    // Runs the loop script's next lines, at most budget of them, as long as each has a quick form:
    // such lines leave the engine's flags alone, so the run need not look at them in between. The
    // count run (0 when the next line must be stepped the usual way); status is the last one's.
    // knownCurrent: the engine's current script when the caller has just found it (none: looked up).
    static int64_t RunQuickLines(ScriptEngine& engine, Script& script, int64_t budget, int32_t& status,
                                 Script* knownCurrent, PendingName& pending);
    // The ways a line runs: an "if" compared in place (false: run it as a command), an assignment
    // of words as split, and any line with its words expanded into an argument list.
    static bool RunCondition(ScriptEngine& engine, Script& script, size_t index, PreparedLine& line);
    // The quick run's line at position, with the current script and the tables in scope
    // (ScriptRunState::quickWrite, quickRead) seen: its status with position moved on to the line
    // that runs next, or (nothing done) -1 when it must be stepped the usual way after all, -2 when
    // it has no quick form.
    static int32_t RunQuickLine(ScriptEngine& engine, ScriptRunState& state, Script& script, int32_t& position,
                                PreparedLine& line, Script* current, PendingName& pending);
    // A quick line's fuller ways, kept out of the quick run, with the record's position moved past
    // the line: the line's status, or -1 (position back on the line) when it must be stepped.
    [[gnu::noinline]] static int32_t CountInFull(ScriptEngine& engine, Script& script, size_t index, PreparedLine& line,
                                                 PendingName& pending);
    [[gnu::noinline]] static int32_t CompareInFull(ScriptEngine& engine, Script& script, size_t index,
                                                   PreparedLine& line, Script* current, PendingName& pending);
    // The same with the tables in scope (ReadScope) and the current script already seen.
    static bool Compare(ScriptEngine& engine, Script& script, size_t index, PreparedLine& line,
                        const VariableScopeKey& key, Script* current);
    // An increment of a name as written, with the tables in scope (WriteScope) already seen.
    static void RunCounter(ScriptEngine& engine, PreparedLine& line, const VariableScopeKey& key);
    static int32_t RunPlainAssignment(ScriptEngine& engine, PreparedLine& line);
    static int32_t RunExpanded(ScriptEngine& engine, PreparedLine& line);
    // The assignment forms on the line's first two parts, expanded (the others only expand).
    static void RunAssignment(ScriptEngine& engine, PreparedLine& line, const std::string& name,
                              const std::string& value);
};

// The assignment form of a word that is no command, with the line's other words.
PreparedLine PrepareAssignmentLine(const std::string& word, const std::vector<std::string>& arguments);

// The table a name is read from (FindVariable's choice); none when it has no table.
const VariableTable* ReadTableOf(const ScriptEngine& engine, const std::string& name);
// The table ScriptEngine::Evaluate stores a name in, with the current script's locals given.
VariableTable* WriteTableOf(ScriptEngine& engine, const std::string& name, VariableTable* locals);

// The "$" pass of the expansion, from position from of word on, with replaced references already
// counted (the bound on references and size keeps counting from there).
void ExpandReferences(const ScriptEngine& engine, std::string& word, size_t from, int replaced);
// Bounds of that pass: past them the word is reported and left as it stands.
inline constexpr int kMaxReferences = 10000;
inline constexpr size_t kMaxExpandedBytes = 100000;

inline Script* PreparedLineRunner::Find(ScriptEngine& engine, const std::string& name)
{
    const ScriptRunState& state = *engine.runState_;
    const std::string& last = state.foundName;
    if (state.foundStamp != TableLayoutStamp() || last.size() != name.size()
        || !SameBytes(last.data(), name.data(), name.size())) [[unlikely]]
        return FindAfresh(engine, name);
    return state.found;
}

inline PreparedScript& PreparedLineRunner::Prepared(ScriptEngine& engine, Script& script)
{
    const ScriptRunState& state = *engine.runState_;
    PreparedScript* prepared = script.prepared.script.get();
    if (prepared && prepared->commandTable == state.commandTable && prepared->commandCount == engine.commands.size()
        && prepared->lineCount == script.tokens.size()) [[likely]]
        return *prepared;
    return PrepareAfresh(engine, script);
}

// Kept inline, so that stepping through a loop's lines costs no call until a line does something.
inline int32_t PreparedLineRunner::Run(ScriptEngine& engine, Script& script, size_t index)
{
    PreparedLine& line = Prepared(engine, script).lines[index];
    if (line.unknown)
        ReportUnknownWordOnce(script, index, line.word);
    if (line.form == LineForm::Ignored) {
        engine.continueRunning = true;
        return 1;
    }
    if (line.condition && RunCondition(engine, script, index, line))
        return 1;
    // Nothing to expand and no handler that could take the line away: the parts as split.
    if (line.form != LineForm::Command && line.allPlain)
        return RunPlainAssignment(engine, line);
    return RunExpanded(engine, line);
}

[[gnu::always_inline]] inline void PreparedLineRunner::StoreGlobal(ScriptEngine& engine, SlotMemo& memo,
                                                                   const std::string& name, std::string_view text)
{
    // Only the layout of the engine's own table can move the slot of a "global." name. A memo that
    // Store filled holds a slot whenever its layout count is set (0 while it holds none).
    if (memo.stamp == TableLayoutStamp() && memo.table == &engine.globalVariables) [[likely]]
        WriteInPlace(*memo.value, text);
    else
        StoreGlobalAfresh(engine, memo, name, text);
}
