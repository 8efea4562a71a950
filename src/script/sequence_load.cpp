// Reading a ".seq" file: each line a keyword and its words, applied to the action made last.
#include <cmath>
#include <limits>
#include <memory>

#include "core/pack/data_text.h"
#include "core/pack/data_pack.h"
#include "core/text/char_filters.h"
#include "core/text/clean_line.h"
#include "core/text/log.h"
#include "core/text/tokenize.h"
#include "core/vars/numbers.h"
#include "definitions/common/content_problems.h"
#include "media/renderer/renderer.h"
#include "script/script_engine.h"
#include "script/sequence.h"

namespace {

bool IsSequenceKeyword(const std::string& word)
{
    static constexpr const char* kKeywords[] = {"action",      "start",      "end",      "rotationstart",
                                                "rotationend", "statestart", "stateend", "time",
                                                "parallel",    "blockinput", "skippable"};
    for (const char* keyword : kKeywords)
        if (word == keyword)
            return true;
    return false;
}

// The file's own mistakes are its own: a number that is no number names this file's line, not
// the line of the script that started the sequence.
class NotTheScriptsLine {
public:
    NotTheScriptsLine() : saved_(CurrentScriptLine) { CurrentScriptLine = -1; }
    ~NotTheScriptsLine() { CurrentScriptLine = saved_; }
    NotTheScriptsLine(const NotTheScriptsLine&) = delete;
    NotTheScriptsLine& operator=(const NotTheScriptsLine&) = delete;

private:
    int32_t saved_;
};

class SequenceReader {
public:
    SequenceReader(Sequence& sequence, std::string_view file) : sequence_(sequence), problems_(file) {}

    void Apply(const Tokens& words, int32_t lineNumber)
    {
        problems_.AtLine(lineNumber);
        const std::string keyword = words[0];
        const int count = words.Count();
        if (!IsSequenceKeyword(keyword))
            return problems_.UnknownKeyword(keyword);
        if (keyword == "action" && count >= 2)
            MakeAction(words);
        SequenceAction* action = sequence_.actions.empty() ? nullptr : sequence_.actions.back().get();
        if (!action)
            return;
        if (keyword == "start" && count >= 4)
            action->startPosition = Position(words);
        if (keyword == "end" && count >= 4)
            action->endPosition = Position(words);
        if (keyword == "rotationstart" && count >= 4)
            action->startRotation = Rotation(words);
        if (keyword == "rotationend" && count >= 4)
            action->endRotation = Rotation(words);
        if (keyword == "statestart" && count >= 2)
            action->startState = words[1];
        if (keyword == "stateend" && count >= 2)
            action->endState = words[1];
        if (keyword == "time" && count >= 2) {
            // A time of 0 or below (or none) takes no time: the action ends in its first update.
            const float seconds = Number(words[1]);
            action->speed = seconds > 0.0f ? 1.0f / seconds : std::numeric_limits<float>::infinity();
        }
        if (keyword == "parallel")
            action->parallel = true;
        if (keyword == "blockinput")
            action->blockInput = true;
        if (keyword == "skippable")
            action->skippable = true;
    }

private:
    void MakeAction(const Tokens& words)
    {
        std::unique_ptr<SequenceAction> action;
        if (words[1] == "camera") {
            action = std::make_unique<CameraMover>();
            // The camera stops following the player from the moment the file is read.
            if (gRenderer)
                gRenderer->sequenceCamera = 1;
        } else if (words[1] == "entity" && words.Count() >= 5) {
            const std::string column = words[2], row = words[3], storey = words[4];
            Entity* target = SequenceTargetAt(Number(column), Number(row), Number(storey));
            if (!target)
                return;
            action = std::make_unique<EntityMover>();
            action->target = target;
        }
        if (!action)
            return;
        action->speed = std::numeric_limits<float>::infinity();
        sequence_.actions.push_back(std::move(action));
    }

    // Columns, rows and storeys of 64 units: the file's (A, B, C) is (A, C up, B depth).
    sf::Vector3f Position(const Tokens& words)
    {
        const std::string a = words[1], b = words[2], c = words[3];
        return {Number(a, 64.0f), Number(c, 64.0f), Number(b, 64.0f)};
    }
    sf::Vector3f Rotation(const Tokens& words)
    {
        const std::string a = words[1], b = words[2], c = words[3];
        return {Number(a), Number(c), Number(b)};
    }

    // "$name" reads the script variable; a value that is no finite number (also once scaled)
    // counts as 0.
    float Number(const std::string& word, float scale = 1.0f)
    {
        const std::string text = gScriptEngine ? gScriptEngine->ResolveToken(word) : word;
        bool ok = false;
        const float value = TextToFloat(text, &ok) * scale;
        if (!ok)
            problems_.AtThisLine("\"" + EscapedForLog(text) + "\" is not a number; 0 is used");
        else if (!std::isfinite(value))
            problems_.AtThisLine("\"" + EscapedForLog(text) + "\" is no finite number; 0 is used");
        return ok && std::isfinite(value) ? value : 0.0f;
    }

    Sequence& sequence_;
    ContentProblems problems_;
};

}  // namespace

void Sequence::Load(const std::string& name)
{
    const std::string file = "Sequences/" + name + ".seq";
    DataText text;
    if (!text.Open(DataFolder + file))
        return;
    const NotTheScriptsLine ownLines;
    SequenceReader reader(*this, file);
    std::string raw;
    for (int32_t lineNumber = 1; text.ReadLine(raw); ++lineNumber) {
        const std::string line = Trim(CleanLine(raw));
        if (IsNoneValue(line))
            continue;
        reader.Apply(Tokenize(line), lineNumber);
    }
}
