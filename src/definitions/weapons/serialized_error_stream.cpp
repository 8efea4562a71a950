/*
 * Swaps the buffer of sf::err() for a locking one, which passes every write and flush on to the
 * old buffer.
 */
#include "definitions/weapons/serialized_error_stream.h"

#include <SFML/System/Err.hpp>

SerializedErrorStream::SerializedErrorStream() : previous_(sf::err().rdbuf()), locked_(previous_)
{
    sf::err().rdbuf(&locked_);
}

SerializedErrorStream::~SerializedErrorStream()
{
    // Runs before locked_ is destroyed, so the stream is not left pointing at a dead buffer.
    sf::err().rdbuf(previous_);
}

int SerializedErrorStream::LockedBuffer::overflow(int c)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    // No character to write: returning eof itself would report failure.
    if (c == traits_type::eof())
        return traits_type::not_eof(c);
    return target_ ? target_->sputc(traits_type::to_char_type(c)) : c;
}

std::streamsize SerializedErrorStream::LockedBuffer::xsputn(const char* text, std::streamsize count)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return target_ ? target_->sputn(text, count) : count;
}

int SerializedErrorStream::LockedBuffer::sync()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return target_ ? target_->pubsync() : 0;
}
