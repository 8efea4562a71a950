#pragma once
// One text file of the game opened for reading line by line, from wherever the data-file
// interface finds it (data_files.h). The line-end rule follows the source (see text_lines.h).
#include <fstream>
#include <istream>
#include <string>

#include "core/pack/pack_buffer.h"
#include "core/text/text_lines.h"

class DataText {
public:
    DataText() = default;
    // path as the readers form it: DataFolder + relative path.
    explicit DataText(const std::string& path) { Open(path); }

    // False when the file is missing (an empty pack entry counts as missing).
    bool Open(const std::string& path);
    bool IsOpen() const { return in_ != nullptr; }
    bool ReadLine(std::string& line);
    // The raw stream (a pack stream or the disk file); read lines through ReadLine.
    std::istream& Stream() { return *in_; }
    // Where the open file came from; unchanged by an Open that found nothing.
    LineSource Source() const { return source_; }

private:
    PackBuffer pack_;
    std::ifstream disk_;
    std::istream* in_ = nullptr;
    LineSource source_ = LineSource::Disk;
};
