/*
 * Splits one line into words once and hands them out through chained readers that share a cursor,
 * so the calls must follow the order of the fields. A failed number sets its value to 0 and clears
 * ok_, which is never set again; the caller can run the whole chain and ask Ok() once.
 */
#include "frontend/save/save_fields.h"

#include "core/text/saved_text.h"
#include "frontend/save/save_lines.h"
#include "frontend/save/save_numbers.h"

SaveFields::SaveFields(const std::string& line) : words_(SplitSavedWords(line)) {}

const std::string& SaveFields::Next(bool* escaped)
{
    static const SavedWord kNone;
    // Past the last word the cursor stays and the empty word is returned: a number reader then
    // fails the line, while Text gives an empty string and leaves ok_ alone.
    const SavedWord& word = next_ < words_.size() ? words_[next_++] : kNone;
    if (escaped)
        *escaped = word.escaped;
    return word.text;
}

SaveFields& SaveFields::Float(float& value)
{
    bool finite = true;
    const std::optional<float> read = ReadSaveFloat(Next(), &finite);
    ok_ = ok_ && read.has_value();
    if (read && !finite)
        notFinite_.push_back(next_ - 1);
    value = read.value_or(0.0f);
    return *this;
}

SaveFields& SaveFields::Integer(int32_t& value)
{
    const std::optional<int32_t> read = ReadSaveInt32(Next());
    ok_ = ok_ && read.has_value();
    value = read.value_or(0);
    return *this;
}

SaveFields& SaveFields::Unsigned(uint64_t& value)
{
    const std::optional<uint64_t> read = ReadSaveUnsigned(Next());
    ok_ = ok_ && read.has_value();
    value = read.value_or(0);
    return *this;
}

SaveFields& SaveFields::Flag(bool& value)
{
    const std::optional<int64_t> read = ReadSaveInteger(Next());
    ok_ = ok_ && read.has_value();
    value = read.value_or(0) != 0;
    return *this;
}

SaveFields& SaveFields::Text(std::string& value, bool* escaped)
{
    value = Next(escaped);
    return *this;
}

SaveFields& SaveFields::Byte(uint8_t& value)
{
    const std::optional<int64_t> read = ReadSaveInteger(Next());
    ok_ = ok_ && read.has_value();
    // Wraps instead of clamping: 300 gives 44 and -1 gives 255.
    value = static_cast<uint8_t>(read.value_or(0) & 0xff);
    return *this;
}

void SaveFields::NoteNotFinite(SaveLines& lines, const std::string& what) const
{
    // Note stamps the line last taken, so call this before taking another.
    for (const std::size_t word : notFinite_)
        lines.Note(NotFiniteRead(WordOf(word, what), words_[word].text));
}

std::string EntryOf(const std::string& what, uint64_t index, uint64_t count)
{
    return what + " " + std::to_string(index + 1) + " of " + std::to_string(count);
}
