#include "core/text/log.h"
#include "core/text/log_once_to.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_set>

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

// The length of the valid UTF-8 character that starts at `at`, or 0 when the bytes there are
// none (a stray continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF).
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < low || second > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuationByte(static_cast<unsigned char>(text[at + i])))
            return 0;
    return length;
}

void AppendEscapedByte(std::string& text, unsigned char byte)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    text += "\\x";
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
}

// The lines LogOnce wrote into the log of one working folder.
struct LinesLoggedOnce {
    std::mutex mutex;
    std::string folder;
    std::unordered_set<std::string> lines;
};

LinesLoggedOnce& LoggedOnce()
{
    static LinesLoggedOnce record;
    return record;
}

std::string WorkingFolder()
{
    std::error_code error;
    return std::filesystem::current_path(error).string();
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
    {
        LinesLoggedOnce& record = LoggedOnce();
        const std::lock_guard<std::mutex> lock(record.mutex);
        record.lines.clear();
    }
    if (std::FILE* file = std::fopen(kLogFileName, "wb"))
        std::fclose(file);
    else
        ReportLogUnwritable(errno);
}

namespace {
// True, recording the line, when LogOnce has not met it in this log yet.
bool FirstTimeInLog(std::string_view line)
{
    LinesLoggedOnce& record = LoggedOnce();
    const std::lock_guard<std::mutex> lock(record.mutex);
    if (std::string folder = WorkingFolder(); folder != record.folder) {
        record.folder = std::move(folder);
        record.lines.clear();
    }
    return record.lines.emplace(line).second;
}
}  // namespace

bool LogOnce(std::string_view line)
{
    if (!FirstTimeInLog(line))
        return false;
    Log(line);
    return true;
}

bool LogOnceTo(std::string_view line, std::ostream& to)
{
    if (!FirstTimeInLog(line))
        return false;
    to << line << std::flush;
    return true;
}

std::string EscapedForLog(std::string_view content, std::size_t maxBytes)
{
    bool cut = false;
    if (content.size() > maxBytes) {
        std::size_t end = maxBytes;
        // Not in the middle of a UTF-8 character, which has at most three continuation bytes: a longer
        // run of them is no character and may be cut anywhere.
        for (int back = 0; back < 3 && end > 0 && IsContinuationByte(static_cast<unsigned char>(content[end])); ++back)
            --end;
        content = content.substr(0, end);
        cut = true;
    }
    std::string text;
    text.reserve(content.size() + 3);
    for (std::size_t i = 0; i < content.size();) {
        const auto byte = static_cast<unsigned char>(content[i]);
        if (byte < 0x20 || byte == 0x7F) {
            AppendEscapedByte(text, byte);
            ++i;
        } else if (byte < 0x80) {
            text += content[i++];
        } else if (const std::size_t length = Utf8CharacterLength(content, i); length > 0) {
            text.append(content.substr(i, length));
            i += length;
        } else {
            AppendEscapedByte(text, byte);
            ++i;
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
