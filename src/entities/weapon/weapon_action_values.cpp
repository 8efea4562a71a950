/*
 * Turns a frame action's parameter texts into numbers. Values that may name a variable go through
 * EvaluateNumber with the entity's own variables, while whole numbers and comma lists are checked
 * first and come back as nullopt when they do not fit.
 */
#include "entities/weapon/weapon_action_values.h"

#include <charconv>

#include "core/math/saturating_int.h"
#include "core/text/tokenize.h"
#include "entities/entity.h"
#include "script/evaluate_number.h"

float Evaluated(Entity& entity, const FrameAction& action, std::size_t index)
{
    return EvaluateNumber(&entity.variables, action.Param(index));
}

int32_t EvaluatedInt(Entity& entity, const FrameAction& action, std::size_t index)
{
    return SaturatingInt32(Evaluated(entity, action, index));
}

std::optional<int32_t> DecimalInt(const std::string& text)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a leading minus but no plus, so the plus is stepped over first.
    if (first != last && *first == '+')
        ++first;
    int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // "12a" stops short of last and a number past 32 bits sets error; both give none.
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

std::optional<std::vector<std::string>> CommaValues(const FrameAction& action, std::size_t index, std::size_t least)
{
    if (!action.HasParam(index))
        return std::nullopt;
    int count = 0;
    const Tokens words = Tokenize(action.Param(index), ',', count);
    if (count < 0 || static_cast<std::size_t>(count) < least)
        return std::nullopt;
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values.push_back(words[i]);
    return values;
}

sf::Vector3f EvaluatedVector(Entity& entity, const std::vector<std::string>& values)
{
    // Indexes without a check, so the caller must pass at least three values, as CommaValues
    // ensures with a least of 3.
    return {EvaluateNumber(&entity.variables, values[0]), EvaluateNumber(&entity.variables, values[1]),
            EvaluateNumber(&entity.variables, values[2])};
}
