#include "core/text/log.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
// One line on standard error for the whole run, not one per lost message.
void ReportLogUnwritable(int error)
{
    static std::atomic<bool> reported{false};
    if (reported.exchange(true))
        return;
    std::fprintf(stderr, "\"%s\" cannot be written in the working folder (%s); the game runs without a log\n",
                 kLogFileName, std::strerror(error));
}

// Lines written to the log by other code that echoes content are cut more generously than a
// single echoed name: the line's own words come first.
constexpr std::size_t kStreamLineBytes = 1000;

bool IsContinuationByte(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}
}  // namespace

void Log(std::string_view message)
{
    std::FILE* file = std::fopen(kLogFileName, "ab");
    if (!file) {
        ReportLogUnwritable(errno);
        return;
    }
    std::fwrite(message.data(), 1, message.size(), file);
    std::fclose(file);
}

void ClearLog()
{
    if (std::FILE* file = std::fopen(kLogFileName, "wb"))
        std::fclose(file);
    else
        ReportLogUnwritable(errno);
}

std::string EscapedForLog(std::string_view content, std::size_t maxBytes)
{
    bool cut = false;
    if (content.size() > maxBytes) {
        std::size_t end = maxBytes;
        // Not in the middle of a UTF-8 character.
        while (end > 0 && IsContinuationByte(static_cast<unsigned char>(content[end])))
            --end;
        content = content.substr(0, end);
        cut = true;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(content.size() + 3);
    for (const char c : content) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            text += "\\x";
            text += kHex[byte >> 4];
            text += kHex[byte & 0x0F];
        } else {
            text += c;
        }
    }
    if (cut)
        text += "...";
    return text;
}

LogLineBuffer::~LogLineBuffer()
{
    if (!line_.empty())
        Log(EscapedForLog(line_, kStreamLineBytes) + "\n");
}

void LogLineBuffer::Put(char c)
{
    if (c != '\n') {
        line_ += c;
        return;
    }
    Log(EscapedForLog(line_, kStreamLineBytes) + "\n");
    line_.clear();
}

int LogLineBuffer::overflow(int c)
{
    if (c != traits_type::eof())
        Put(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

std::streamsize LogLineBuffer::xsputn(const char* text, std::streamsize count)
{
    for (std::streamsize i = 0; i < count; ++i)
        Put(text[i]);
    return count;
}
