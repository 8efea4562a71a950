#include "script/prepared_line.h"
#include "script/script_engine.h"

namespace {
// Index groups handled in one word; later ones stay as written.
constexpr size_t kMaxIndexGroups = 32;
}  // namespace

void ScriptEngine::ExpandArguments(std::vector<std::string>& arguments)
{
    for (std::string& argument : arguments)
        ExpandWord(argument);
}

void ScriptEngine::ExpandAssignment(std::vector<std::string>& parts)
{
    for (std::string& part : parts)
        ExpandWord(part);
}

void ScriptEngine::ExpandWord(std::string& word)
{
    if (currentScript != kMenuScriptName && word.find('[') != std::string::npos) {
        const IndexGroups parts = SplitIndexGroups(word, kMaxIndexGroups);
        std::string expanded = parts.head;
        for (const std::string& group : parts.groups) {
            std::string index = group;
            if (!index.empty() && index[0] == '$')
                ResolveVariable(group.substr(1), index);
            expanded += "[" + index + "]";
        }
        expanded.append(word, parts.tail, std::string::npos);
        word = std::move(expanded);
    }

    ExpandReferences(*this, word, 0, 0);
}

void ExpandReferences(const ScriptEngine& engine, std::string& word, size_t from, int replaced)
{
    std::string candidate;
    std::string value;
    // Nothing before the "$" just replaced holds one, so the search goes on from there; a value
    // that names itself is stopped by the bounds.
    for (size_t dollar = word.find('$', from); dollar != std::string::npos; dollar = word.find('$', dollar)) {
        if (replaced++ == kMaxReferences || word.size() > kMaxExpandedBytes) {
            ReportScriptError("Too many variable references in one word");
            return;
        }
        word.erase(dollar, 1);
        // The shortest run of characters up to a space that names a variable.
        candidate.clear();
        bool found = false;
        for (size_t at = dollar; at < word.size() && word[at] != ' '; ++at) {
            candidate.push_back(word[at]);
            if (engine.FindVariable(candidate, value)) {
                found = true;
                break;
            }
        }
        word.replace(dollar, candidate.size(), found ? value : std::string("0"));
    }
}
