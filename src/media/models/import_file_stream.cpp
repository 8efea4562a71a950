/*
 * Serves an importer's reads and seeks from bytes in memory. The position stays between 0 and the
 * file's size, which the subtractions below rely on.
 */
#include "media/models/import_file_stream.h"

#include <algorithm>
#include <cstring>

size_t ImportFileStream::Read(void* buffer, size_t size, size_t count)
{
    if (size == 0 || count == 0)
        return 0;
    // Whole records only, as fread counts them.
    const std::size_t records = std::min(count, (bytes_->size() - position_) / size);
    // With 10 bytes left, a request for 5 records of 4 bytes copies 2 of them and leaves 2 bytes
    // unread.
    std::memcpy(buffer, bytes_->data() + position_, records * size);
    position_ += records * size;
    return records;
}

aiReturn ImportFileStream::Seek(size_t offset, aiOrigin origin)
{
    // As Assimp's own memory stream: from the end the offset counts backwards.
    std::size_t target = 0;
    if (origin == aiOrigin_SET)
        target = offset;
    else if (origin == aiOrigin_END)
        target = offset <= bytes_->size() ? bytes_->size() - offset : bytes_->size() + 1;
    else if (origin == aiOrigin_CUR)
        target = offset <= bytes_->size() - position_ ? position_ + offset : bytes_->size() + 1;
    else
        return aiReturn_FAILURE;
    // The size plus 1 stands for out of range above; a refused seek leaves the position as it was.
    if (target > bytes_->size())
        return aiReturn_FAILURE;
    position_ = target;
    return aiReturn_SUCCESS;
}
