#include "core/text/tokenize.h"

namespace {

constexpr int kRingSize = 6;

TokenBuffer& NextBuffer()
{
    // Made once and reused, so that splitting a line allocates nothing once the words fit.
    static std::array<TokenBuffer, kRingSize> ring;
    static int ringIndex = -1;
    ringIndex = (ringIndex + 1) % kRingSize;
    return ring[ringIndex];
}

} // namespace

const std::string& Tokens::operator[](int index) const
{
    static const std::string empty;
    if (index < 0 || index >= count_)
        return empty;
    return (*buffer_)[index];
}

Tokens Tokenize(std::string_view line, char delimiter, int& count)
{
    TokenBuffer& buffer = NextBuffer();
    int number = 0;
    std::string* word = &buffer[0];
    word->clear();
    bool inQuotes = false;

    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (!inQuotes) {
            if (c == '\\')
                continue;
            if (c == '"') {
                inQuotes = true;
                continue;
            }
            if (c == delimiter) {
                if (number + 1 == kMaxTokens)
                    break; // the buffer is full: the rest of the line is dropped
                word = &buffer[++number];
                word->clear();
                continue;
            }
        } else if (c == '"') {
            if (i > 0 && line[i - 1] == '\\' && !word->empty())
                word->back() = '"';
            else
                inQuotes = false;
            continue;
        }
        word->push_back(c == '#' ? '\n' : c);
    }

    count = number + 1;
    return Tokens(buffer, count);
}

Tokens Tokenize(std::string_view line, char delimiter)
{
    int count = 0;
    return Tokenize(line, delimiter, count);
}

std::vector<std::string> Split(std::string_view line)
{
    const Tokens tokens = Tokenize(line, ' ');
    return std::vector<std::string>(tokens.begin(), tokens.end());
}
