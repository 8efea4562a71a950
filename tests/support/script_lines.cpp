/*
 * Fills lines, tokens and sourceLines in step, one element per input line, so an index into one
 * fits the other two.
 */
#include "support/script_lines.h"

#include "core/text/tokenize.h"

Script ScriptOfLines(const std::vector<std::string>& lines, ScriptKind kind)
{
    Script script;
    script.kind = kind;
    for (const std::string& line : lines) {
        const Tokens words = Tokenize(line, ' ');
        script.lines.push_back(line);
        script.tokens.emplace_back(words.begin(), words.end());
        script.sourceLines.push_back(script.lineCount++);
    }
    return script;
}
