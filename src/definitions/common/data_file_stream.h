#pragma once
#include <fstream>
#include <istream>
#include <string>

#include "core/pack/pack_buffer.h"
#include "core/text/text_lines.h"

// A data file opened for line reading: through the data pack while UsePack is set (an empty
// entry counts as missing), else from disk (an empty file counts as present).
class DataFileStream {
public:
    explicit DataFileStream(const std::string& path);

    bool IsOpen() const { return open_; }
    std::istream& Stream() { return usesPack_ ? pack_.GetStream() : disk_; }
    LineSource Source() const { return usesPack_ ? LineSource::Pack : LineSource::Disk; }

private:
    PackBuffer pack_;
    std::ifstream disk_;
    bool usesPack_ = false;
    bool open_ = false;
};
