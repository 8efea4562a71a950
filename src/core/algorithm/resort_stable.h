#pragma once
// Keeps a list sorted from one frame to the next: a stable insertion sort, linear on a list that is
// already in order and cheap when only a few elements moved, with no buffer to allocate.
#include <algorithm>
#include <iterator>

template <typename Iterator, typename Less>
void ResortStable(Iterator first, Iterator last, Less less)
{
    if (first == last)
        return;
    for (Iterator i = std::next(first); i != last; ++i)
        if (less(*i, *std::prev(i)))
            std::rotate(std::upper_bound(first, i, *i, less), i, std::next(i));
}
