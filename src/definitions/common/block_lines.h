#pragma once
// The reading shared by the block files ("Enemies.dat", "Decorations.dat", "Weapons.dat"): a
// header line, then a fixed number of body lines, each block in slot or id order.
#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "core/text/text_lines.h"

// The body of one block, indexed by line number (the header is line 1), with whether each line
// was in the file.
struct BlockBody {
    explicit BlockBody(std::size_t blockLines) : lines(blockLines + 1), present(blockLines + 1, false) {}
    std::size_t LastLine() const { return lines.size() - 1; }

    std::vector<std::string> lines;
    std::vector<bool> present;
};

class BlockLines {
public:
    BlockLines(std::istream& in, LineSource source) : in_(in), source_(source) {}

    // Reads one line; false when the file ended on it (a last line without a line feed
    // included), and then the line is empty.
    bool ReadToEnd(std::string& line);

    // Reads on to the next line that, cleaned, isHeader accepts, and gives it cleaned; false when
    // the file ends first.
    bool NextHeader(std::string& header, bool (*isHeader)(const std::string&));

    // Reads lines 2 to the body's last line. Lines up to lastRequired must end with a line feed;
    // the file may end within the later ones, which are then absent and empty. False when the
    // file ended on a required line.
    bool ReadBody(BlockBody& body, std::size_t lastRequired);

    // The number of the line read last, counted from 1 (0 before the first).
    int LineNumber() const { return lineNumber_; }

private:
    bool Read(std::string& line);

    std::istream& in_;
    LineSource source_;
    int lineNumber_ = 0;
};
