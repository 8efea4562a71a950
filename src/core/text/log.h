#pragma once
// The diagnostic log "Startup.log" in the working folder.
#include <cstddef>
#include <streambuf>
#include <string>
#include <string_view>

inline constexpr const char* kLogFileName = "Startup.log";

// Appends the message exactly as given (callers end it with "\n"). The file is opened, written
// and closed on every call, so other writers may hold it too. When the log cannot be written
// (a read-only working folder), the first such call says so once on standard error and the
// messages are lost; the game goes on.
void Log(std::string_view message);

// Empties the log; start-up does this before its first message. The lines LogOnce wrote are
// forgotten with it.
void ClearLog();

// Log, unless the same line was written by LogOnce already into this log: a content problem met
// again (a level built a second time, a sequence started again) is named once. The log is the
// working folder's, so a change of working folder starts a new record too. True when it wrote the line.
bool LogOnce(std::string_view line);

inline constexpr std::size_t kEchoedBytes = 200;

// Content echoed inside a log line (a name, a word, a line of a data file): control bytes and
// bytes that are not part of a valid UTF-8 character are shown as \xNN, and text beyond maxBytes
// is cut with "...", so a damaged file can neither split the log into false lines, nor make it
// something other than text, nor flood it. Printable text comes back unchanged.
std::string EscapedForLog(std::string_view content, std::size_t maxBytes = kEchoedBytes);

// A stream buffer that sends whole lines to Log, each escaped as above (other writers' lines,
// such as the window library's, echo file names too). A last line without a line end goes out
// when the buffer is destroyed.
class LogLineBuffer : public std::streambuf {
public:
    ~LogLineBuffer() override;

protected:
    int overflow(int c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

private:
    void Put(char c);
    std::string line_;
};
