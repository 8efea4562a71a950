#include "frontend/vn/vn_save_fields.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/text/saved_text.h"
#include "frontend/vn/vn_label_component.h"

namespace {

enum class Field { Text, Whole, Decimal, Speed, CharacterSize };

bool IsWhole(const std::string& word)
{
    int32_t value = 0;
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, value);
    return !word.empty() && error == std::errc() && stop == end;
}

bool IsDecimal(const std::string& word, float& value)
{
    if (word.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    value = std::strtof(word.c_str(), &end);
    // A value too small for a float (a denormal) is kept; one too large is not.
    const bool fits = errno != ERANGE || std::fabs(value) <= std::numeric_limits<float>::min();
    return end == word.c_str() + word.size() && fits && !std::isnan(value);
}

bool FieldFits(Field field, const std::string& word)
{
    float value = 0.0f;
    switch (field) {
        case Field::Text:
            return true;
        case Field::Whole:
            return IsWhole(word);
        case Field::Decimal:
            return IsDecimal(word, value);
        case Field::Speed:
            return IsDecimal(word, value) && value >= 0.0f;
        case Field::CharacterSize:
            return IsWhole(word) && ReadWhole(word) >= 0 && ReadWhole(word) <= kMaxLabelCharacterSize;
    }
    return false;
}

// Words from `first` on hold the given fields, in order.
bool FieldsFit(const std::vector<std::string>& words, std::size_t first, const std::vector<Field>& fields)
{
    if (words.size() < first + fields.size())
        return false;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!FieldFits(fields[i], words[first + i]))
            return false;
    return true;
}

using F = Field;
const std::vector<Field> kControllerBase = {F::Text, F::Text, F::Whole, F::Whole, F::Whole};
const std::vector<Field> kTimed = {F::Decimal, F::Decimal, F::Decimal, F::Decimal, F::Speed};
const std::vector<Field> kMoveOwn = {F::Text,    F::Text,    F::Decimal, F::Decimal, F::Decimal,
                                     F::Decimal, F::Decimal, F::Decimal, F::Decimal};
const std::vector<Field> kClickable = {F::Text, F::Whole, F::Whole};
const std::vector<Field> kRectangle = {F::Decimal, F::Decimal, F::Decimal, F::Decimal};
const std::vector<Field> kLabel = {F::Whole, F::Whole,         F::Whole,   F::Whole,
                                   F::Whole, F::CharacterSize, F::Decimal, F::Decimal};

bool ControllerFieldsFit(const std::vector<std::string>& words)
{
    const std::string& type = words[1];
    if (type == "FADE")
        return FieldsFit(words, 6, kTimed);
    if (type == "MOVE")
        return FieldsFit(words, 6, kTimed) && FieldsFit(words, 11, kMoveOwn);
    if (type == "BUTTON")
        return FieldsFit(words, 6, kClickable);
    if (type == "CAREA") {
        const std::size_t fields = FieldWordCount(words);
        return FieldsFit(words, 6, kClickable) && fields >= 9 + kRectangle.size()
               && FieldsFit(words, fields - kRectangle.size(), kRectangle);
    }
    if (type == "LABEL")
        return FieldsFit(words, 6, kLabel);
    return false;
}

}  // namespace

bool IsVNObjectLine(const std::string& line)
{
    const std::vector<std::string> words = SplitSavedLine(line);
    return words[0] == "object"
           && FieldsFit(words, 1,
                        {F::Text, F::Decimal, F::Decimal, F::Decimal, F::Decimal, F::Whole, F::Whole, F::Whole});
}

bool IsVNControllerLine(const std::string& line)
{
    const std::vector<std::string> words = SplitSavedLine(line);
    return words[0] == "controller" && FieldsFit(words, 1, kControllerBase) && ControllerFieldsFit(words);
}

std::string VNControllerTypeWord(const std::string& line)
{
    const std::vector<std::string> words = SplitSavedLine(line);
    return words.size() > 1 ? words[1] : std::string();
}

int32_t ReadWhole(const std::string& word)
{
    int32_t value = 0;
    std::from_chars(word.data(), word.data() + word.size(), value);
    return value;
}

float ReadDecimal(const std::string& word)
{
    return std::strtof(word.c_str(), nullptr);
}

std::size_t FieldWordCount(const std::vector<std::string>& words)
{
    return !words.empty() && words.back().empty() ? words.size() - 1 : words.size();
}

std::string SaveWord(const std::string& text)
{
    return QuoteSavedText(text);
}
