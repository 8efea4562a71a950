#include "platform/audio/riff_list_guard.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Random reads over the source, from memory or from its file.
class SourceBytes {
public:
    explicit SourceBytes(const EncodedSource& source) : source_(source)
    {
        if (source.data) {
            size_ = source.size;
            return;
        }
        file_.open(source.path, std::ios::binary | std::ios::ate);
        if (file_)
            size_ = static_cast<std::uint64_t>(file_.tellg());
    }

    std::uint64_t Size() const { return size_; }

    bool Read(std::uint64_t offset, void* out, std::size_t bytes)
    {
        if (offset > size_ || bytes > size_ - offset)
            return false;
        if (source_.data) {
            std::memcpy(out, source_.data + offset, bytes);
            return true;
        }
        file_.clear();
        file_.seekg(static_cast<std::streamoff>(offset));
        return static_cast<bool>(file_.read(static_cast<char*>(out), static_cast<std::streamsize>(bytes)));
    }

private:
    const EncodedSource& source_;
    std::ifstream file_;
    std::uint64_t size_ = 0;
};

struct RiffLayout {
    bool bigEndian = false;
    bool wide = false;  // RF64: the data chunk's size may live in the ds64 chunk
};

std::uint32_t Word(const std::uint8_t* bytes, bool bigEndian)
{
    if (bigEndian)
        return std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 | std::uint32_t(bytes[2]) << 8 | bytes[3];
    return std::uint32_t(bytes[3]) << 24 | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[1]) << 8 | bytes[0];
}

bool IsTag(const std::uint8_t* bytes, const char* tag)
{
    return std::memcmp(bytes, tag, 4) == 0;
}

// The sound samples: [first, last) of the file. Kept out of the search for LIST chunks, so audio
// that happens to spell "LIST" is never taken for one. {0, 0} when there is no data chunk, or its
// size is 0 or runs past the file's end: the WAV reader may then read chunks inside it.
std::pair<std::uint64_t, std::uint64_t> SampleBytes(SourceBytes& bytes, const RiffLayout& layout)
{
    std::uint64_t wideDataSize = 0;
    std::uint64_t at = 12;
    std::uint8_t head[16];
    while (bytes.Read(at, head, 8)) {
        const std::uint64_t size = Word(head + 4, layout.bigEndian);
        const std::uint64_t body = at + 8;
        if (IsTag(head, "ds64") && bytes.Read(body + 8, head + 8, 8)) {
            wideDataSize = 0;
            for (int i = 15; i >= 8; --i)
                wideDataSize = wideDataSize << 8 | head[i];
        }
        if (IsTag(head, "data")) {
            const std::uint64_t length = layout.wide && size == 0xFFFFFFFFu ? wideDataSize : size;
            if (length == 0 || length > bytes.Size() - body)
                return {0, 0};
            return {body, body + length};
        }
        at = body + size + (size & 1);
    }
    return {0, 0};
}

// Walks one LIST chunk's entries as the WAV reader does: the list types carry no size, four zero
// bytes or a data tag end the walk, every other entry is a tag and a size.
bool ListStepsBack(SourceBytes& bytes, std::uint64_t listAt, const RiffLayout& layout)
{
    std::uint8_t word[4];
    if (!bytes.Read(listAt + 4, word, 4))
        return false;
    const std::uint32_t length = Word(word, layout.bigEndian);
    if (length <= 8)  // too short to hold entries: skipped whole
        return false;
    const std::uint64_t end = std::min<std::uint64_t>(bytes.Size(), listAt + 8 + length);
    std::uint64_t at = listAt + 8;
    while (at + 4 <= end && bytes.Read(at, word, 4)) {
        at += 4;
        if (IsTag(word, "INFO") || IsTag(word, "adtl") || IsTag(word, "exif"))
            continue;
        if (Word(word, false) == 0 || IsTag(word, "data") || !bytes.Read(at, word, 4))
            return false;
        const std::uint32_t size = Word(word, layout.bigEndian);
        if (size >= 0x80000000u)
            return true;
        at += 4 + size + (size & 1);
    }
    return false;
}

bool AnyListStepsBack(SourceBytes& bytes, std::uint64_t first, std::uint64_t last, const RiffLayout& layout)
{
    std::vector<std::uint8_t> region;
    constexpr std::uint64_t kBlock = 1 << 16;
    for (std::uint64_t at = first; at < last; at += kBlock) {
        // Blocks overlap by three bytes, so a tag across a block's edge is still found.
        const std::uint64_t length = std::min(kBlock + 3, last - at);
        region.resize(length);
        if (!bytes.Read(at, region.data(), length))
            return false;
        for (std::size_t i = 0; i + 4 <= length; ++i) {
            if (IsTag(region.data() + i, "LIST") && ListStepsBack(bytes, at + i, layout))
                return true;
        }
    }
    return false;
}

}  // namespace

bool HasListEntryThatStepsBack(const EncodedSource& source)
{
    SourceBytes bytes(source);
    std::uint8_t magic[4];
    if (!bytes.Read(0, magic, 4))
        return false;
    RiffLayout layout;
    if (IsTag(magic, "RIFX"))
        layout.bigEndian = true;
    else if (IsTag(magic, "RF64"))
        layout.wide = true;
    else if (!IsTag(magic, "RIFF"))
        return false;
    const auto [first, last] = SampleBytes(bytes, layout);
    if (last == 0)
        return AnyListStepsBack(bytes, 0, bytes.Size(), layout);
    return AnyListStepsBack(bytes, 0, first, layout) || AnyListStepsBack(bytes, last, bytes.Size(), layout);
}
