/*
 * Reads the archive's index into a map of lower-cased names, then serves single entries by seeking
 * to their offset and undoing the XOR. LoadIndex has to run before either read, since it sets the
 * path, key and map that both rely on. ReadFile moves the shared stream, while ReadFileOwnStream
 * opens path_ again and changes no member. A missing entry or a failed read shows as an empty
 * buffer, not in the return value.
 */
#include "core/pack/data_pack.h"

#include <algorithm>

#include "core/io/little_endian.h"
#include "core/text/log.h"

DataPack gDataPack;
std::string DataFolder = "Data/";
bool UsePack = true;

namespace {

constexpr std::int64_t kHeaderBytes = 5;       // key byte and entry count
constexpr std::int64_t kEntryFixedBytes = 20;  // name length, offset, size

void Unscramble(char* bytes, std::int64_t size, std::uint8_t key)
{
    // XOR undoes itself and ignores the position: with key 0x20 a stored 0x41 becomes 0x61.
    for (std::int64_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(static_cast<std::uint8_t>(bytes[i]) ^ key);
}

std::string MirrorSeparators(std::string name)
{
    // Both separators are swapped, not unified: "a/b\c" becomes "a\b/c", so a mixed name matches
    // only itself or its exact mirror.
    for (char& c : name) {
        if (c == '/')
            c = '\\';
        else if (c == '\\')
            c = '/';
    }
    return name;
}

std::int64_t FileSize(std::ifstream& in)
{
    in.seekg(0, std::ios::end);
    const std::int64_t size = in.tellg();
    in.seekg(0, std::ios::beg);
    // tellg gives -1 on failure; as 0 it makes the bounds checks in ReadIndex turn entries away.
    return std::max<std::int64_t>(size, 0);
}

}  // namespace

std::string ToLowerAscii(std::string_view text)
{
    std::string result(text);
    for (char& c : result)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return result;
}

void DataPack::Report(std::string_view problem) const
{
    Log("[Data pack] " + EscapedForLog(path_) + ": " + std::string(problem) + "\n");
}

bool DataPack::LoadIndex(const std::string& path)
{
    path_ = path;
    index_.clear();
    key_ = 0;
    // A fresh stream drops the previous file and its error flags. Index and key are already reset,
    // so a pack that fails to open finds no names.
    stream_ = std::ifstream(path, std::ios::binary);
    if (!stream_.is_open()) {
        Report("cannot be opened");
        return true;
    }
    ReadIndex(FileSize(stream_));
    return true;
}

void DataPack::ReadIndex(std::int64_t fileSize)
{
    std::int32_t count = 0;
    if (!ReadLittleEndian(stream_, key_) || !ReadLittleEndian(stream_, count)) {
        Report("too short to hold its entry count; no files read from it");
        return;
    }
    if (count < 0) {
        Report("negative entry count " + std::to_string(count) + "; no files read from it");
        return;
    }
    // Each entry takes at least 20 bytes: a larger count cannot be true. Nothing is sized by
    // the count; the loop stops where the index runs out.
    const std::int64_t fits = (fileSize - kHeaderBytes) / kEntryFixedBytes;
    // A file of 105 bytes has room for (105 - 5) / 20 = 5 entries, so a count of 6 adds the
    // remark.
    const std::string cutShort =
        " of " + std::to_string(count) + (count > fits ? " (more entries than the file can hold)" : "");

    std::string name;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::string where = "entry " + std::to_string(i);
        std::int32_t nameLength = 0;
        Entry entry;
        if (!ReadLittleEndian(stream_, nameLength) || !ReadLittleEndian(stream_, entry.offset)
            || !ReadLittleEndian(stream_, entry.size)) {
            Report("index cut short at " + where + cutShort);
            return;
        }
        if (nameLength < 0) {
            // Where the next entry starts is unknown from here on.
            Report(where + " has a negative name length; the rest of the index is skipped");
            return;
        }
        const std::int64_t position = stream_.tellg();
        // Checked before the resize, so that a damaged length cannot ask for more memory than the
        // file has bytes left.
        if (nameLength > fileSize - position) {
            Report("index cut short in the name of " + where + cutShort);
            return;
        }
        name.resize(static_cast<std::size_t>(nameLength));
        stream_.read(name.data(), nameLength);
        Unscramble(name.data(), nameLength, key_);
        name = ToLowerAscii(name);

        // The name has been consumed by now, so the stream stands at the next entry and skipping
        // this one loses nothing else.
        if (entry.size < 0) {
            Report(where + " \"" + EscapedForLog(name) + "\" has a negative size; skipped");
            continue;
        }
        // Subtracting avoids the overflow that offset + size could cause. In a file of 1000 bytes,
        // offset 900 allows a size up to 100.
        if (entry.offset < 0 || entry.offset > fileSize || entry.size > fileSize - entry.offset) {
            Report(where + " \"" + EscapedForLog(name) + "\" reaches past the end of the file; skipped");
            continue;
        }
        index_.emplace(name, entry);  // of two equal names the first one stays
    }
}

const DataPack::Entry* DataPack::Find(const std::string& name) const
{
    const std::string lower = ToLowerAscii(name);
    auto it = index_.find(lower);
    if (it == index_.end())
        it = index_.find(MirrorSeparators(lower));
    return it == index_.end() ? nullptr : &it->second;
}

void DataPack::ReadEntry(std::istream& in, const Entry& entry, PackBuffer& out, const std::string& name) const
{
    if (entry.size == 0)
        return;
    out.data = std::make_unique<char[]>(static_cast<std::size_t>(entry.size));
    out.size = entry.size;
    // A short read leaves end and fail flags on the shared stream; uncleared, they would make each
    // later read fail too.
    in.clear();
    in.seekg(entry.offset, std::ios::beg);
    in.read(out.data.get(), entry.size);
    if (in.gcount() != entry.size) {
        // Never hand out bytes that did not come from the pack.
        Report("\"" + EscapedForLog(name) + "\" could not be read whole");
        out.Release();
        return;
    }
    Unscramble(out.data.get(), out.size, key_);
}

bool DataPack::ReadFile(PackBuffer& out, const std::string& name)
{
    out.Release();
    if (const Entry* entry = Find(name))
        ReadEntry(stream_, *entry, out, name);
    return true;
}

bool DataPack::ReadFileOwnStream(PackBuffer& out, const std::string& name) const
{
    out.Release();
    if (const Entry* entry = Find(name)) {
        // If the pack cannot be opened again, ReadEntry gets 0 bytes, reports it and leaves out
        // empty.
        std::ifstream own(path_, std::ios::binary);
        ReadEntry(own, *entry, out, name);
    }
    return true;
}
