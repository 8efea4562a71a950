/*
 * Lays a pack out as the key byte, a 32-bit entry count, the index records and then the contents.
 * Positions are worked out from the entries' lengths on each call, so a content offset taken
 * before a further Add goes stale: the new record pushes the contents back.
 */
#include "support/pack_writer.h"

#include "support/files.h"

namespace {

void AppendLittleEndian(std::string& bytes, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string Scrambled(const std::string& text, std::uint8_t key)
{
    // XOR with the same key undoes itself and keeps the length, so offsets can be counted from the
    // plain sizes.
    std::string result = text;
    for (char& c : result)
        c = static_cast<char>(static_cast<std::uint8_t>(c) ^ key);
    return result;
}

}  // namespace

void PutLittleEndian32(std::string& bytes, std::size_t at, std::int32_t value)
{
    // Overwrites in place without growing the string: at + 4 must not pass its end. The unsigned
    // cast lets negative values shift as plain bits.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

void PutLittleEndian64(std::string& bytes, std::size_t at, std::int64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF);
}

PackWriter& PackWriter::Add(std::string name, std::string content)
{
    entries_.push_back({std::move(name), std::move(content)});
    return *this;
}

std::size_t PackWriter::IndexRecordOffset(std::size_t i) const
{
    // Key and count take 5 bytes, each record 20 plus its name: names "a" and "bc" start at 5 and
    // 26.
    std::size_t offset = 5;
    for (std::size_t k = 0; k < i; ++k)
        offset += 20 + entries_[k].name.size();
    return offset;
}

std::size_t PackWriter::ContentOffset(std::size_t i) const
{
    // The entry count as index gives the end of the index, 48 for those two names; a first content
    // of 3 bytes puts the second at 51.
    std::size_t offset = IndexRecordOffset(entries_.size());
    for (std::size_t k = 0; k < i; ++k)
        offset += entries_[k].content.size();
    return offset;
}

std::string PackWriter::Bytes() const
{
    std::string bytes;
    bytes.push_back(static_cast<char>(key_));
    AppendLittleEndian(bytes, entries_.size(), 4);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        AppendLittleEndian(bytes, entries_[i].name.size(), 4);
        AppendLittleEndian(bytes, ContentOffset(i), 8);
        AppendLittleEndian(bytes, entries_[i].content.size(), 8);
        bytes += Scrambled(entries_[i].name, key_);
    }
    for (const Entry& entry : entries_)
        bytes += Scrambled(entry.content, key_);
    return bytes;
}

void PackWriter::Write(const std::string& path) const
{
    WriteFileBytes(path, Bytes());
}
