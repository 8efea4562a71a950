#pragma once
// Shared ownership of one static GL array buffer: copies of a mesh or model draw from the same
// buffer, and it is deleted exactly once, when the last holder lets go.
#include <cstddef>
#include <cstdint>
#include <memory>

class SharedGLBuffer {
public:
    std::uint32_t Name() const;
    // Replaces the held buffer with a new static one holding the bytes; none for no bytes.
    void Upload(const void* data, std::size_t bytes);
    void Release() { buffer_.reset(); }

private:
    struct Buffer;
    std::shared_ptr<const Buffer> buffer_;
};
