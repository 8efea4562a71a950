#pragma once
// Builds "Data.pak" files for tests: a key, then entries added in order. Contents follow the
// index in the order added. Damaged packs are made by patching Bytes() at the offsets given.
#include <cstdint>
#include <string>
#include <vector>

class PackWriter {
public:
    explicit PackWriter(std::uint8_t key) : key_(key) {}

    // name as stored (any case, "/" or "\"); content as the reader should get it back.
    PackWriter& Add(std::string name, std::string content);

    // The whole pack: scrambled names and contents, little-endian fields.
    std::string Bytes() const;
    void Write(const std::string& path) const;

    // Byte offsets inside Bytes(): where entry i's index record starts (its 32-bit name
    // length; offset at +4, size at +12, name at +20) and where its content starts.
    std::size_t IndexRecordOffset(std::size_t i) const;
    std::size_t ContentOffset(std::size_t i) const;

private:
    struct Entry {
        std::string name;
        std::string content;
    };
    std::uint8_t key_;
    std::vector<Entry> entries_;
};

// Little-endian field writers, also for patching packs and other binary fixtures.
void PutLittleEndian32(std::string& bytes, std::size_t at, std::int32_t value);
void PutLittleEndian64(std::string& bytes, std::size_t at, std::int64_t value);
