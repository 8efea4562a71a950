/*
 * Turns byte strings into single words of a saved line and reads them back. Writing escapes a text
 * only if one of its bytes would split or alter it. Reading walks the line byte by byte in one of
 * three quoting states, so escaped words and older ones can share a line. The whole-line reader
 * uses the same splitter, but only for a line that begins with the escaped form.
 */
#include "core/text/saved_text.h"

#include <algorithm>

namespace {

constexpr std::string_view kOpening = "\\\"";

bool NeedsQuotes(std::string_view text)
{
    // Compared as an unsigned byte, so bytes from 0x80 up (UTF-8 letters) do not count as control
    // bytes where char is signed.
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || c == '"' || c == '\\' || c == '#';
    });
}

enum class Quoting { None, Older, Escaped };

}  // namespace

std::string QuoteSavedTextAlways(std::string_view text)
{
    std::string quoted(kOpening);
    quoted.reserve(text.size() + 4);
    for (const char c : text) {
        switch (c) {
            case '\\':
                quoted += "\\\\";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            default:
                quoted += c;
        }
    }
    return quoted + '"';
}

std::string QuoteSavedText(std::string_view text)
{
    return NeedsQuotes(text) ? QuoteSavedTextAlways(text) : std::string(text);
}

// A space outside quotes ends the word, so two spaces in a row give an empty word between them.
std::vector<SavedWord> SplitSavedWords(std::string_view line)
{
    std::vector<SavedWord> words(1);
    Quoting quoting = Quoting::None;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        SavedWord& word = words.back();
        switch (quoting) {
            case Quoting::Escaped:
                if (c == '"') {
                    quoting = Quoting::None;
                } else if (c == '\\' && i + 1 < line.size()) {
                    // Takes the escaped byte at once, so an escaped quote does not end the
                    // quoting: \"a\"b" reads as a"b.
                    const char next = line[++i];
                    word.text += next == 'n' ? '\n' : next == 'r' ? '\r' : next;
                } else {
                    word.text += c;
                }
                break;
            case Quoting::Older:
                // As the scripts' splitter reads quotes: a quote after a backslash turns that
                // backslash into a quote, any other ends the quoting.
                if (c == '"') {
                    // Here i is at least 1, since the quote that opened this state came before.
                    if (line[i - 1] == '\\' && !word.text.empty())
                        word.text.back() = '"';
                    else
                        quoting = Quoting::None;
                } else {
                    word.text += c == '#' ? '\n' : c;
                }
                break;
            case Quoting::None:
                if (c == ' ') {
                    words.emplace_back();
                } else if (line.substr(i, kOpening.size()) == kOpening) {
                    quoting = Quoting::Escaped;
                    word.escaped = true;
                    // Steps over the opening quote, which the Escaped state would otherwise take
                    // for the closing one.
                    ++i;
                } else if (c == '"') {
                    quoting = Quoting::Older;
                } else if (c != '\\') {
                    word.text += c == '#' ? '\n' : c;
                }
                break;
        }
    }
    return words;
}

std::vector<std::string> SplitSavedLine(std::string_view line)
{
    std::vector<SavedWord> words = SplitSavedWords(line);
    std::vector<std::string> texts;
    texts.reserve(words.size());
    for (SavedWord& word : words)
        texts.push_back(std::move(word.text));
    return texts;
}

std::string ReadSavedTextLine(std::string_view line)
{
    if (line.substr(0, kOpening.size()) != kOpening)
        return std::string(line);
    return std::move(SplitSavedWords(line).front().text);
}
