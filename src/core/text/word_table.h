// Constant tables keyed by a word (a keyword, a settings key): their lookup.
#pragma once

#include <cstddef>
#include <string_view>

// The first entry of the table whose text member `name` is `word`; null when none is.
template <typename Entry, std::size_t N, typename Text>
const Entry* FindByWord(const Entry (&table)[N], std::string_view word, Text Entry::*name)
{
    for (const Entry& entry : table)
        if (word == entry.*name)
            return &entry;
    return nullptr;
}
