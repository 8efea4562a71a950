/*
 * Assembles a clip from a 36-byte header, 16-byte index entries and the payloads, and also gets
 * real clips from an external script.
 */
#include "support/vid_file.h"

#include "support/files.h"
#include "support/pack_writer.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <unistd.h>

std::string VidFile::Bytes() const
{
    std::string bytes(36, '\0');
    // The magic needs at least four characters: a shorter one would shrink the header and shift
    // the fields after it.
    bytes.replace(0, 4, magic.substr(0, 4));
    PutLittleEndian32(bytes, 4, version);
    PutLittleEndian32(bytes, 24, frameCount);
    int32_t rateBits = 0;
    // Copies the float's bits, so the rate is stored as a float and not rounded to an integer.
    std::memcpy(&rateBits, &frameRate, sizeof rateBits);
    PutLittleEndian32(bytes, 28, rateBits);
    PutLittleEndian32(bytes, 32, codec);
    // Payloads start right after the index: two of 10 and 5 bytes get the offsets 68 and 78.
    int64_t offset = static_cast<int64_t>(36 + 16 * payloads.size());
    for (const std::string& payload : payloads) {
        const size_t at = bytes.size();
        bytes.resize(at + 16, '\0');
        PutLittleEndian64(bytes, at, offset);
        PutLittleEndian64(bytes, at + 8, static_cast<int64_t>(payload.size()));
        offset += static_cast<int64_t>(payload.size());
    }
    for (const std::string& payload : payloads)
        bytes += payload;
    return bytes;
}

std::string MakeMpegClip(double seconds, const std::string& size, int rate)
{
    const auto out =
        std::filesystem::temp_directory_path() / ("storey_clip_" + std::to_string(getpid()) + "_" + size + ".vid");
    const std::string command = std::string(STOREY_SOURCE_DIR) + "/demo/tools/make_clip.sh '" + out.string() + "' "
                                + std::to_string(seconds) + " " + size + " " + std::to_string(rate);
    if (std::system(command.c_str()) != 0)
        return {};
    std::string clip = ReadFileBytes(out);
    std::filesystem::remove(out);
    return clip;
}

std::string MpegStreamOf(const std::string& clip)
{
    // 52 is the header plus one index entry, so this fits clips with a single payload; an empty
    // clip from a failed tool gives an empty stream.
    return clip.size() > 52 ? clip.substr(52) : std::string();
}
