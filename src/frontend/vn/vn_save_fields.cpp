/*
 * Checks split save lines against tables of expected field kinds and converts accepted words to
 * numbers. An object line is tested against a single list; a controller line is tested first
 * against the base fields, which begin with the type word, and then against the table its type
 * picks. The number readers give 0 for a word that does not parse, so the checks have to run first
 * to tell a damaged line from a real zero.
 */
#include "frontend/vn/vn_save_fields.h"

#include "core/text/saved_text.h"
#include "frontend/vn/vn_label_component.h"

namespace {

enum class Field { Text, Whole, Decimal, Speed, CharacterSize };

// Whether the word holds the field; a float that is not finite fits and is noted.
bool FieldFits(Field field, const std::string& word, std::size_t index, std::vector<std::size_t>* notFinite)
{
    bool finite = true;
    switch (field) {
        case Field::Text:
            return true;
        case Field::Whole:
            return FitsSaveForm(word, 'i');
        case Field::Decimal:
        case Field::Speed:
            if (!FitsSaveForm(word, 'f', &finite))
                return false;
            if (!finite && notFinite)
                notFinite->push_back(index);
            // A speed that is not finite has been noted above and still passes here, because it
            // reads as 0.
            return field == Field::Decimal || ReadDecimal(word) >= 0.0f;
        case Field::CharacterSize:
            return FitsSaveForm(word, 'i') && ReadWhole(word) >= 0 && ReadWhole(word) <= kMaxLabelCharacterSize;
    }
    return false;
}

// Words from `first` on hold the given fields, in order.
bool FieldsFit(const std::vector<std::string>& words, std::size_t first, const std::vector<Field>& fields,
               std::vector<std::size_t>* notFinite)
{
    // Surplus words are allowed, so the empty word after a final blank does no harm. The five
    // timed fields starting at word 6 need a line of at least 11 words.
    if (words.size() < first + fields.size())
        return false;
    // The index handed on is the position in the whole line, not in the field table. Indexes noted
    // before a later field fails stay in the list, so it is meaningful only when the result is
    // true.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!FieldFits(fields[i], words[first + i], first + i, notFinite))
            return false;
    return true;
}

using F = Field;
// Word 0 is the line's keyword, so these are words 1 to 5 and a type's own fields start at word 6.
const std::vector<Field> kControllerBase = {F::Text, F::Text, F::Whole, F::Whole, F::Whole};
const std::vector<Field> kTimed = {F::Decimal, F::Decimal, F::Decimal, F::Decimal, F::Speed};
// These follow the timed fields of words 6 to 10 and so take words 11 to 19.
const std::vector<Field> kMoveOwn = {F::Text,    F::Text,    F::Decimal, F::Decimal, F::Decimal,
                                     F::Decimal, F::Decimal, F::Decimal, F::Decimal};
const std::vector<Field> kClickable = {F::Text, F::Whole, F::Whole};
const std::vector<Field> kRectangle = {F::Decimal, F::Decimal, F::Decimal, F::Decimal};
const std::vector<Field> kLabel = {F::Whole, F::Whole,         F::Whole,   F::Whole,
                                   F::Whole, F::CharacterSize, F::Decimal, F::Decimal};

bool ControllerFieldsFit(const std::vector<std::string>& words, std::vector<std::size_t>* notFinite)
{
    // Word 1 exists because IsVNControllerLine calls this only after the base fields have passed.
    const std::string& type = words[1];
    if (type == "FADE")
        return FieldsFit(words, 6, kTimed, notFinite);
    if (type == "MOVE")
        return FieldsFit(words, 6, kTimed, notFinite) && FieldsFit(words, 11, kMoveOwn, notFinite);
    if (type == "BUTTON")
        return FieldsFit(words, 6, kClickable, notFinite);
    if (type == "CAREA") {
        // The rectangle is counted from the end, since the number of words between it and the
        // clickable fields may vary. The shortest line has 13 fields with the rectangle in words 9
        // to 12; with 15 fields it sits in words 11 to 14. The size test keeps it from overlapping
        // the clickable fields.
        const std::size_t fields = FieldWordCount(words);
        return FieldsFit(words, 6, kClickable, notFinite) && fields >= 9 + kRectangle.size()
               && FieldsFit(words, fields - kRectangle.size(), kRectangle, notFinite);
    }
    if (type == "LABEL")
        return FieldsFit(words, 6, kLabel, notFinite);
    return false;
}

}  // namespace

bool IsVNObjectLine(const std::string& line, std::vector<std::size_t>* notFinite)
{
    const std::vector<std::string> words = SplitSavedLine(line);
    return words[0] == "object"
           && FieldsFit(words, 1,
                        {F::Text, F::Decimal, F::Decimal, F::Decimal, F::Decimal, F::Whole, F::Whole, F::Whole},
                        notFinite);
}

bool IsVNControllerLine(const std::string& line, std::vector<std::size_t>* notFinite)
{
    const std::vector<std::string> words = SplitSavedLine(line);
    return words[0] == "controller" && FieldsFit(words, 1, kControllerBase, notFinite)
           && ControllerFieldsFit(words, notFinite);
}

std::string VNControllerTypeWord(const std::string& line)
{
    const std::vector<std::string> words = SplitSavedLine(line);
    return words.size() > 1 ? words[1] : std::string();
}

std::string SceneObjectWhat(const std::string& name)
{
    return "scene object \"" + name + "\"";
}

std::string SceneComponentWhat(const std::string& typeWord, const std::string& objectName)
{
    return "the " + typeWord + " component of " + SceneObjectWhat(objectName);
}

int32_t ReadWhole(const std::string& word)
{
    return ReadSaveInt32(word).value_or(0);
}

float ReadDecimal(const std::string& word)
{
    return ReadSaveFloat(word).value_or(0.0f);
}

std::size_t FieldWordCount(const std::vector<std::string>& words)
{
    // Just one empty word is dropped, and an empty list counts as 0.
    return !words.empty() && words.back().empty() ? words.size() - 1 : words.size();
}

std::string SaveWord(const std::string& text)
{
    return QuoteSavedText(text);
}
