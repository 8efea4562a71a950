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
#include "core/text/word_table.h"
#include "core/vars/numbers.h"
#include "definitions/common/content_problems.h"
#include "media/renderer/renderer.h"
#include "script/script_engine.h"
#include "script/sequence.h"

namespace {

class SequenceReader {
public:
    SequenceReader(Sequence& sequence, std::string_view file) : sequence_(sequence), problems_(file) {}

    void Apply(const Tokens& words, int32_t lineNumber)
    {
        problems_.AtLine(lineNumber);
        const Keyword* keyword = FindKeyword(words[0]);
        if (!keyword)
            return problems_.UnknownKeyword(words[0]);
        if (words.Count() < keyword->leastWords)
            return;
        SequenceAction* action = sequence_.actions.empty() ? nullptr : sequence_.actions.back().get();
        // Every keyword but "action" sets something of the action made last.
        if (action || keyword->makesAction)
            keyword->apply(*this, words, action);
    }

private:
    struct Keyword {
        const char* word;
        int leastWords;  // the keyword's own included
        bool makesAction;
        void (*apply)(SequenceReader& reader, const Tokens& words, SequenceAction* action);
    };

    // The keywords of ".seq" files and what each does.
    static const Keyword* FindKeyword(const std::string& word)
    {
        static constexpr Keyword kKeywords[] = {
            {"action", 2, true, [](SequenceReader& r, const Tokens& w, SequenceAction*) { r.MakeAction(w); }},
            {"start", 4, false,
             [](SequenceReader& r, const Tokens& w, SequenceAction* a) { a->startPosition = r.Position(w); }},
            {"end", 4, false,
             [](SequenceReader& r, const Tokens& w, SequenceAction* a) { a->endPosition = r.Position(w); }},
            {"rotationstart", 4, false,
             [](SequenceReader& r, const Tokens& w, SequenceAction* a) { a->startRotation = r.Rotation(w); }},
            {"rotationend", 4, false,
             [](SequenceReader& r, const Tokens& w, SequenceAction* a) { a->endRotation = r.Rotation(w); }},
            {"statestart", 2, false, [](SequenceReader&, const Tokens& w, SequenceAction* a) { a->startState = w[1]; }},
            {"stateend", 2, false, [](SequenceReader&, const Tokens& w, SequenceAction* a) { a->endState = w[1]; }},
            {"time", 2, false,
             [](SequenceReader& r, const Tokens& w, SequenceAction* a) {
                 // A time of 0 or below (or none) takes no time: the action ends in its first update.
                 const float seconds = r.Number(w[1]);
                 a->speed = seconds > 0.0f ? 1.0f / seconds : std::numeric_limits<float>::infinity();
             }},
            {"parallel", 1, false, [](SequenceReader&, const Tokens&, SequenceAction* a) { a->parallel = true; }},
            {"blockinput", 1, false, [](SequenceReader&, const Tokens&, SequenceAction* a) { a->blockInput = true; }},
            {"skippable", 1, false, [](SequenceReader&, const Tokens&, SequenceAction* a) { a->skippable = true; }},
        };
        return FindByWord(kKeywords, word, &Keyword::word);
    }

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
    // counts as 0. The file's own line names the word, once in a run: the sequence is read again
    // at each start.
    float Number(const std::string& word, float scale = 1.0f)
    {
        const std::string text = gScriptEngine ? gScriptEngine->ResolveToken(word) : word;
        float read = 0.0f;
        const bool ok = ReadNumberText(text, read);
        const float value = read * scale;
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
    SequenceReader reader(*this, file);
    std::string raw;
    for (int32_t lineNumber = 1; text.ReadLine(raw); ++lineNumber) {
        const std::string line = Trim(CleanLine(raw));
        if (IsNoneValue(line))
            continue;
        reader.Apply(Tokenize(line), lineNumber);
    }
}
