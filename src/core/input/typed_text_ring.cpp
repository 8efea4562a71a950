/*
 * Stores characters in a fixed ring, where an append to a full ring overwrites the oldest one.
 */
#include "core/input/typed_text_ring.h"

void TypedTextRing::Append(char c)
{
    buffer_[write_] = c;
    write_ = (write_ + 1) % kCapacity;
    if (full_)
        read_ = (read_ + 1) % kCapacity;
    // Equal indices after an append mean full, but after Clear they mean empty; only full_ tells
    // the two apart.
    full_ = write_ == read_;
}

void TypedTextRing::Clear()
{
    write_ = 0;
    read_ = 0;
    full_ = false;
}

std::string TypedTextRing::ToString() const
{
    uint32_t count = full_ ? kCapacity : (write_ - read_ + kCapacity) % kCapacity;
    std::string text;
    text.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        text.push_back(buffer_[(read_ + i) % kCapacity]);
    return text;
}
