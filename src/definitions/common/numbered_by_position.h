#pragma once
#include <cstddef>
#include <cstdint>

// A file whose blocks carry no numbers leaves every id 0: then the ids follow the positions.
template <typename List>
void NumberByPositionWhenUnnumbered(const List& list)
{
    for (const auto* info : list) {
        if (info->id != 0)
            return;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->id = static_cast<int32_t>(i);
}
