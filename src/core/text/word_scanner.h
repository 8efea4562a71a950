#pragma once
// The quoting rules of Tokenize, shared by the word splitter of WrapText. Works on bytes and on
// 32-bit characters alike.
//
// Outside double quotes: a backslash is dropped; a double quote is dropped and starts quoting
// (also in the middle of a word); the delimiter ends the word. Inside: a double quote right
// after a backslash turns that backslash into a quote, any other double quote ends quoting, and
// every other character is kept. "#" becomes a line feed everywhere.
#include <cstddef>
#include <string_view>

// Sink: void See(CharT c, CharT previous, bool inQuotes) sees every character first;
// void Append(CharT c) adds to the current word; bool EndWord() starts the next word (false
// stops the scan); bool QuoteLast() turns the current word's last character into a quote
// (false when the word is empty).
template <typename CharT, typename Sink>
void ScanWords(std::basic_string_view<CharT> line, CharT delimiter, Sink& sink)
{
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const CharT c = line[i];
        const CharT previous = i > 0 ? line[i - 1] : CharT(0);
        sink.See(c, previous, inQuotes);
        if (!inQuotes) {
            if (c == CharT('\\'))
                continue;
            if (c == CharT('"')) {
                inQuotes = true;
                continue;
            }
            if (c == delimiter) {
                if (!sink.EndWord())
                    return;
                continue;
            }
        } else if (c == CharT('"')) {
            if (previous != CharT('\\') || !sink.QuoteLast())
                inQuotes = false;
            continue;
        }
        sink.Append(c == CharT('#') ? CharT('\n') : c);
    }
}
