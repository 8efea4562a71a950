#include "script/prepared_line.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "core/text/tokenize.h"
#include "core/vars/numbers.h"
#include "script/unknown_word.h"

namespace {

// A word with more "$" signs than this, or longer, is expanded the usual way: pieces would not
// pay for themselves.
constexpr size_t kMostPiecedReferences = 64;
constexpr size_t kLongestPiecedWord = 4096;

PreparedWord PrepareWord(const std::string& text)
{
    PreparedWord word;
    word.text = text;
    const bool brackets = text.find('[') != std::string::npos;
    for (size_t at = text.find('$'); at != std::string::npos; at = text.find('$', at + 1)) {
        ReferenceMemo reference;
        reference.dollar = at;
        word.references.push_back(reference);
    }
    word.plain = !brackets && word.references.empty();
    // Index groups depend on the script that runs the line (not in the menu's): as written.
    word.asWritten = brackets || word.references.size() > kMostPiecedReferences || text.size() > kLongestPiecedWord;
    if (word.asWritten)
        word.references.clear();
    return word;
}

std::vector<PreparedWord> PrepareWords(const std::string* first, const std::string* last)
{
    std::vector<PreparedWord> words;
    for (const std::string* word = first; word != last; ++word)
        words.push_back(PrepareWord(*word));
    return words;
}

struct CompoundForm {
    const char* op;
    float (*combine)(float old, float rhs);
};

constexpr CompoundForm kCompoundForms[] = {
    {"+=", [](float old, float rhs) { return old + rhs; }},
    {"-=", [](float old, float rhs) { return old - rhs; }},
    {"*=", [](float old, float rhs) { return old * rhs; }},
    {"/=", [](float old, float rhs) { return old / rhs; }},
    {"%=", [](float old, float rhs) { return std::fmod(old, rhs); }},
};

// The assignment forms, tried in their order: the first that the word holds decides; a split into
// fewer than two parts makes the line do nothing.
void PrepareAssignment(PreparedLine& line)
{
    const std::string& word = line.word;
    const bool hasEquals = word.find('=') != std::string::npos;
    int count = 0;
    if (hasEquals) {
        for (const CompoundForm& form : kCompoundForms) {
            if (word.find(form.op) == std::string::npos)
                continue;
            const Tokens parts = Tokenize(word, '=', count);
            if (count < 2)
                return;
            line.words = PrepareWords(parts.begin(), parts.end());
            std::string& name = line.words[0].text;
            if (!name.empty())
                name.pop_back();  // the operator's first character, before any expansion
            line.words[0] = PrepareWord(name);
            line.form = LineForm::Compound;
            line.combine = form.combine;
            return;
        }
    }
    for (const auto& [op, delimiter, step] : {std::tuple{"--", '-', -1.0f}, std::tuple{"++", '+', 1.0f}}) {
        if (word.find(op) == std::string::npos)
            continue;
        const Tokens parts = Tokenize(word, delimiter, count);
        if (count < 2)
            return;
        line.words = PrepareWords(parts.begin(), parts.end());
        line.form = LineForm::Step;
        line.step = step;
        line.up = step > 0.0f;
        return;
    }
    std::string text = word;
    if (!hasEquals) {
        // "x = 5": the line's words joined without their spaces.
        for (const std::string& argument : line.arguments)
            text += argument;
    }
    const Tokens parts = Tokenize(text, '=', count);
    if (count < 2)
        return;
    line.words = PrepareWords(parts.begin(), parts.end());
    line.form = LineForm::Assign;
}

// The condition of an "if" with its operator written out, as far as its sides can be read without an
// argument list; none otherwise (the line then runs as any command). Words after the third (the
// block's "{") are not compared; only plain ones are passed over, as their expansion does nothing.
std::optional<PreparedCondition> PrepareCondition(const std::vector<PreparedWord>& words)
{
    if (words.size() < 3 || !words[1].plain)
        return std::nullopt;
    if (!std::all_of(words.begin() + 3, words.end(), [](const PreparedWord& word) { return word.plain; }))
        return std::nullopt;
    PreparedCondition condition;
    condition.op = ConditionOperatorOf(words[1].text);
    for (int i = 0; i < 2; ++i) {
        const PreparedWord& word = words[i == 0 ? 0 : 2];
        ConditionSide& side = condition.sides[i];
        if (word.plain) {
            side.form = ReadPlainWhole(word.text, side.number) ? SideForm::Number : SideForm::Text;
        } else if (!word.asWritten && word.references.size() == 1 && word.references[0].dollar == 0) {
            side.form = SideForm::Reference;
        } else {
            return std::nullopt;
        }
    }
    return condition;
}

PreparedLine PrepareLine(ScriptEngine& engine, const std::vector<std::string>& words)
{
    PreparedLine line;
    if (!words.empty()) {
        line.word = words[0];
        line.arguments.assign(words.begin() + 1, words.end());
    }
    line.unknown = IsUnknownWord(engine, line.word, line.arguments);
    const auto command = engine.commands.find(line.word);
    if (command != engine.commands.end()) {
        line.form = LineForm::Command;
        line.handler = &command->second;
        if (const auto* call = command->second.target<EngineCommandCall>(); call && call->engine == &engine)
            line.direct = call->handler;
        line.words = PrepareWords(line.arguments.data(), line.arguments.data() + line.arguments.size());
        if (line.direct == CmdIf)
            line.condition = PrepareCondition(line.words);
        const bool plain =
            std::all_of(line.words.begin(), line.words.end(), [](const PreparedWord& word) { return word.plain; });
        if (line.condition)
            line.quick = QuickForm::Condition;
        else if (line.direct == CmdCall && plain && line.words.size() == 1)
            line.quick = QuickForm::Call;
        else if (line.direct == CmdEnd && plain)
            line.quick = QuickForm::End;
        return line;
    }
    PrepareAssignment(line);
    line.allPlain =
        std::all_of(line.words.begin(), line.words.end(), [](const PreparedWord& word) { return word.plain; });
    if (line.form == LineForm::Ignored && !line.unknown)
        line.quick = QuickForm::Nothing;
    else if (line.form == LineForm::Step && line.allPlain)
        line.quick = QuickForm::Counter;
    return line;
}

}  // namespace

PreparedLine PrepareAssignmentLine(const std::string& word, const std::vector<std::string>& arguments)
{
    PreparedLine line;
    line.word = word;
    line.arguments = arguments;
    PrepareAssignment(line);
    return line;
}

namespace {

// Each compare of "$name" is linked to its word's reference and to the first increment of name in
// the script, so that a loop reads its counter's number without parsing it or looking through the
// engine's stepped numbers.
void LinkSides(std::vector<PreparedLine>& lines)
{
    std::unordered_map<std::string_view, PreparedLine*> counters;
    for (PreparedLine& line : lines)
        if (line.quick == QuickForm::Counter)
            counters.emplace(line.words[0].text, &line);
    for (PreparedLine& line : lines) {
        if (!line.condition)
            continue;
        for (int i = 0; i < 2; ++i) {
            ConditionSide& side = line.condition->sides[i];
            if (side.form != SideForm::Reference)
                continue;
            const PreparedWord& word = line.words[i == 0 ? 0 : 2];
            side.reference = &word.references[0];
            side.wholeLength = word.text.size() - 1;
            const auto counter = counters.find(std::string_view(word.text).substr(1));
            if (counter == counters.end())
                continue;
            side.counter = &counter->second->number;
            counter->second->linked = true;
        }
    }
}

}  // namespace

PreparedScript& PreparedLineRunner::PrepareAfresh(ScriptEngine& engine, Script& script)
{
    const ScriptRunState& state = *engine.runState_;
    auto fresh = std::make_unique<PreparedScript>();
    fresh->commandTable = state.commandTable;
    fresh->commandCount = engine.commands.size();
    fresh->lineCount = script.tokens.size();
    fresh->lines.reserve(script.tokens.size());
    for (const std::vector<std::string>& words : script.tokens)
        fresh->lines.push_back(PrepareLine(engine, words));
    LinkSides(fresh->lines);  // the lines stay where they are from here on
    script.prepared.script = std::move(fresh);
    return *script.prepared.script;
}
