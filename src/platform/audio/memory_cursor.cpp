/*
 * Copies bytes out of a memory block and moves the position within it, which may equal size but
 * not pass it.
 */
#include "platform/audio/memory_cursor.h"

#include <algorithm>
#include <cstring>

std::size_t MemoryCursor::Read(void* out, std::size_t bytes)
{
    // Needs pos <= size, or the subtraction wraps. With size 10 and pos 8, a request for 4 bytes
    // gives 2.
    const std::size_t n = std::min(bytes, size - pos);
    if (n > 0)
        std::memcpy(out, data + pos, n);
    pos += n;
    return n;
}

bool MemoryCursor::Seek(long long offset, int whence)
{
    long long base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<long long>(pos);
    else if (whence == SEEK_END)
        base = static_cast<long long>(size);
    else if (whence != SEEK_SET)
        return false;
    // Compare without forming base + offset, which could overflow for hostile offsets.
    if (offset < -base || offset > static_cast<long long>(size) - base)
        return false;
    pos = static_cast<std::size_t>(base + offset);
    return true;
}
