/*
 * Swaps the descriptor itself, so printf and std::cout are both caught. Both streams are flushed
 * around each swap, which keeps buffered text on the side where it was printed.
 */
#include "support/captured_stdout.h"

#include <unistd.h>

#include <iostream>

namespace {
void FlushOutput()
{
    std::cout.flush();
    std::fflush(stdout);
}
}  // namespace

CapturedStdout::CapturedStdout()
{
    FlushOutput();
    file_ = std::tmpfile();
    savedFd_ = dup(STDOUT_FILENO);
    if (file_ && savedFd_ >= 0)
        dup2(fileno(file_), STDOUT_FILENO);
}

CapturedStdout::~CapturedStdout()
{
    FlushOutput();
    if (savedFd_ >= 0) {
        dup2(savedFd_, STDOUT_FILENO);
        close(savedFd_);
    }
    if (file_)
        std::fclose(file_);
}

std::string CapturedStdout::Text() const
{
    FlushOutput();
    std::string text;
    if (!file_)
        return text;
    const int fd = fileno(file_);
    char buffer[4096];
    for (off_t offset = 0;;) {
        // pread leaves the file position alone. Descriptor 1 shares that position, so later output
        // still lands after the earlier text.
        const ssize_t got = pread(fd, buffer, sizeof buffer, offset);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
        offset += got;
    }
    return text;
}
