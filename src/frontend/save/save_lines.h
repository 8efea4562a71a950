#pragma once
// The lines of a save file in order, with the number of the line last taken, so that a refusal
// names the line it stopped at and what it expected there.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class SaveLines {
public:
    // Splits the text as a disk file reads: "\r\n" ends a line like "\n".
    explicit SaveLines(const std::string& text);

    // The next line; false with the refusal set when the file has ended.
    bool Next(std::string& line, const std::string& expected);
    // The next line as a count of entries; false when it is missing or holds anything but digits.
    bool Count(uint64_t& count, const std::string& expected);
    // The same for a count line that may be empty, which means its block is absent: none then.
    bool OptionalCount(std::optional<uint64_t>& count, const std::string& expected);
    // True when no line but empty ones is left; otherwise refuses at the first other line, which a
    // count that was too small left unread.
    bool End(const std::string& expected);
    // Refuses at the line last taken (or the one after the end of the file).
    bool Refuse(const std::string& expected, const std::optional<std::string>& found = std::nullopt);
    // Something the load takes other than as written (a float that is not finite, as 0), at the line
    // last taken, for the log once the file is loaded.
    void Note(const std::string& what);

    // 1-based number of the line last taken.
    int64_t LineNumber() const { return static_cast<int64_t>(next_); }
    const std::string& Error() const { return error_; }
    const std::vector<std::string>& Notes() const { return notes_; }
    // The numbers of the lines read as counts, in file order.
    const std::vector<int64_t>& CountLines() const { return countLines_; }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    std::string error_;
    std::vector<std::string> notes_;
    std::vector<int64_t> countLines_;
};
