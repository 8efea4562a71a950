#include "frontend/save/save_fields.h"

#include <limits>

#include "core/text/saved_text.h"
#include "frontend/save/save_lines.h"
#include "frontend/save/save_numbers.h"

SaveFields::SaveFields(const std::string& line) : words_(SplitSavedWords(line)) {}

const std::string& SaveFields::Next(bool* escaped)
{
    static const SavedWord kNone;
    const SavedWord& word = next_ < words_.size() ? words_[next_++] : kNone;
    if (escaped)
        *escaped = word.escaped;
    return word.text;
}

SaveFields& SaveFields::Float(float& value)
{
    const std::optional<float> read = ReadSaveFloat(Next());
    ok_ = ok_ && read.has_value();
    value = read.value_or(0.0f);
    return *this;
}

SaveFields& SaveFields::Integer(int32_t& value)
{
    const std::optional<int64_t> read = ReadSaveInteger(Next());
    const bool fits =
        read && *read >= std::numeric_limits<int32_t>::min() && *read <= std::numeric_limits<int32_t>::max();
    ok_ = ok_ && fits;
    value = fits ? static_cast<int32_t>(*read) : 0;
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
    value = static_cast<uint8_t>(read.value_or(0) & 0xff);
    return *this;
}

bool ReadOptionalCount(SaveLines& lines, std::optional<uint64_t>& count, const std::string& expected)
{
    std::string line;
    if (!lines.Next(line, expected))
        return false;
    count.reset();
    if (line.empty())
        return true;
    const std::optional<int64_t> value = ReadSaveInteger(line);
    if (!value || *value < 0)
        return lines.Refuse(expected + " (or an empty line)", line);
    count = static_cast<uint64_t>(*value);
    return true;
}

std::string EntryOf(const std::string& what, uint64_t index, uint64_t count)
{
    return what + " " + std::to_string(index + 1) + " of " + std::to_string(count);
}
