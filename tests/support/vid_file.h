#pragma once
// Builds ".vid" clip files for tests: header, index entries, then the payloads in order.
// Damaged files are made by patching Bytes() (PutLittleEndian32 of pack_writer.h).
#include <cstdint>
#include <string>
#include <vector>

struct VidFile {
    std::string magic = "IMGS";
    int32_t version = 0;
    int32_t frameCount = 0;
    float frameRate = 0.0f;
    int32_t codec = 0;
    std::vector<std::string> payloads;  // one index entry each

    std::string Bytes() const;
    // Where index entry i starts in Bytes() (offset at +0, size at +8).
    static size_t EntryOffset(size_t i) { return 36 + 16 * i; }
};

// A clip of ffmpeg's test pattern made by demo/tools/make_clip.sh: a ".vid" with one MPEG-1
// stream. Empty when the tool failed.
std::string MakeMpegClip(double seconds, const std::string& size, int rate);
// The MPEG-1 stream inside such a clip.
std::string MpegStreamOf(const std::string& clip);
