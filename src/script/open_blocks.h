#pragma once
// What a script file leaves open: a "{" without its "}", a "procedure" without its "end". The
// engine runs such a file all the same (a skipped block skips the rest of the script, a procedure
// runs on into the lines after it), so the game maker hears of it once the file is read.
#include <cstdint>
#include <string>
#include <vector>

class OpenBlocks {
public:
    // path: the file as the loader opens it; the lines name it as found under "Scripts/".
    explicit OpenBlocks(const std::string& path);

    // A stored line of the file, in order, with its line number in the file.
    void Note(const std::string& line, int32_t sourceLine);
    // The file is read: one line for each block and procedure still open.
    void ReportUnclosed() const;

private:
    std::string fileName_;
    std::vector<int32_t> openBlocks_;  // the lines that opened them, innermost last
    std::string procedure_;            // the open procedure's name
    int32_t procedureLine_ = -1;       // its "procedure" line; -1 when none is open
};
