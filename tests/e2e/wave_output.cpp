/*
 * Points OpenAL's output at a wave file through a configuration file and two environment entries,
 * then reads that file back for measuring. WaveDataSize and WaveSamples both count bytes from the
 * start of the sample data, so a size taken earlier can serve as the later read's starting point.
 * PitchPower then works on the mono samples and rate that WaveSamples yields.
 */
#include "wave_output.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "support/files.h"

std::vector<std::string> WaveOutputEnvironment(const std::string& wavePath)
{
    WriteFileBytes("alsoft.conf", "[wave]\nfile = " + wavePath + "\n");
    return {"ALSOFT_DRIVERS=wave", "ALSOFT_CONF=" + std::filesystem::absolute("alsoft.conf").string()};
}

std::optional<std::vector<float>> WaveSamples(const std::string& path, std::size_t from, int& rate)
{
    const std::string bytes = ReadFileBytes(path);
    // Copies into the low bytes of a zeroed value, which needs a little-endian machine; it checks
    // no bounds, so callers must.
    const auto word = [&](std::size_t at, int size) {
        std::uint32_t value = 0;
        std::memcpy(&value, bytes.data() + at, static_cast<std::size_t>(size));
        return value;
    };
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0)
        return std::nullopt;
    int channels = 0;
    int bits = 0;
    bool isFloat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = word(at + 4, 4);
        if (id == "fmt " && at + 24 <= bytes.size()) {
            const auto tag = word(at + 8, 2);
            channels = static_cast<int>(word(at + 10, 2));
            rate = static_cast<int>(word(at + 12, 4));
            bits = static_cast<int>(word(at + 22, 2));
            // An extensible format names its kind in the first word of its sub-format.
            isFloat = tag == 3 || (tag == 0xFFFE && at + 34 <= bytes.size() && word(at + 32, 2) == 3);
        }
        if (id == "data") {
            // Still zero if no format chunk came before the data.
            const std::size_t frame = static_cast<std::size_t>(channels * bits / 8);
            if (frame == 0)
                return std::nullopt;
            std::vector<float> mono;
            // Rounds down to a whole frame: byte 10 with 4-byte frames starts at 8. Reads to the
            // file's end, not the chunk's stated size; a start past the end gives an empty list.
            for (std::size_t i = at + 8 + from / frame * frame; i + frame <= bytes.size(); i += frame) {
                float sum = 0.0f;
                for (int c = 0; c < channels; ++c) {
                    const std::size_t s = i + static_cast<std::size_t>(c * bits / 8);
                    if (isFloat) {
                        float f = 0.0f;
                        std::memcpy(&f, bytes.data() + s, 4);
                        sum += f;
                    } else {
                        // The signed cast restores negative samples: -16384 becomes -0.5.
                        sum += static_cast<float>(static_cast<std::int16_t>(word(s, 2))) / 32768.0f;
                    }
                }
                mono.push_back(sum / static_cast<float>(channels));
            }
            return mono;
        }
        // Chunks are padded to even length: size 5 advances 14 bytes.
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

std::size_t WaveDataSize(const std::string& path)
{
    const std::string bytes = ReadFileBytes(path);
    const std::size_t data = bytes.find("data");
    return data == std::string::npos ? 0 : bytes.size() - data - 8;
}

double PitchPower(const std::vector<float>& samples, int rate, float pitch)
{
    const double k = 2.0 * std::cos(2.0 * M_PI * pitch / rate);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (const float sample : samples) {
        const double next = sample + k * previous - beforePrevious;
        beforePrevious = previous;
        previous = next;
    }
    // Not divided by the sample count, so compare only runs of equal length.
    return previous * previous + beforePrevious * beforePrevious - k * previous * beforePrevious;
}
