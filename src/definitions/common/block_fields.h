#pragma once
// The fields of a block file as a table: the line (and word) each number stands on and where it
// is stored. The rules of where a number may be missing live here once for every block file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "definitions/common/block_lines.h"
#include "definitions/common/block_numbers.h"

// The whole line is the field's number.
inline constexpr int kWholeLine = -1;
// One rule over several words of the line; its store reads them through FieldText::Words.
inline constexpr int kWordsOfLine = -2;

// The text a field is read from, with the numbers of its block for the reading and its logging.
class FieldText {
public:
    FieldText(const BlockNumbers& numbers, std::size_t line, const std::string& text, const LineWords* words)
        : numbers_(numbers), line_(line), text_(text), words_(words)
    {
    }

    int32_t Int() const { return numbers_.Int(line_, text_); }
    float Float() const { return numbers_.Float(line_, text_); }
    bool Flag() const { return Int() != 0; }
    float IntAsFloat() const { return static_cast<float>(Int()); }

    // The line's words, for a kWordsOfLine field.
    const LineWords& Words() const { return *words_; }
    int32_t Int(int word) const { return numbers_.Int(line_, (*words_)[word]); }

private:
    const BlockNumbers& numbers_;
    std::size_t line_;
    const std::string& text_;
    const LineWords* words_;
};

template <typename Info>
struct BlockField {
    std::size_t line;
    // kWholeLine, kWordsOfLine, or a word of the line split at spaces: word 0 is always read,
    // a later word only when the line has it and it is not empty (else the default stays).
    int word;
    void (*store)(Info& info, const FieldText& text);
};

// Stores for the plain fields: StoreInt<&EnemyInfo::health>.
template <auto Member>
inline constexpr auto StoreInt = [](auto& info, const FieldText& text) { info.*Member = text.Int(); };
template <auto Member>
inline constexpr auto StoreFloat = [](auto& info, const FieldText& text) { info.*Member = text.Float(); };
template <auto Member>
inline constexpr auto StoreFlag = [](auto& info, const FieldText& text) { info.*Member = text.Flag(); };
template <auto Member>
inline constexpr auto StoreIntAsFloat = [](auto& info, const FieldText& text) { info.*Member = text.IntAsFloat(); };

// Stores the fields in table order (which is also the order of their log lines). An absent
// line is empty, so its numbers read as 0 without a log line.
template <typename Info>
void FillFields(Info& info, std::span<const BlockField<Info>> fields, const BlockBody& body,
                const BlockNumbers& numbers)
{
    std::optional<LineWords> words;  // the split of one line, kept for its later fields
    std::size_t splitLine = 0;
    for (const BlockField<Info>& field : fields) {
        const std::string& line = body.lines[field.line];
        if (field.word == kWholeLine) {
            field.store(info, FieldText(numbers, field.line, line, nullptr));
            continue;
        }
        if (splitLine != field.line) {
            words.emplace(line);
            splitLine = field.line;
        }
        if (field.word == kWordsOfLine)
            field.store(info, FieldText(numbers, field.line, line, &*words));
        else if (field.word == 0 || words->Given(field.word))
            field.store(info, FieldText(numbers, field.line, (*words)[field.word], &*words));
    }
}
