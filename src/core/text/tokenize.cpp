#include "core/text/tokenize.h"

#include "core/text/word_scanner.h"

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

}  // namespace

const std::string& Tokens::operator[](int index) const
{
    static const std::string empty;
    if (index < 0 || index >= count_)
        return empty;
    return (*buffer_)[index];
}

Tokens Tokenize(std::string_view line, char delimiter, int& count)
{
    // Builds each word in place in its buffer slot, reusing the slot's storage.
    struct Sink {
        TokenBuffer& buffer;
        int number = 0;

        void See(char, char, bool) {}
        void Append(char c) { buffer[number].push_back(c); }
        bool EndWord()
        {
            if (number + 1 == kMaxTokens)
                return false;  // the buffer is full: the rest of the line is dropped
            buffer[++number].clear();
            return true;
        }
        bool QuoteLast()
        {
            std::string& word = buffer[number];
            if (word.empty())
                return false;
            word.back() = '"';
            return true;
        }
    } sink{NextBuffer()};

    sink.buffer[0].clear();
    ScanWords(line, delimiter, sink);
    count = sink.number + 1;
    return Tokens(sink.buffer, count);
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
