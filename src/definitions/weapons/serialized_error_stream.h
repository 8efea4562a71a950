#pragma once
// The image decoder reports a broken picture on the window library's error stream, which is
// not safe to write from several threads. While this object lives, that stream goes through a
// lock to where it went before. Make and drop it on the main thread, outside parallel regions.
#include <mutex>
#include <streambuf>

class SerializedErrorStream {
public:
    SerializedErrorStream();
    ~SerializedErrorStream();
    SerializedErrorStream(const SerializedErrorStream&) = delete;
    SerializedErrorStream& operator=(const SerializedErrorStream&) = delete;

private:
    class LockedBuffer : public std::streambuf {
    public:
        explicit LockedBuffer(std::streambuf* target) : target_(target) {}

    protected:
        int overflow(int c) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        int sync() override;

    private:
        std::mutex mutex_;
        std::streambuf* target_;
    };

    std::streambuf* previous_;
    LockedBuffer locked_;
};
