#pragma once
// Standard output (file descriptor 1) sent to a temporary file for the capture's life, so a test
// reads what the code under test printed.
#include <cstdio>
#include <string>

class CapturedStdout {
public:
    CapturedStdout();
    ~CapturedStdout();
    CapturedStdout(const CapturedStdout&) = delete;
    CapturedStdout& operator=(const CapturedStdout&) = delete;

    // Everything written so far (the streams are flushed first).
    std::string Text() const;

private:
    std::FILE* file_ = nullptr;
    int savedFd_ = -1;
};
