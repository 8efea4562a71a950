#pragma once
// Numbers of a block's lines. A line that is in the file but holds no number reads as 0 with a
// log line naming the definition and the line; an absent line reads as 0 silently.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/tokenize.h"
#include "definitions/common/block_lines.h"

class BlockNumbers {
public:
    // kind: the definition's kind as the log names it ("Enemy", "Decoration", "Weapon").
    BlockNumbers(std::string_view kind, const std::string& name, const BlockBody& body)
        : kind_(kind), name_(name), body_(body)
    {
    }

    int32_t Int(std::size_t line) const { return Int(line, body_.lines[line]); }
    float Float(std::size_t line) const { return Float(line, body_.lines[line]); }
    bool Flag(std::size_t line) const { return Int(line) != 0; }
    // A word of the line.
    int32_t Int(std::size_t line, const std::string& text) const;
    float Float(std::size_t line, const std::string& text) const;

    void Report(std::string_view problem) const;

private:
    void ReportNotNumber(std::size_t line, const std::string& text) const;

    std::string_view kind_;
    const std::string& name_;
    const BlockBody& body_;
};

// The words of a line whose first word is required and the others optional: word n is given
// when the line has it and it is not empty.
class LineWords {
public:
    explicit LineWords(const std::string& line) : words_(Tokenize(line, ' ')) {}
    const std::string& operator[](int word) const { return words_[word]; }
    bool Given(int word) const { return words_.Count() > word && !words_[word].empty(); }
    int Count() const { return words_.Count(); }

private:
    Tokens words_;
};
