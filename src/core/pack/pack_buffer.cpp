/*
 * Builds the text stream only when asked and keeps it until Release, so later calls continue at
 * the current read position.
 */
#include "core/pack/pack_buffer.h"

#include <string>

std::istream& PackBuffer::GetStream()
{
    if (!stream) {
        std::string copy = data ? std::string(data.get(), static_cast<std::size_t>(size)) : std::string();
        stream = std::make_unique<std::istringstream>(std::move(copy));
    }
    return *stream;
}

void PackBuffer::Release()
{
    stream.reset();
    data.reset();
    size = 0;
}
