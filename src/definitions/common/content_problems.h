#pragma once
// The log lines one content file's reader adds for bad content. Each names the file and,
// where there is one, the line, and says what was done instead; content they echo is escaped
// (EscapedForLog). A problem is named once in a run (LogOnce), however often the file is read: a
// level's lines are checked at each build, a sequence's at each start. A file of random bytes could
// give a line for every line it has, so after kListedProblems lines the rest are only counted, and
// the count is logged when the reader is done with the file (when this object goes).
#include <cstddef>
#include <string>
#include <string_view>

class ContentProblems {
public:
    static constexpr std::size_t kListedProblems = 20;

    // file as the log names it, relative to the data folder ("Hp.dat", "States/Imp.states").
    explicit ContentProblems(std::string_view file);
    ~ContentProblems();
    ContentProblems(const ContentProblems&) = delete;
    ContentProblems& operator=(const ContentProblems&) = delete;

    // The line now being read, counted from 1.
    void AtLine(int line) { line_ = line; }
    int Line() const { return line_; }

    // "\"<file>\" line <n>: <problem>"; problem ends with what was done instead.
    void AtThisLine(std::string_view problem);
    // "\"<file>\": <problem>", for what is not about one line.
    void InFile(std::string_view problem);
    // A line whose first word is no keyword the file knows: logged, then ignored.
    void UnknownKeyword(std::string_view keyword);

    const std::string& File() const { return file_; }

private:
    void Write(const std::string& line);

    std::string file_;
    int line_ = 0;
    std::size_t written_ = 0;
    std::size_t unlisted_ = 0;
};
