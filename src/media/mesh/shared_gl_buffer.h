#pragma once
// Shared ownership of one static GL array buffer: copies of a mesh or model draw from the same
// buffer, and it is deleted exactly once, when the last holder lets go.
#include <cstddef>
#include <cstdint>
#include <memory>

class SharedGLBuffer {
public:
    std::uint32_t Name() const;
    // Bytes of storage of the held buffer; 0 for none.
    std::size_t Capacity() const;
    // Replaces the held buffer with a new static one holding the bytes; none for no bytes.
    void Upload(const void* data, std::size_t bytes);
    // Writes the bytes over the start of the held buffer's storage, which the driver then need not
    // allocate again. False, changing nothing, when there are no bytes, the storage is smaller, or
    // another holder shares the buffer (it would see the new bytes).
    bool Overwrite(const void* data, std::size_t bytes);
    void Release() { buffer_.reset(); }

private:
    struct Buffer;
    std::shared_ptr<const Buffer> buffer_;
};
