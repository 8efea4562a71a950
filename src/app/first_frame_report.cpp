/*
 * Writes one byte to the file descriptor named in an environment variable, at the first call only.
 */
#include "app/first_frame_report.h"

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

void ReportFirstFrameShown()
{
    static bool reported = false;
    if (reported)
        return;
    reported = true;
    const char* text = std::getenv("STOREY_REPORT_FIRST_FRAME");
    if (!text)
        return;
    int fd = -1;
    const char* end = text + std::strlen(text);
    auto [rest, error] = std::from_chars(text, end, fd);
    // Text such as "3x" leaves rest before end and is refused whole.
    if (error != std::errc() || rest != end || fd < 0)
        return;
    const char byte = 1;
    if (write(fd, &byte, 1) == 1)
        close(fd);
}
