#pragma once
// A read position over a block of bytes, shared by the decoders' in-memory read callbacks.
#include <cstddef>
#include <cstdint>
#include <cstdio>

struct MemoryCursor {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;

    std::size_t Read(void* out, std::size_t bytes);
    // whence is SEEK_SET, SEEK_CUR or SEEK_END; false (and no move) when the target is outside the block.
    bool Seek(long long offset, int whence);
};
