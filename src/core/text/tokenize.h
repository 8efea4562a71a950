#pragma once
// Word splitting shared by every text reader, the scripts and the frame actions.
#include <array>
#include <string>
#include <string_view>
#include <vector>

// Most words one Tokenize call returns; a longer line keeps its first words only.
inline constexpr int kMaxTokens = 200;

using TokenBuffer = std::array<std::string, kMaxTokens>;

// The words of one Tokenize call. It looks into one of six ring buffers, so its words stay
// as returned through the next five Tokenize (or Split) calls. Reading any word number at or
// past the count, or below 0, gives the empty text: readers take word n without checking.
class Tokens {
public:
    Tokens(const TokenBuffer& buffer, int count) : buffer_(&buffer), count_(count) {}

    const std::string& operator[](int index) const;
    int Count() const { return count_; }
    const std::string* begin() const { return buffer_->data(); }
    const std::string* end() const { return buffer_->data() + count_; }

private:
    const TokenBuffer* buffer_;
    int count_;
};

// Splits a line at the delimiter. Outside double quotes: a backslash is dropped, a double quote
// is dropped and starts quoting, the delimiter ends the word. Inside: everything is kept but the
// closing quote; a backslash-quote becomes a quote. "#" becomes a line feed everywhere.
// There is always at least one word (an empty line gives one empty word).
// Main thread only: the six buffers are process-wide and unlocked.
Tokens Tokenize(std::string_view line, char delimiter, int& count);
Tokens Tokenize(std::string_view line, char delimiter = ' ');

// Tokenize at spaces, the words copied into an array of the caller's own.
std::vector<std::string> Split(std::string_view line);
