#pragma once
// "Data.pak": every data file of a game in one scrambled archive, read on demand.
//
// Layout (little-endian, no magic): key byte; signed 32-bit entry count; per entry a signed
// 32-bit name length L, signed 64-bit absolute offset, signed 64-bit size, L name bytes. Names
// and contents are stored XOR the key. Names are looked up lower-cased, with "/" and "\"
// interchangeable as a whole (a request with "/" finds a name stored with "\" and the reverse).
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "core/pack/pack_buffer.h"

class DataPack {
public:
    struct Entry {
        std::int64_t size = 0;
        std::int64_t offset = 0;
    };

    // Opens the pack and reads its index. Damage (a cut index, negative lengths or sizes, an
    // entry past the end of the file, an absurd count) is logged one line each to "Startup.log";
    // damaged entries are left out and the good ones kept. Always returns true.
    bool LoadIndex(const std::string& path);

    // Reads one file through the pack's own stream (main thread only). out ends up holding the
    // unscrambled bytes, or empty when the name is not in the pack. Always returns true.
    bool ReadFile(PackBuffer& out, const std::string& name);
    // The same through a stream opened for this read only: safe from several threads at once.
    bool ReadFileOwnStream(PackBuffer& out, const std::string& name) const;

    const std::map<std::string, Entry>& Index() const { return index_; }
    std::uint8_t Key() const { return key_; }
    const std::string& Path() const { return path_; }

private:
    const Entry* Find(const std::string& name) const;
    void ReadEntry(std::istream& in, const Entry& entry, PackBuffer& out, const std::string& name) const;
    void ReadIndex(std::int64_t fileSize);
    void Report(std::string_view problem) const;

    std::string path_;
    std::uint8_t key_ = 0;
    std::map<std::string, Entry> index_;
    std::ifstream stream_;
};

extern DataPack gDataPack;
// Prefix of every data path, "Data/" unless "-data" names another folder.
extern std::string DataFolder;
// Data files are read through gDataPack; cleared by "-data" or when "Data.pak" is missing.
extern bool UsePack;

// "A" to "Z" become "a" to "z"; every other byte is kept.
std::string ToLowerAscii(std::string_view text);
