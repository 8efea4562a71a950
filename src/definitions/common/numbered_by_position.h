#pragma once
#include <cstdint>
#include <vector>

// A file whose blocks carry no numbers leaves every id 0: then the ids follow the positions.
template <typename Info>
void NumberByPositionWhenUnnumbered(std::vector<Info*>& list)
{
    for (const Info* info : list) {
        if (info->id != 0)
            return;
    }
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i]->id = static_cast<int32_t>(i);
}
