#pragma once
#include <unordered_set>
#include <vector>

// Deletes every distinct definition of a list once (one definition may stand at several
// positions to fill id gaps) and empties the list.
template <typename Info>
void DeleteDefinitions(std::vector<Info*>& list)
{
    std::unordered_set<Info*> deleted;
    for (Info* info : list) {
        if (info && deleted.insert(info).second)
            delete info;
    }
    list.clear();
}
