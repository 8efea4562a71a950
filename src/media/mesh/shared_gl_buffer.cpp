/*
 * Wraps one GL array buffer whose name is held by a reference-counted Buffer. Upload makes a new
 * Buffer and hands it to the holder, Overwrite refills the current one, and the last holder to let
 * go deletes the GL name.
 */
#include "media/mesh/shared_gl_buffer.h"

#include <GL/glew.h>

struct SharedGLBuffer::Buffer {
    GLuint name = 0;
    std::size_t bytes = 0;
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer()
    {
        // The last holder must go while a GL context is current, as this is a GL call.
        if (name != 0)
            glDeleteBuffers(1, &name);
    }
};

std::uint32_t SharedGLBuffer::Name() const
{
    return buffer_ ? buffer_->name : 0;
}

std::size_t SharedGLBuffer::Capacity() const
{
    return buffer_ ? buffer_->bytes : 0;
}

void SharedGLBuffer::Upload(const void* data, std::size_t bytes)
{
    // Releasing first means that an empty upload or a failed glGenBuffers leaves no buffer, not
    // the old one.
    Release();
    if (bytes == 0)
        return;
    auto buffer = std::make_shared<Buffer>();
    glGenBuffers(1, &buffer->name);
    if (buffer->name == 0)
        return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer->name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    buffer->bytes = bytes;
    buffer_ = std::move(buffer);
}

bool SharedGLBuffer::Overwrite(const void* data, std::size_t bytes)
{
    if (bytes == 0 || !buffer_ || buffer_.use_count() != 1 || bytes > buffer_->bytes)
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, buffer_->name);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}
